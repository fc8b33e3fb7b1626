"""The array functions as numpy users meet them: broadcasting, NaN and a status
for an element without an answer, errors only for a call wrong as a whole, the
result as a mapping, pickling, and answers that do not depend on where an
element stands, how the arrays are split, or how many threads call at once."""

from __future__ import annotations

import pickle
from concurrent.futures import ThreadPoolExecutor
from typing import Any, Callable

import numpy as np
import pytest

import spheric

rng = np.random.default_rng(1884)
N = 20_000


def random_courses(n: int) -> dict[str, np.ndarray]:
    return {"from_lat": rng.uniform(-90, 90, n), "from_lon": rng.uniform(-180, 180, n),
            "to_lat": rng.uniform(-90, 90, n), "to_lon": rng.uniform(-180, 180, n)}


# One call of each array function on random inputs (some out of range).
CALLS: dict[str, Callable[..., spheric.Columns]] = {
    "sss": lambda a, b, c: spheric.sss(a, b, c),
    "sas": lambda a, b, c: spheric.sas(a, b, c),
    "asa": lambda a, b, c: spheric.asa(a, b, c),
    "aaa": lambda a, b, c: spheric.aaa(a + 60, b, c),
    "ssa": lambda a, b, c: spheric.ssa(a, b, c),
    "aas": lambda a, b, c: spheric.aas(a, b, c),
    "right legs": lambda a, b, c: spheric.right_triangles(side_a=a, side_b=b),
    "right leg and angle": lambda a, b, c: spheric.right_triangles(side_a=a, angle_ac=b - 90),
    "courses": lambda a, b, c: spheric.courses(a - 90, b - 90, c - 90, a + b - 180, vertex=True),
    "sights": lambda a, b, c: spheric.sights(a - 90, b - 90, 2 * c, ho=a / 2),
    "amplitudes": lambda a, b, c: spheric.amplitudes(a - 90, b / 2 - 45),
}
INPUTS = [rng.uniform(-5, 185, N) for _ in range(3)]


def as_bytes(r: spheric.Columns) -> dict[str, bytes]:
    return {k: v.tobytes() for k, v in r.items()}


@pytest.fixture(scope="module")
def whole() -> dict[str, spheric.Columns]:
    return {name: call(*INPUTS) for name, call in CALLS.items()}


BAD_ELEMENTS = [
    ("side too long", lambda x: spheric.sss([30, 1], [40, 2], [50, 10]), "c", spheric.Reason.c_too_long),
    ("NaN side", lambda x: spheric.sss([30, np.nan], 40, 50), "c", spheric.Reason.not_finite),
    ("ssa sine", lambda x: spheric.ssa([50, 10], 60, 40), "c", spheric.Reason.ssa_sine_A_b),
    ("right sine", lambda x: spheric.right_triangles(side_a=[30, 50], angle_ac=50), "c",
     spheric.Reason.right_sine_a),
    ("antipodal", lambda x: spheric.courses([10, 10], 20, [30, -10], [40, -160]), "distance",
     spheric.NavigationReason.antipodal),
    ("latitude", lambda x: spheric.courses([10, 91], 20, 30, 40), "initial",
     spheric.NavigationReason.latitude_outside),
    ("hour angle", lambda x: spheric.sights(40, 20, [30, 360]), "Hc", spheric.NavigationReason.lha_outside),
    ("never sets", lambda x: spheric.amplitudes([40, 89], 10), "amplitude",
     spheric.NavigationReason.never_sets),
]


@pytest.mark.parametrize("call, key, code", [b[1:] for b in BAD_ELEMENTS], ids=[b[0] for b in BAD_ELEMENTS])
def test_an_element_without_an_answer_is_nan_with_its_code(call: Callable[[Any], spheric.Columns],
                                                           key: str, code: int) -> None:
    r = call(None)
    assert list(r.status) == [0, code]
    assert np.all(np.isfinite(r[key][0])) and np.all(np.isnan(r[key][1]))
    for k, v in r.items():
        if v.dtype == np.float64:
            assert np.all(np.isnan(v[1])), k
    if "count" in r:
        assert r.count[1] == 0


