"""Spherical triangles, the navigator's sight, course and amplitude, and angles as text.

Every angle and distance is in degrees (distances also in nautical miles, a
minute of arc each), north and east positive; the parts of a triangle are
keyword arguments named as the command line names them.

Scalar functions take numbers and give small immutable records (named
fields, a readable repr, pickled by name), or raise:

    solve(a=, b=, c=, A=, B=, C=)      list[Triangle]: three or more elements
    right(angle_ac=, side_cc=, angle_bc=, side_a=, side_b=)
                                       list[RightTriangle]: two or more parts
    disagreement(**parts)              dict: how far each given part lies from the rest
    work(triangle) / work(a=, ...)     Work: the perpendicular and its right triangles
    sight(lat, dec, lha, ho=None)      Sight
    course(from_lat, from_lon, to_lat, to_lon)
                                       Course, with its Vertex
    amplitude(lat, dec)                Amplitude

A triangle that does not exist raises NoTriangle, a course, sight or
amplitude that does not NoAnswer (both ValueError, with the reason's `code`,
`name` and text); a call wrong as a whole raises TypeError or ValueError.

Array functions take anything numpy.asarray takes, broadcast together, and
give one result object of float64 arrays (attributes and mapping keys
named as the command line's JSON keys) with a uint8 `status` of reason
codes, 0 for an answer. An element without an answer is NaN with its code,
never an exception:

    sss(a, b, c)  sas(a, C, b)  asa(A, c, B)  aaa(A, B, C)      Triangles
    ssa(a, b, A)  aas(A, B, a)            TrianglePairs (trailing axis 2, count)
    right_triangles(side_a=, side_b=, ...)  RightTriangles or RightTrianglePairs
    courses(from_lat, from_lon, to_lat, to_lon, vertex=False)   Courses
    sights(lat, dec, lha, ho=None)                              Sights
    amplitudes(lat, dec)                                        Amplitudes

The arrays' loops run in C++ with the GIL released; each element's answer
depends on its own inputs alone, bit for bit, however the arrays are split
across calls or threads.

Angles as text: parse_angle, parse_position, format_dms, format_dm,
format_shortest.
"""

from __future__ import annotations

import enum
from collections.abc import Iterator, Mapping
from typing import Any

import numpy as np

from . import _spheric
from ._spheric import (
    Amplitude,
    CircularParts,
    Course,
    NoAnswer,
    NoTriangle,
    Position,
    RightTriangle,
    Sight,
    Triangle,
    Vertex,
    Work,
    __version__,
    amplitude,
    course,
    disagreement,
    format_dm,
    format_dms,
    format_shortest,
    navigation_reason_text,
    parse_angle,
    parse_position,
    reason_template,
    right,
    sight,
    solve,
    work,
)

__all__ = [
    "Amplitude",
    "Amplitudes",
    "CircularParts",
    "Columns",
    "Course",
    "Courses",
    "NavigationReason",
    "NoAnswer",
    "NoTriangle",
    "Position",
    "Reason",
    "RightTriangle",
    "RightTrianglePairs",
    "RightTriangles",
    "Sight",
    "Sights",
    "Triangle",
    "TrianglePairs",
    "Triangles",
    "Vertex",
    "Work",
    "__version__",
    "aaa",
    "aas",
    "amplitude",
    "amplitudes",
    "asa",
    "course",
    "courses",
    "disagreement",
    "format_dm",
    "format_dms",
    "format_shortest",
    "navigation_reason_text",
    "parse_angle",
    "parse_position",
    "reason_template",
    "right",
    "right_triangles",
    "sas",
    "sight",
    "sights",
    "solve",
    "ssa",
    "sss",
    "work",
]

Reason = enum.IntEnum(
    "Reason", [(name, code) for code, name in enumerate(_spheric._reason_names)], module=__name__
)
Reason.__doc__ = """Why there is no triangle: NoTriangle.code and the triangle arrays' status.

0 (none) is a triangle; reason_template(code) is each reason's text."""

NavigationReason = enum.IntEnum(
    "NavigationReason",
    [(name, code) for code, name in enumerate(_spheric._navigation_reason_names)],
    module=__name__,
)
NavigationReason.__doc__ = """Why there is no course, sight or amplitude: NoAnswer.code and the
navigation arrays' status.

0 (none) is an answer; navigation_reason_text(code) is each reason's text."""


