# The types of the package spheric (python/spheric/__init__.py and the
# compiled _spheric); checked against the built module by mypy's stubtest.
import enum
import sys
from collections.abc import Iterator, Mapping
from typing import Any, Final, Literal, final, overload

import numpy as np
from _typeshed import structseq
from numpy.typing import ArrayLike, NDArray

__version__: str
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

# --- Scalar records ---

@final
class Triangle(structseq[float], tuple[float, float, float, float, float, float, float]):
    __match_args__: Final = ("a", "b", "c", "A", "B", "C", "excess")
    @property
    def a(self) -> float: ...
    @property
    def b(self) -> float: ...
    @property
    def c(self) -> float: ...
    @property
    def A(self) -> float: ...
    @property
    def B(self) -> float: ...
    @property
    def C(self) -> float: ...
    @property
    def excess(self) -> float: ...

@final
class CircularParts(structseq[float], tuple[float, float, float, float, float]):
    __match_args__: Final = ("angle_ac", "side_cc", "angle_bc", "side_a", "side_b")
    @property
    def angle_ac(self) -> float: ...
    @property
    def side_cc(self) -> float: ...
    @property
    def angle_bc(self) -> float: ...
    @property
    def side_a(self) -> float: ...
    @property
    def side_b(self) -> float: ...

@final
class RightTriangle(structseq[Any], tuple[Triangle, CircularParts]):
    __match_args__: Final = ("triangle", "parts")
    @property
    def triangle(self) -> Triangle: ...
    @property
    def parts(self) -> CircularParts: ...

@final
class Work(structseq[Any], tuple[float, float, tuple[CircularParts, ...]]):
    __match_args__: Final = ("height", "foot", "right")
    @property
    def height(self) -> float: ...
    @property
    def foot(self) -> float: ...
    @property
    def right(self) -> tuple[CircularParts, ...]: ...

@final
class Vertex(structseq[Any], tuple[float, float | None, float, float, bool]):
    __match_args__: Final = ("lat", "lon", "distance", "distance_nm", "on_route")
    @property
    def lat(self) -> float: ...
    @property
    def lon(self) -> float | None: ...
    @property
    def distance(self) -> float: ...
    @property
    def distance_nm(self) -> float: ...
    @property
    def on_route(self) -> bool: ...

@final
class Course(
    structseq[Any],
    tuple[float, float, float, float, Vertex | None, str | None, Triangle | None, Work | None],
):
    __match_args__: Final = (
        "distance", "distance_nm", "initial", "final", "vertex", "note", "triangle", "work"
    )
    @property
    def distance(self) -> float: ...
    @property
    def distance_nm(self) -> float: ...
    @property
    def initial(self) -> float: ...
    @property
    def final(self) -> float: ...
    @property
    def vertex(self) -> Vertex | None: ...
    @property
    def note(self) -> str | None: ...
    @property
    def triangle(self) -> Triangle | None: ...
    @property
    def work(self) -> Work | None: ...

@final
class Sight(
    structseq[Any],
    tuple[
        float,
        float | None,
        str | None,
        str | None,
        float | None,
        float | None,
        bool | None,
        str | None,
        Triangle | None,
        Work | None,
    ],
):
    __match_args__: Final = (
        "Hc", "Z", "Z_from", "Z_toward", "Zn", "intercept", "toward", "note", "triangle", "work"
    )
    @property
    def Hc(self) -> float: ...
    @property
    def Z(self) -> float | None: ...
    @property
    def Z_from(self) -> Literal["N", "S"] | None: ...
    @property
    def Z_toward(self) -> Literal["E", "W"] | None: ...
    @property
    def Zn(self) -> float | None: ...
    @property
    def intercept(self) -> float | None: ...
    @property
    def toward(self) -> bool | None: ...
    @property
    def note(self) -> str | None: ...
    @property
    def triangle(self) -> Triangle | None: ...
    @property
    def work(self) -> Work | None: ...

@final
class Amplitude(
    structseq[Any],
    tuple[float, float, float, str | None, Triangle | None, CircularParts | None],
):
    __match_args__: Final = ("amplitude", "rising", "setting", "toward", "triangle", "parts")
    @property
    def amplitude(self) -> float: ...
    @property
    def rising(self) -> float: ...
    @property
    def setting(self) -> float: ...
    @property
    def toward(self) -> Literal["N", "S"] | None: ...
    @property
    def triangle(self) -> Triangle | None: ...
    @property
    def parts(self) -> CircularParts | None: ...

