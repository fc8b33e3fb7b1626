"""The scalar functions as a user meets them: what a wrong call says (in the
command line's words where it has them), the exceptions of no answer, the
records, and angles as text."""

from __future__ import annotations

import inspect
import math
import pickle
from typing import Any, Callable

import pytest

import spheric
from conftest import run_program, run_words

# A call wrong as a whole, beside the command line's words for the same mistake:
# the message is the command line's, up to `upto` (where the command line lists
# its parts, the function names its own).
SAME_MISTAKES = [
    ("one circular part", lambda: spheric.right(side_a=30), ["side_a=30"], None),
    ("no circular part", lambda: spheric.right(), ["side_a=30"], "no parts given"),
    ("one element", lambda: spheric.solve(a=1), ["a=1"], None),
    ("two elements", lambda: spheric.solve(a=1, b=2), ["a=1", "b=2"], None),
    ("a part after elements", lambda: spheric.disagreement(a=1, side_a=2, b=3),
     ["a=1", "side_a=2", "b=3"], None),
    ("an element after parts", lambda: spheric.disagreement(side_a=1, a=2, b=3),
     ["side_a=1", "a=2", "b=3"], None),
    ("unknown part", lambda: spheric.solve(q=3, a=1, b=2, c=3), ["q=3"], " ("),
]


@pytest.mark.parametrize("call, words, upto", [m[1:] for m in SAME_MISTAKES],
                         ids=[m[0] for m in SAME_MISTAKES])
def test_a_wrong_call_says_what_the_command_line_says(program: str, call: Callable[[], Any],
                                                      words: list[str], upto: str | None) -> None:
    with pytest.raises(TypeError) as raised:
        call()
    said = str(raised.value)
    expected = run_words(program, words)
    if upto == "no parts given":  # the command line has no empty call of its own
        assert said == expected.replace("only one part given", "no parts given")
    elif upto:
        assert said.split(upto)[0] == expected.split(upto)[0]
    else:
        assert said == expected


# Mistakes the command line cannot make (its values are words, its parts come
# in any order), in the module's own words.
OWN_MISTAKES = [
    ("text for a number", lambda: spheric.solve(a="41:30", b=1, c=2), TypeError,
     "a='41:30' is not a number of degrees (spheric.parse_angle reads text)"),
    ("None for a number", lambda: spheric.course(None, 1, 2, 3), TypeError,
     "from_lat=None is not a number of degrees"),
    ("positional parts", lambda: spheric.solve(50, 60, 40), TypeError,
     "solve() takes keyword arguments only: solve(a=50, b=60, A=40)"),
    ("a part for solve", lambda: spheric.solve(side_a=30, a=1, b=2), TypeError,
     'unknown part "side_a" in "side_a=30" (solve takes a b c A B C; spheric.right takes the '
     "circular parts)"),
    ("an element for right", lambda: spheric.right(a=30, side_b=2), TypeError,
     'unknown part "a" in "a=30" (right takes angle_ac side_cc angle_bc side_a side_b; '
     "spheric.solve takes the sides and angles)"),
    ("course missing a value", lambda: spheric.course(1, 2, 3), TypeError,
     "course() missing required argument 'to_lon' (pos 4)"),
    ("course given a value twice", lambda: spheric.course(1, 2, 3, 4, from_lat=1), TypeError,
     "course() got multiple values for argument 'from_lat'"),
    ("course given a stranger", lambda: spheric.course(1, 2, 3, 4, frm=1), TypeError,
     "course() got an unexpected keyword argument 'frm'"),
    ("sight given too many", lambda: spheric.sight(1, 2, 3, 4, 5), TypeError,
     "sight() takes at most 4 positional arguments (5 given)"),
    ("work of a stranger", lambda: spheric.work((50, 60, 70, 80, 90, 100, 5)), TypeError,
     "work() takes a spheric.Triangle, not tuple, or the sides and angles as keywords: "
     "work(a=50, b=60, A=40)"),
    ("right_triangles of three", lambda: spheric.right_triangles(side_a=1, side_b=2, side_cc=3),
     TypeError, "3 parts given: right_triangles takes two of angle_ac side_cc angle_bc side_a "
     "side_b; spheric.right takes more, a triangle at a time"),
    ("format_dm of a stranger kind", lambda: spheric.format_dm(1, kind="lat"), ValueError,
     'kind="lat": kind is "angle", "latitude" or "longitude"'),
]