# --- The array functions' results ---


def _column(name: str, doc: str) -> Any:
    def get(self: Columns) -> np.ndarray:
        try:
            return self._columns[name]
        except KeyError:
            raise AttributeError(f"{type(self).__name__} has no {name!r} (not asked for)") from None

    return property(get, doc=doc)


class Columns(Mapping[str, np.ndarray]):
    """The arrays of one array call, by name: as attributes (r.distance) and as a
    mapping (r["distance"], list(r), dict(r)).

    Each is a numpy array of the inputs' broadcast shape (float64; with a trailing
    axis of 2 where an element can have two triangles) and `status` the uint8 reason
    code of each element, 0 where it has an answer. The result object is immutable;
    it pickles, and compares equal to another of its kind with equal arrays (NaN equal
    to NaN).
    """

    __slots__ = ("_columns",)
    _columns: dict[str, np.ndarray]

    def __init__(self, columns: Mapping[str, np.ndarray]) -> None:
        object.__setattr__(self, "_columns", dict(columns))

    def __getitem__(self, key: str) -> np.ndarray:
        return self._columns[key]

    def __iter__(self) -> Iterator[str]:
        return iter(self._columns)

    def __len__(self) -> int:
        return len(self._columns)

    def __setattr__(self, name: str, value: object) -> None:
        raise AttributeError(f"{type(self).__name__} is read-only")

    def __delattr__(self, name: str) -> None:
        raise AttributeError(f"{type(self).__name__} is read-only")

    def __eq__(self, other: object) -> bool:
        if type(other) is not type(self):
            return NotImplemented
        assert isinstance(other, Columns)
        return list(self) == list(other) and all(
            np.array_equal(self[k], other[k], equal_nan=self[k].dtype.kind == "f") for k in self
        )

    __hash__ = None  # type: ignore[assignment]

    def __reduce__(self) -> tuple[Any, ...]:
        return (type(self), (self._columns,))

    def __repr__(self) -> str:
        body = ", ".join(f"{k}={v!r}" for k, v in self._columns.items())
        return f"spheric.{type(self).__name__}({body})"


_STATUS_DOC = "uint8 reason code of each element: 0 an answer, else a {} (NaN in the other arrays)"
_COUNT_DOC = "uint8 number of triangles of each element, 0, 1 or 2 (the absent ones NaN)"


class Triangles(Columns):
    """General triangles, one an element: sides a, b, c and angles A, B, C in degrees,
    the excess, and `status` (a Reason)."""

    __slots__ = ()
    a = _column("a", "side a, degrees")
    b = _column("b", "side b, degrees")
    c = _column("c", "side c, degrees")
    A = _column("A", "angle A, opposite side a, degrees")
    B = _column("B", "angle B, opposite side b, degrees")
    C = _column("C", "angle C, opposite side c, degrees")
    excess = _column("excess", "the spherical excess A + B + C - 180, degrees")
    status = _column("status", _STATUS_DOC.format("Reason"))


class TrianglePairs(Triangles):
    """The ambiguous cases (ssa, aas): the arrays of Triangles with a trailing axis of
    2, element i's k-th triangle at [i, k], and `count`, how many of the two exist."""

    __slots__ = ()
    count = _column("count", _COUNT_DOC)


class RightTriangles(Triangles):
    """Right triangles (C = 90), one an element: the arrays of Triangles and the five
    circular parts angle_ac = 90 - A, side_cc = 90 - c, angle_bc = 90 - B, side_a,
    side_b."""

    __slots__ = ()
    angle_ac = _column("angle_ac", "90 - A, degrees")
    side_cc = _column("side_cc", "90 - c, degrees")
    angle_bc = _column("angle_bc", "90 - B, degrees")
    side_a = _column("side_a", "leg a, degrees")
    side_b = _column("side_b", "leg b, degrees")


class RightTrianglePairs(RightTriangles):
    """Right triangles from a leg and its opposite angle: the arrays of RightTriangles
    with a trailing axis of 2 and `count`, how many of the two exist."""

    __slots__ = ()
    count = _column("count", _COUNT_DOC)