@final
class Position(structseq[float], tuple[float, float]):
    __match_args__: Final = ("lat", "lon")
    @property
    def lat(self) -> float: ...
    @property
    def lon(self) -> float: ...

# --- Why there is no answer ---

class NoTriangle(ValueError):
    code: int
    name: str

class NoAnswer(ValueError):
    code: int
    name: str

class Reason(enum.IntEnum):
    none = 0
    a_outside = 1
    b_outside = 2
    c_outside = 3
    A_outside = 4
    B_outside = 5
    C_outside = 6
    angle_ac_outside = 7
    side_cc_outside = 8
    angle_bc_outside = 9
    a_underflow = 10
    b_underflow = 11
    c_underflow = 12
    A_underflow = 13
    B_underflow = 14
    C_underflow = 15
    a_too_long = 16
    b_too_long = 17
    c_too_long = 18
    perimeter = 19
    angle_sum = 20
    A_too_small = 21
    B_too_small = 22
    C_too_small = 23
    ssa_sine_A_b = 24
    ssa_sine_A_c = 25
    ssa_sine_B_a = 26
    ssa_sine_B_c = 27
    ssa_sine_C_a = 28
    ssa_sine_C_b = 29
    ssa_rule_A_b = 30
    ssa_rule_A_c = 31
    ssa_rule_B_a = 32
    ssa_rule_B_c = 33
    ssa_rule_C_a = 34
    ssa_rule_C_b = 35
    ssa_open_A_b = 36
    ssa_open_A_c = 37
    ssa_open_B_a = 38
    ssa_open_B_c = 39
    ssa_open_C_a = 40
    ssa_open_C_b = 41
    aas_sine_a_B = 42
    aas_sine_a_C = 43
    aas_sine_b_A = 44
    aas_sine_b_C = 45
    aas_sine_c_A = 46
    aas_sine_c_B = 47
    aas_rule_a_B = 48
    aas_rule_a_C = 49
    aas_rule_b_A = 50
    aas_rule_b_C = 51
    aas_rule_c_A = 52
    aas_rule_c_B = 53
    aas_open_a_B = 54
    aas_open_a_C = 55
    aas_open_b_A = 56
    aas_open_b_C = 57
    aas_open_c_A = 58
    aas_open_c_B = 59
    right_sine_a = 60
    right_sine_b = 61
    right_sides_a = 62
    right_sides_b = 63
    right_ninety_a = 64
    right_ninety_b = 65
    right_cosine_a = 66
    right_cosine_b = 67
    right_angles = 68
    right_pole_A = 69
    right_pole_B = 70
    right_open_a_A = 71
    right_open_b_B = 72
    right_open_c_A = 73
    right_open_c_B = 74
    right_open_a_c = 75
    right_open_b_c = 76
    disagree = 77
    too_few = 78
    repeated = 79
    not_finite = 80

class NavigationReason(enum.IntEnum):
    none = 0
    lat_outside = 1
    dec_outside = 2
    lha_outside = 3
    ho_outside = 4
    latitude_outside = 5
    longitude_outside = 6
    same_point = 7
    antipodal = 8
    too_close = 9
    along_horizon = 10
    never_sets = 11
    never_rises = 12

def reason_template(code: int) -> str: ...
def navigation_reason_text(code: int) -> str: ...

# --- The triangle ---

def solve(
    *,
    a: float | None = None,
    b: float | None = None,
    c: float | None = None,
    A: float | None = None,
    B: float | None = None,
    C: float | None = None,
) -> list[Triangle]: ...
def right(
    *,
    angle_ac: float | None = None,
    side_cc: float | None = None,
    angle_bc: float | None = None,
    side_a: float | None = None,
    side_b: float | None = None,
) -> list[RightTriangle]: ...
def disagreement(**parts: float | None) -> dict[str, float | None]: ...
@overload
def work(triangle: Triangle, /) -> Work: ...
@overload
def work(
    *,
    a: float | None = None,
    b: float | None = None,
    c: float | None = None,
    A: float | None = None,
    B: float | None = None,
    C: float | None = None,
) -> list[Work]: ...

# --- The navigation ---

def sight(
    lat: float, dec: float, lha: float, ho: float | None = None, *, work: bool = False
) -> Sight: ...
def course(
    from_lat: float, from_lon: float, to_lat: float, to_lon: float, *, work: bool = False
) -> Course: ...
def amplitude(lat: float, dec: float, *, work: bool = False) -> Amplitude: ...

# --- Angles as text ---