@pytest.mark.parametrize("call, kind, message", [m[1:] for m in OWN_MISTAKES],
                         ids=[m[0] for m in OWN_MISTAKES])
def test_a_wrong_call_says_what_is_wrong(call: Callable[[], Any], kind: type, message: str) -> None:
    with pytest.raises(kind) as raised:
        call()
    assert type(raised.value) is kind
    assert str(raised.value) == message


NO_TRIANGLE = [
    ("ssa sine", dict(a=10, b=60, A=40), "ssa_sine_A_b",
     "sin B = sin b sin A / sin a = 3.2057370639048868 is above 1"),
    ("side too long", dict(a=1, b=2, c=10), "c_too_long",
     "side c = 10 is at least the sum of the others, a + b = 3"),
    ("outside", dict(a=200, b=60, C=40), "a_outside", "a = 200 lies outside (0, 180)"),
    ("not finite", dict(a=math.inf, b=60, C=40), "not_finite", "a given value is not a finite number"),
    ("disagree", dict(a=50, b=60, c=92.3, A=40), "disagree", "the given parts disagree"),
]


@pytest.mark.parametrize("given, name, text", [n[1:] for n in NO_TRIANGLE],
                         ids=[n[0] for n in NO_TRIANGLE])
def test_no_triangle_carries_its_reason(program: str, given: dict[str, float], name: str,
                                        text: str) -> None:
    with pytest.raises(spheric.NoTriangle) as raised:
        spheric.solve(**given)
    e = raised.value
    assert isinstance(e, ValueError)
    assert (e.name, str(e)) == (name, text)
    assert e.code == spheric.Reason[name] and isinstance(e.code, int)
    if math.isfinite(given["a"]):
        line = " ".join(f"{k}={v}" for k, v in given.items())
        shown = run_program(program, [], line).stdout
        assert shown.decode().splitlines()[0] == f"no triangle: {text}"
    back = pickle.loads(pickle.dumps(e))
    assert (type(back), back.code, back.name, str(back)) == (type(e), e.code, e.name, str(e))


NO_ANSWER = [
    ("antipodal", lambda: spheric.course(10, 20, -10, -160), "antipodal"),
    ("same point", lambda: spheric.course(10, 20, 10, 20 + 360 * 0), "same_point"),
    ("latitude", lambda: spheric.course(91, 20, 10, 20), "latitude_outside"),
    ("NaN longitude", lambda: spheric.course(10, math.nan, 10, 20), "longitude_outside"),
    ("never sets", lambda: spheric.amplitude(89, 10), "never_sets"),
    ("never rises", lambda: spheric.amplitude(89, -10), "never_rises"),
    ("along the horizon", lambda: spheric.amplitude(90, 0), "along_horizon"),
    ("hour angle", lambda: spheric.sight(40, 20, 360), "lha_outside"),
    ("altitude", lambda: spheric.sight(40, 20, 30, ho=91), "ho_outside"),
]


@pytest.mark.parametrize("call, name", [n[1:] for n in NO_ANSWER], ids=[n[0] for n in NO_ANSWER])
def test_no_answer_carries_its_reason(call: Callable[[], Any], name: str) -> None:
    with pytest.raises(spheric.NoAnswer) as raised:
        call()
    e = raised.value
    assert isinstance(e, ValueError) and not isinstance(e, spheric.NoTriangle)
    assert e.name == name and e.code == spheric.NavigationReason[name]
    assert str(e) == spheric.navigation_reason_text(e.code) != ""


def test_an_exception_made_by_hand_reads_as_no_reason() -> None:
    for kind in (spheric.NoTriangle, spheric.NoAnswer):
        e = kind("made by hand")
        assert (e.code, e.name, str(e)) == (0, "none", "made by hand"), kind.__name__