class Courses(Columns):
    """Great-circle courses: distance (degrees and nautical miles), initial and final
    true course, with vertex=True the vertex's latitude, longitude (NaN at a pole) and
    distance from the start (NaN where there is no vertex), and `status` (a
    NavigationReason)."""

    __slots__ = ()
    distance = _column("distance", "degrees, in (0, 180]")
    distance_nm = _column("distance_nm", "nautical miles (60 a degree)")
    initial = _column("initial", "true course at the start, degrees, in [0, 360)")
    final = _column("final", "true course at the end, degrees, in [0, 360)")
    vertex_lat = _column("vertex_lat", "the vertex's latitude, degrees (vertex=True)")
    vertex_lon = _column(
        "vertex_lon", "the vertex's longitude, degrees; NaN at a pole (vertex=True)"
    )
    vertex_distance = _column(
        "vertex_distance", "the vertex's distance from the start, degrees (vertex=True)"
    )
    status = _column("status", _STATUS_DOC.format("NavigationReason"))


class Sights(Columns):
    """Sight reductions: Hc, the azimuth angle Z, the true azimuth Zn (both NaN at the
    zenith, the nadir or a pole), the intercept in nautical miles (NaN without ho), and
    `status` (a NavigationReason)."""

    __slots__ = ()
    Hc = _column("Hc", "computed altitude, degrees, in [-90, 90]")
    Z = _column("Z", "azimuth angle from the elevated pole, degrees, in [0, 180]")
    Zn = _column("Zn", "true azimuth, degrees, in [0, 360)")
    intercept = _column("intercept", "60 (Ho - Hc) nautical miles, positive toward; NaN without ho")
    status = _column("status", _STATUS_DOC.format("NavigationReason"))


class Amplitudes(Columns):
    """Amplitudes at rising and setting: the amplitude (positive toward north), the true
    azimuths at rising and setting, and `status` (a NavigationReason)."""

    __slots__ = ()
    amplitude = _column("amplitude", "degrees, in [-90, 90], positive toward north")
    rising = _column("rising", "true azimuth at rising, degrees, in [0, 360)")
    setting = _column("setting", "true azimuth at setting, degrees, in [0, 360)")
    status = _column("status", _STATUS_DOC.format("NavigationReason"))


# --- The array functions ---


def _broadcast(**named: Any) -> list[np.ndarray]:
    """The inputs as contiguous float64 arrays of their broadcast shape."""
    arrays = []
    for name, value in named.items():
        array = np.asarray(value)
        if array.dtype.kind not in "biuf":
            raise TypeError(f"{name}: numbers are needed, not an array of {array.dtype}")
        arrays.append(array)
    try:
        shaped = np.broadcast_arrays(*arrays)
    except ValueError:
        shapes = ", ".join(f"{name} {array.shape}" for name, array in zip(named, arrays))
        raise ValueError(f"the shapes do not broadcast together: {shapes}") from None
    # As numpy.ascontiguousarray, but a 0-d array stays 0-d: all-scalar inputs
    # give 0-d outputs, as the broadcast shape says.
    return [np.asarray(array, dtype=np.float64, order="C") for array in shaped]


def sss(a: Any, b: Any, c: Any) -> Triangles:
    """The triangles of three sides a, b, c (degrees): Triangles of the broadcast shape.

    Each element exists when each side is below the sum of the others and the
    perimeter below 360; else NaN and its Reason. The scalar form is solve(a=, b=, c=).
    """
    return Triangles(_spheric._sss(*_broadcast(a=a, b=b, c=c)))


def sas(a: Any, C: Any, b: Any) -> Triangles:
    """The triangles of two sides a, b and the angle C between them (degrees):
    Triangles of the broadcast shape; every proper input has one."""
    return Triangles(_spheric._sas(*_broadcast(a=a, C=C, b=b)))


def asa(A: Any, c: Any, B: Any) -> Triangles:
    """The triangles of two angles A, B and the side c between them (degrees):
    Triangles of the broadcast shape; every proper input has one."""
    return Triangles(_spheric._asa(*_broadcast(A=A, c=c, B=B)))


def aaa(A: Any, B: Any, C: Any) -> Triangles:
    """The triangles of three angles A, B, C (degrees): Triangles of the broadcast
    shape. Each exists when A + B + C is above 180 and each B + C below 180 + A."""
    return Triangles(_spheric._aaa(*_broadcast(A=A, B=B, C=C)))