def parse_angle(text: str, kind: Literal["latitude", "longitude"] | None = None) -> float: ...
def parse_position(text: str) -> Position: ...
def format_shortest(x: float) -> str: ...
def format_dms(x: float) -> str: ...
def format_dm(x: float, kind: Literal["angle", "latitude", "longitude"] = "angle") -> str: ...

# --- The arrays ---

class Columns(Mapping[str, NDArray[Any]]):
    def __init__(self, columns: Mapping[str, NDArray[Any]]) -> None: ...
    def __getitem__(self, key: str) -> NDArray[Any]: ...
    def __iter__(self) -> Iterator[str]: ...
    def __len__(self) -> int: ...
    def __eq__(self, other: object) -> bool: ...
    __hash__: None  # type: ignore[assignment]

class Triangles(Columns):
    @property
    def a(self) -> NDArray[np.float64]: ...
    @property
    def b(self) -> NDArray[np.float64]: ...
    @property
    def c(self) -> NDArray[np.float64]: ...
    @property
    def A(self) -> NDArray[np.float64]: ...
    @property
    def B(self) -> NDArray[np.float64]: ...
    @property
    def C(self) -> NDArray[np.float64]: ...
    @property
    def excess(self) -> NDArray[np.float64]: ...
    @property
    def status(self) -> NDArray[np.uint8]: ...

class TrianglePairs(Triangles):
    @property
    def count(self) -> NDArray[np.uint8]: ...

class RightTriangles(Triangles):
    @property
    def angle_ac(self) -> NDArray[np.float64]: ...
    @property
    def side_cc(self) -> NDArray[np.float64]: ...
    @property
    def angle_bc(self) -> NDArray[np.float64]: ...
    @property
    def side_a(self) -> NDArray[np.float64]: ...
    @property
    def side_b(self) -> NDArray[np.float64]: ...

class RightTrianglePairs(RightTriangles):
    @property
    def count(self) -> NDArray[np.uint8]: ...

class Courses(Columns):
    @property
    def distance(self) -> NDArray[np.float64]: ...
    @property
    def distance_nm(self) -> NDArray[np.float64]: ...
    @property
    def initial(self) -> NDArray[np.float64]: ...
    @property
    def final(self) -> NDArray[np.float64]: ...
    @property
    def vertex_lat(self) -> NDArray[np.float64]: ...
    @property
    def vertex_lon(self) -> NDArray[np.float64]: ...
    @property
    def vertex_distance(self) -> NDArray[np.float64]: ...
    @property
    def status(self) -> NDArray[np.uint8]: ...

class Sights(Columns):
    @property
    def Hc(self) -> NDArray[np.float64]: ...
    @property
    def Z(self) -> NDArray[np.float64]: ...
    @property
    def Zn(self) -> NDArray[np.float64]: ...
    @property
    def intercept(self) -> NDArray[np.float64]: ...
    @property
    def status(self) -> NDArray[np.uint8]: ...

class Amplitudes(Columns):
    @property
    def amplitude(self) -> NDArray[np.float64]: ...
    @property
    def rising(self) -> NDArray[np.float64]: ...
    @property
    def setting(self) -> NDArray[np.float64]: ...
    @property
    def status(self) -> NDArray[np.uint8]: ...

def sss(a: ArrayLike, b: ArrayLike, c: ArrayLike) -> Triangles: ...
def sas(a: ArrayLike, C: ArrayLike, b: ArrayLike) -> Triangles: ...
def asa(A: ArrayLike, c: ArrayLike, B: ArrayLike) -> Triangles: ...
def aaa(A: ArrayLike, B: ArrayLike, C: ArrayLike) -> Triangles: ...
def ssa(a: ArrayLike, b: ArrayLike, A: ArrayLike) -> TrianglePairs: ...
def aas(A: ArrayLike, B: ArrayLike, a: ArrayLike) -> TrianglePairs: ...
def right_triangles(
    *,
    angle_ac: ArrayLike | None = None,
    side_cc: ArrayLike | None = None,
    angle_bc: ArrayLike | None = None,
    side_a: ArrayLike | None = None,
    side_b: ArrayLike | None = None,
) -> RightTriangles | RightTrianglePairs: ...
def courses(
    from_lat: ArrayLike,
    from_lon: ArrayLike,
    to_lat: ArrayLike,
    to_lon: ArrayLike,
    vertex: bool = False,
) -> Courses: ...
def sights(
    lat: ArrayLike, dec: ArrayLike, lha: ArrayLike, ho: ArrayLike | None = None
) -> Sights: ...
def amplitudes(lat: ArrayLike, dec: ArrayLike) -> Amplitudes: ...