def test_the_reasons_are_every_code_with_its_text() -> None:
    assert [r.value for r in spheric.Reason] == list(range(len(spheric.Reason)))
    assert spheric.Reason(0).name == "none" and spheric.reason_template(0) == ""
    assert all(spheric.reason_template(r) for r in list(spheric.Reason)[1:])
    assert spheric.Reason.not_finite == len(spheric.Reason) - 1
    assert [r.value for r in spheric.NavigationReason] == list(range(len(spheric.NavigationReason)))
    assert all(spheric.navigation_reason_text(r) for r in list(spheric.NavigationReason)[1:])
    for text_of, count in ((spheric.reason_template, len(spheric.Reason)),
                           (spheric.navigation_reason_text, len(spheric.NavigationReason))):
        for code in (count, -1):
            with pytest.raises(ValueError, match=f"^no .*reason code {code}$"):
                text_of(code)


def test_a_triangle_reads_as_a_record() -> None:
    t1, t2 = spheric.solve(a=50, b=60, A=40)
    assert repr(t1) == ("spheric.Triangle(a=50.0, b=60.0, c=92.30283003994819, A=40.0, "
                        "B=46.60891721780437, C=123.02614172682911, excess=29.635058944633478)")
    assert (t2.c, t2.B) == (13.688165988150956, 133.39108278219564)
    a, b, c, A, B, C, excess = t1
    assert (a, A, c) == (t1.a, t1.A, t1.c)
    with pytest.raises(AttributeError):
        t1.a = 1  # type: ignore[misc]
    assert spheric.solve(b=60, A=40, a=50) == [t1, t2]  # the order of the keywords is free


def test_none_is_a_part_not_given() -> None:
    assert spheric.solve(a=50, b=60, c=None, A=40, B=None) == spheric.solve(a=50, b=60, A=40)


def test_numbers_of_every_kind_are_degrees() -> None:
    np = pytest.importorskip("numpy")
    assert spheric.solve(a=np.float32(50), b=np.int64(60), A=np.array(40.0)) == \
        spheric.solve(a=50.0, b=60.0, A=40.0)


def test_a_right_triangle_holds_its_circular_parts() -> None:
    (r,) = spheric.right(side_a=30, side_b=40)
    t = r.triangle
    assert t.C == 90 and (t.a, t.b) == (30, 40)
    assert r.parts == (90 - t.A, 90 - t.c, 90 - t.B, t.a, t.b)
    assert len(spheric.right(side_a=30, angle_ac=40)) == 2  # a leg and its opposite angle


def test_the_disagreement_keeps_the_order_of_the_call() -> None:
    d = spheric.disagreement(A=40, c=92.3, a=50, b=60)
    assert list(d) == ["A", "c", "a", "b"]
    assert d["c"] == pytest.approx(92.3 - 92.30283003994819, abs=1e-12)
    assert spheric.disagreement(a=50, b=60, A=40) == {"a": None, "b": None, "A": None}
    r = spheric.disagreement(side_b=40, side_a=30, side_cc=41.56076257015933)
    assert list(r) == ["side_b", "side_a", "side_cc"]
    assert all(abs(v) < 1e-9 for v in r.values() if v is not None)


def test_the_work_of_a_triangle() -> None:
    t = spheric.solve(a=50, b=60, A=40)
    works = spheric.work(a=50, b=60, A=40)
    assert works == [spheric.work(t[0]), spheric.work(t[1])]
    w = works[0]
    assert (w.height, w.foot, len(w.right)) == (33.82584497056972, 52.99549801404957, 2)
    assert isinstance(w.right[0], spheric.CircularParts)
    # Every side and angle strictly between 0 and 180: the ends are refused too.
    for values, text in [((200, 60, 70, 80, 90, 100, 5), "a = 200"),
                         ((0, 60, 70, 80, 90, 100, 5), "a = 0"),
                         ((50, 60, 70, 80, 90, 180, 5), "C = 180")]:
        with pytest.raises(spheric.NoTriangle, match=rf"^{text} lies outside \(0, 180\)$"):
            spheric.work(spheric.Triangle(values))
    with pytest.raises(spheric.NoTriangle, match="^a given value is not a finite number$"):
        spheric.work(spheric.Triangle((math.inf, 60, 70, 80, 90, 100, 5)))
    with pytest.raises(TypeError, match="keyword arguments only"):
        spheric.work(t[0], a=50)  # a Triangle alone, or keywords alone
    pole = spheric.work(spheric.solve(A=90, B=90, c=30)[0])
    assert (pole.height, pole.foot, pole.right) == (90, 0, ())