def ssa(a: Any, b: Any, A: Any) -> TrianglePairs:
    """The triangles of two sides a, b and the angle A opposite a (degrees):
    TrianglePairs, the broadcast shape with a trailing axis of 2 (none, one or two
    triangles an element, `count` of them, the rest NaN)."""
    return TrianglePairs(_spheric._ssa(*_broadcast(a=a, b=b, A=A)))


def aas(A: Any, B: Any, a: Any) -> TrianglePairs:
    """The triangles of two angles A, B and the side a opposite A (degrees):
    TrianglePairs, the broadcast shape with a trailing axis of 2 and `count`."""
    return TrianglePairs(_spheric._aas(*_broadcast(A=A, B=B, a=a)))


_PARTS = ("angle_ac", "side_cc", "angle_bc", "side_a", "side_b")
_AMBIGUOUS_PAIRS = ({"side_a", "angle_ac"}, {"side_b", "angle_bc"})


def right_triangles(
    *,
    angle_ac: Any = None,
    side_cc: Any = None,
    angle_bc: Any = None,
    side_a: Any = None,
    side_b: Any = None,
) -> RightTriangles | RightTrianglePairs:
    """The right triangles (C = 90) of two circular parts, as keywords (degrees), the
    same two for every element: angle_ac = 90 - A, side_cc = 90 - c, angle_bc = 90 - B,
    and the legs side_a, side_b.

    A leg with its opposite angle (side_a with angle_ac, side_b with angle_bc) can have
    two triangles: RightTrianglePairs, the broadcast shape with a trailing axis of 2
    and `count`. Every other pair has at most one: RightTriangles of the broadcast
    shape. The scalar form, which also takes three or more parts, is right().
    """
    values = {"angle_ac": angle_ac, "side_cc": side_cc, "angle_bc": angle_bc,
              "side_a": side_a, "side_b": side_b}
    given = {name: value for name, value in values.items() if value is not None}
    if len(given) != 2:
        said = {0: "no parts given", 1: "only one part given"}.get(
            len(given), f"{len(given)} parts given"
        )
        more = "; spheric.right takes more, a triangle at a time" if len(given) > 2 else ""
        raise TypeError(f"{said}: right_triangles takes two of {' '.join(_PARTS)}{more}")
    first, second = given
    columns = _spheric._right(first, second, *_broadcast(**given))
    pair = {first, second} in _AMBIGUOUS_PAIRS
    return RightTrianglePairs(columns) if pair else RightTriangles(columns)


def courses(
    from_lat: Any, from_lon: Any, to_lat: Any, to_lon: Any, vertex: bool = False
) -> Courses:
    """The great-circle courses from (from_lat, from_lon) to (to_lat, to_lon), degrees,
    north and east positive: Courses of the broadcast shape.

    distance, distance_nm, initial, final; with vertex=True also vertex_lat, vertex_lon
    and vertex_distance (left out otherwise: the vertex costs arithmetic of its own).
    An element out of range, at the same point or antipodal is NaN with its
    NavigationReason. The scalar form is course().
    """
    return Courses(
        _spheric._courses(
            *_broadcast(from_lat=from_lat, from_lon=from_lon, to_lat=to_lat, to_lon=to_lon),
            bool(vertex),
        )
    )


def sights(lat: Any, dec: Any, lha: Any, ho: Any = None) -> Sights:
    """The sight reductions at latitudes `lat` of bodies of declination `dec` at local
    hour angles `lha` (degrees), with observed altitudes `ho` when given: Sights of the
    broadcast shape (Hc, Z, Zn, intercept). The scalar form is sight()."""
    if ho is None:
        return Sights(_spheric._sights(*_broadcast(lat=lat, dec=dec, lha=lha), None))
    return Sights(_spheric._sights(*_broadcast(lat=lat, dec=dec, lha=lha, ho=ho)))


def amplitudes(lat: Any, dec: Any) -> Amplitudes:
    """The amplitudes of bodies of declination `dec` at latitudes `lat` (degrees):
    Amplitudes of the broadcast shape (amplitude, rising, setting). A body that never
    rises or never sets is NaN with its NavigationReason. The scalar form is
    amplitude()."""
    return Amplitudes(_spheric._amplitudes(*_broadcast(lat=lat, dec=dec)))