def test_inputs_broadcast() -> None:
    a = np.array([[30.0], [40.0], [50.0]])
    b = np.array([40.0, 50.0, 60.0, 70.0])
    r = spheric.sss(a, b, 60)
    assert r.c.shape == r.status.shape == (3, 4) and r.c.dtype == np.float64
    assert r.status.dtype == np.uint8
    for i in range(3):
        for j in range(4):
            t = spheric.solve(a=a[i, 0], b=b[j], c=60)[0]
            assert abs(r.A[i, j] - t.A) <= 1e-9
    pairs = spheric.ssa(a, b, 40)
    assert pairs.c.shape == (3, 4, 2) and pairs.count.shape == (3, 4)


def test_scalars_lists_and_other_dtypes_are_taken() -> None:
    r = spheric.courses(10, 20, 30, 40)
    assert r.distance.shape == () and r.status.shape == ()
    assert spheric.ssa(50, 60, 40).c.shape == (2,)
    f32 = np.array([10, 20], dtype=np.float32)
    assert spheric.courses(f32, 20, [30, 40], 40) == spheric.courses(f32.astype(float), 20,
                                                                     [30.0, 40.0], 40.0)
    empty = spheric.sss([], [], [])
    assert empty.a.shape == (0,) and empty.status.shape == (0,)
    assert spheric.sights(40, 20, 30).intercept == pytest.approx(np.nan, nan_ok=True)


WRONG_CALLS = [
    ("object array", lambda: spheric.sss(np.array([1.0, 2.0], dtype=object), 1, 1), TypeError,
     "a: numbers are needed, not an array of object"),
    ("text", lambda: spheric.courses(["10N"], 0, 0, 0), TypeError,
     "from_lat: numbers are needed, not an array of <U3"),
    ("None", lambda: spheric.amplitudes(None, 0), TypeError,
     "lat: numbers are needed, not an array of object"),
    ("complex", lambda: spheric.sas(1j, 1, 1), TypeError,
     "a: numbers are needed, not an array of complex128"),
    ("shapes", lambda: spheric.sss(np.zeros(3), np.zeros(4), 1), ValueError,
     "the shapes do not broadcast together: a (3,), b (4,), c ()"),
    ("one part", lambda: spheric.right_triangles(side_a=1), TypeError,
     "only one part given: right_triangles takes two of angle_ac side_cc angle_bc side_a side_b"),
    ("a missing input", lambda: spheric.sss(1, 2), TypeError, None),  # Python's own words
]


@pytest.mark.parametrize("call, kind, message", [w[1:] for w in WRONG_CALLS], ids=[w[0] for w in WRONG_CALLS])
def test_a_call_wrong_as_a_whole_raises(call: Callable[[], Any], kind: type, message: str | None) -> None:
    with pytest.raises(kind) as raised:
        call()
    if message:
        assert str(raised.value) == message


def test_the_core_refuses_what_it_was_not_made_for() -> None:
    # The compiled core takes broadcast, contiguous float64 arrays only; it
    # refuses anything else rather than read memory it was not given.
    core = spheric._spheric  # type: ignore[attr-defined]
    with pytest.raises(TypeError):
        core._sss(np.zeros(3), np.zeros(3)[::1].astype(np.float32), np.zeros(3))
    with pytest.raises(TypeError):
        core._sss(np.zeros(6)[::2], np.zeros(3), np.zeros(3))
    with pytest.raises(ValueError):
        core._sss(np.zeros(3), np.zeros(4), np.zeros(3))
    with pytest.raises(ValueError):
        core._right("side_a", "side_a", np.zeros(3), np.zeros(3))


def test_a_result_is_a_read_only_mapping_of_its_arrays() -> None:
    r = spheric.courses([10, 20], 20, 30, 40, vertex=True)
    assert list(r) == ["distance", "distance_nm", "initial", "final", "vertex_lat", "vertex_lon",
                       "vertex_distance", "status"]
    assert r.distance is r["distance"] and len(r) == 8 and dict(r)["status"] is r.status
    with pytest.raises(AttributeError):
        r.distance = r.initial  # type: ignore[misc]
    without = spheric.courses(10, 20, 30, 40)
    assert "vertex_lat" not in without
    with pytest.raises(AttributeError, match="vertex_lat"):
        without.vertex_lat
    assert repr(without).startswith("spheric.Courses(distance=array(")
    assert list(spheric.sights(0, 0, 0)) == ["Hc", "Z", "Zn", "intercept", "status"]
    assert list(spheric.amplitudes(0, 0)) == ["amplitude", "rising", "setting", "status"]
    assert list(spheric.ssa(1, 1, 1))[-2:] == ["count", "status"]