def test_slips_of_the_caller_are_named() -> None:
    # a circular part given to solve points to right, each part alike
    for part in ("angle_ac", "side_b"):
        with pytest.raises(TypeError, match="spheric.right takes the circular parts"):
            spheric.solve(**{part: 30}, a=40, b=50)
    # the navigation functions' signatures, as inspect reads them
    assert list(inspect.signature(spheric.sight).parameters) == ["lat", "dec", "lha", "ho", "work"]
    # the amplitude's triangle and parts only when asked for
    a = spheric.amplitude(40, 20)
    assert (a.triangle, a.parts) == (None, None)
    w = spheric.amplitude(40, 20, work=True)
    assert w.triangle is not None and w.parts is not None


def test_navigation_records() -> None:
    c = spheric.course(10, 20, 30, 40)
    assert (c.triangle, c.work) == (None, None)  # asked for with work=True
    assert c.vertex == spheric.Vertex((50.577650055965556, 101.66550956425576, 77.00938899035813,
                                       4620.563339421488, False))
    w = spheric.course(10, 20, 30, 40, work=True)
    assert w[:6] == c[:6] and w.triangle.C == 20 and len(w.work.right) == 2
    pole = spheric.course(10, 20, 90, 0)
    assert pole.vertex.lon is None and pole.vertex.lat == 90
    equator = spheric.course(0, 10, 0, 50)
    assert equator.vertex is None and equator.note
    s = spheric.sight(lat=40, dec=20, lha=30)
    assert (s.Z_from, s.Z_toward, s.intercept, s.toward) == ("N", "W", None, None)
    assert spheric.sight(40, 20, 30, 35).toward is False
    meridian = spheric.sight(40, 20, 0)  # the body south of the zenith
    assert (meridian.Z_from, meridian.Z, meridian.Z_toward, meridian.triangle) == ("N", 180, None, None)
    a = spheric.amplitude(40, 20, work=True)
    assert a.toward == "N" and a.parts.side_a == 20 and a.triangle.C == 90
    assert spheric.amplitude(40, 0).toward is None


RECORDS = [
    spheric.solve(a=50, b=60, A=40)[0],
    spheric.right(side_a=30, side_b=40)[0],
    spheric.work(a=50, b=60, A=40)[0],
    spheric.course(10, 20, 30, 40, work=True),
    spheric.course(10, 20, 90, 0),
    spheric.sight(40, 20, 30, 35, work=True),
    spheric.amplitude(40, 20, work=True),
    spheric.parse_position("41N,120W"),
]


@pytest.mark.parametrize("record", RECORDS, ids=[type(r).__name__ for r in RECORDS])
def test_records_pickle_and_read_back(record: Any) -> None:
    back = pickle.loads(pickle.dumps(record))
    assert type(back) is type(record) and back == record and repr(back) == repr(record)
    assert repr(record).startswith(f"spheric.{type(record).__name__}(")
    assert getattr(spheric, type(record).__name__) is type(record)
    with pytest.raises(AttributeError):
        setattr(record, record.__match_args__[0], 0)


ANGLES = [
    ("plain", "41.5", None, 41.5),
    ("exponent", "1e1", None, 10.0),
    ("degrees and minutes", "41:29.0", None, 41 + 29 / 60),
    ("minus for the whole", "-0:30", None, -0.5),
    ("marks", "41°29′10.5″", None, 41 + (29 + 10.5 / 60) / 60),
    ("ascii marks", "41d29m10.5s", None, 41 + (29 + 10.5 / 60) / 60),
    ("north", "41°29.0'N", None, 41 + 29 / 60),
    ("south first", "S14:32.2", None, -(14 + 32.2 / 60)),
    ("east is not an exponent", "30E", None, 30.0),
    ("west", "120W", None, -120.0),
    ("a latitude without a letter", "41.5", "latitude", 41.5),
    ("a signed longitude", "-120.5", "longitude", -120.5),
]


@pytest.mark.parametrize("text, kind, degrees", [a[1:] for a in ANGLES], ids=[a[0] for a in ANGLES])
def test_parse_angle(text: str, kind: Any, degrees: float) -> None:
    assert spheric.parse_angle(text, kind) == pytest.approx(degrees, abs=1e-13)


REFUSED_ANGLES = [
    ("not an angle", "x", None,
     '"x" is not an angle (41.5, 41:29.0, 41:29:10, 41°29.0′, 41d29m10s, or with a letter '
     "41°29.0′N, 120W)"),
    ("beyond the pole", "95N", None, '"95N": a latitude lies within 90° of the equator'),
    ("a letter and a sign", "-30S", None,
     '"-30S": a latitude takes a letter or a sign, not both (30S or -30)'),
    ("the other coordinate's letter", "30E", "latitude",
     '"30E": a latitude takes N or S, not E or W'),
    ("too large", "1e999", None, '"1e999" is not a finite number'),
    ("a stranger kind", "30", "lat", 'kind="lat": kind is None, "latitude" or "longitude"'),
]


@pytest.mark.parametrize("text, kind, message", [a[1:] for a in REFUSED_ANGLES],
                         ids=[a[0] for a in REFUSED_ANGLES])
def test_parse_angle_refuses(text: str, kind: Any, message: str) -> None:
    with pytest.raises(ValueError) as raised:
        spheric.parse_angle(text, kind)
    assert str(raised.value) == message


def test_parse_position() -> None:
    assert spheric.parse_position("41°29.0′N,120°30.0′W") == pytest.approx((41 + 29 / 60, -120.5))
    p = spheric.parse_position("-41.5,120.5")
    assert (p.lat, p.lon) == (-41.5, 120.5)
    with pytest.raises(ValueError, match=r'^"41N": a position is LAT,LON'):
        spheric.parse_position("41N")


FORMATS = [
    ("shortest", spheric.format_shortest, (52.23875609296497,), "52.23875609296497"),
    ("shortest of a whole number", spheric.format_shortest, (30.0,), "30"),
    ("shortest of negative zero", spheric.format_shortest, (-0.0,), "0"),
    ("shortest small", spheric.format_shortest, (1e-5,), "1e-05"),
    ("dms", spheric.format_dms, (-(32 + 34 / 60 + 10.5 / 3600),), "-32°34′10.500000″"),
    ("dms of NaN", spheric.format_dms, (math.nan,), "nan°"),
    ("dm angle", spheric.format_dm, (-3.125,), "-3°07.5′"),
    ("dm latitude", spheric.format_dm, (-(14 + 32.2 / 60), "latitude"), "14°32.2′S"),
    ("dm longitude of zero", spheric.format_dm, (-0.0, "longitude"), "0°00.0′E"),
    ("dm carries", spheric.format_dm, (41 + 59.99 / 60, "latitude"), "42°00.0′N"),
]


@pytest.mark.parametrize("write, args, shown", [f[1:] for f in FORMATS], ids=[f[0] for f in FORMATS])
def test_formats(write: Callable[..., str], args: tuple[Any, ...], shown: str) -> None:
    assert write(*args) == shown


def test_the_version_is_the_programs(program: str) -> None:
    shown = run_program(program, ["--version"]).stdout.decode()
    assert shown == f"spheric {spheric.__version__}\n"


def test_every_public_name_has_a_docstring() -> None:
    for name in spheric.__all__:
        if name == "__version__":
            continue
        obj = getattr(spheric, name)
        assert obj.__doc__ and len(obj.__doc__) > 20, name