def test_a_result_equals_only_one_of_its_kind_with_the_same_arrays() -> None:
    r = spheric.courses([10, 20], 20, 30, 40)
    assert r == spheric.courses([10, 20], 20, 30, 40)
    # The same arrays and more: not equal, whichever is asked.
    more = spheric.courses([10, 20], 20, 30, 40, vertex=True)
    assert r != more and more != r
    # The same arrays under another kind: not equal either.
    assert spheric.Columns(r) != r and r != spheric.Columns(r)
    pairs = spheric.ssa(40, 30, 30)
    assert spheric.Triangles(pairs) != pairs
    assert spheric.Courses(dict(r)) == r


def test_a_result_made_from_a_mapping_keeps_its_own_copy() -> None:
    arrays = dict(spheric.courses(10, 20, 30, 40))
    r = spheric.Courses(arrays)
    arrays["distance"] = np.array(1.0)
    del arrays["status"]
    assert r.distance != 1.0 and "status" in r and len(r) == 5


@pytest.mark.parametrize("name", list(CALLS))
def test_results_pickle(whole: dict[str, spheric.Columns], name: str) -> None:
    r = whole[name]
    back = pickle.loads(pickle.dumps(r))
    assert type(back) is type(r) and back == r and as_bytes(back) == as_bytes(r)


@pytest.mark.parametrize("name", list(CALLS))
def test_an_answer_does_not_depend_on_the_split_or_the_place(whole: dict[str, spheric.Columns],
                                                              name: str) -> None:
    call, r = CALLS[name], whole[name]
    blocks = [call(*parts) for parts in zip(*(np.array_split(x, 7) for x in INPUTS))]
    for key in r:
        joined = np.concatenate([b[key] for b in blocks])
        assert joined.tobytes() == r[key].tobytes(), key
    order = rng.permutation(N)
    shuffled = call(*(x[order] for x in INPUTS))
    back = np.argsort(order)
    for key in r:
        assert shuffled[key][back].tobytes() == r[key].tobytes(), key


@pytest.mark.parametrize("name", list(CALLS))
def test_threads_give_the_answers_of_one(whole: dict[str, spheric.Columns], name: str) -> None:
    call = CALLS[name]
    with ThreadPoolExecutor(8) as pool:
        results = list(pool.map(lambda _: call(*INPUTS), range(16)))
    for r in results:
        assert as_bytes(r) == as_bytes(whole[name])


def test_every_status_is_the_scalar_calls_code(whole: dict[str, spheric.Columns]) -> None:
    a, b, c = (x[:300] for x in INPUTS)
    r = whole["courses"]
    for i in range(300):
        try:
            spheric.course(a[i] - 90, b[i] - 90, c[i] - 90, a[i] + b[i] - 180)
            code = 0
        except spheric.NoAnswer as e:
            code = e.code
        assert r.status[i] == code


def test_courses_agree_with_geographiclib() -> None:
    geodesic = pytest.importorskip("geographiclib.geodesic")
    sphere = geodesic.Geodesic(1.0, 0.0)  # the unit sphere: a geodesic is a great circle
    given = random_courses(500)
    r = spheric.courses(**given)
    for i in range(500):
        g = sphere.Inverse(*(given[k][i] for k in ("from_lat", "from_lon", "to_lat", "to_lon")))
        if g["a12"] > 179.9 or g["a12"] < 0.1:
            continue  # near antipodal or coincident the azimuths are ill-conditioned
        assert abs(r.distance[i] - g["a12"]) < 1e-9
        for ours, theirs in ((r.initial[i], g["azi1"]), (r.final[i], g["azi2"])):
            assert abs((ours - theirs + 180) % 360 - 180) < 1e-9


def test_elements_far_into_an_array_are_the_scalar_calls(whole: dict[str, spheric.Columns]) -> None:
    # Every 997th element of the long arrays, across the blocks any loop works in.
    a, b, _ = INPUTS
    legs = whole["right legs"]
    for i in range(0, N, 997):
        try:
            (r,) = spheric.right(side_a=a[i], side_b=b[i])
        except spheric.NoTriangle as e:
            assert legs.status[i] == e.code and np.isnan(legs.c[i])
            continue
        assert legs.status[i] == 0
        for key in ("a", "b", "c", "A", "B", "excess"):
            assert abs(legs[key][i] - getattr(r.triangle, key)) <= 1e-9, (i, key)
        for key in ("angle_ac", "side_cc", "angle_bc", "side_a", "side_b"):
            assert abs(legs[key][i] - getattr(r.parts, key)) <= 1e-9, (i, key)
