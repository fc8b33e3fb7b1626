"""The module against the command line's JSON, line for line: random lines of
every kind, answered by the built program in one process.

Scalar results must be the very doubles the command line writes (it writes
each as the shortest text that reads back), and a NoTriangle or NoAnswer the
reason it gives. The array functions must agree within 1e-9 degrees (the
arithmetic of a faster loop may differ in the last bits), with the same count
of triangles and a status of 0 exactly where the line has an answer, else the
scalar call's code.
"""

from __future__ import annotations

import itertools
import math
import random
from typing import Any

import numpy as np
import pytest

import spheric
from conftest import number, run_json, same

ELEMENTS = ("a", "b", "c", "A", "B", "C")
PARTS = ("angle_ac", "side_cc", "angle_bc", "side_a", "side_b")
TOLERANCE = 1e-9  # degrees
# Keys whose values are nautical miles (60 a degree) or azimuths (compared
# around the circle).
MILES = {"distance_nm", "intercept"}
AZIMUTHS = {"initial", "final", "Zn", "rising", "setting", "vertex_lon"}


def text(x: float) -> str:
    """A number as the command line reads it back exactly."""
    return repr(float(x))


def words(given: dict[str, float]) -> str:
    return " ".join(f"{name}={text(value)}" for name, value in given.items())


def element_value(rng: random.Random) -> float:
    if rng.random() < 0.04:  # the edges and beyond
        return rng.choice([0.0, 180.0, -10.0, 200.0, 90.0, 1e-320])
    return rng.uniform(0.01, 179.99)


def general_lines(rng: random.Random) -> list[dict[str, float]]:
    lines = []
    for _ in range(500):  # three elements: every case, every lettering
        names = rng.sample(ELEMENTS, 3)
        lines.append({name: element_value(rng) for name in names})
    for _ in range(150):  # four to six, consistent or not
        t = spheric.solve(a=rng.uniform(5, 175), C=rng.uniform(5, 175), b=rng.uniform(5, 175))[0]
        names = rng.sample(ELEMENTS, rng.randint(4, 6))
        given = {name: getattr(t, name) for name in names}
        shaken = names[0]
        given[shaken] += rng.choice([0.0, 1e-7, -1e-7, 1e-3, -0.5])
        lines.append(given)
    return lines


def part_value(rng: random.Random, name: str) -> float:
    if name.startswith("side_") and name != "side_cc":
        return rng.uniform(0.5, 179.5)
    return rng.uniform(-89.5, 89.5)


def right_lines(rng: random.Random) -> list[dict[str, float]]:
    lines = []
    for pair in itertools.combinations(PARTS, 2):
        for _ in range(40):
            lines.append({name: part_value(rng, name) for name in rng.sample(pair, 2)})
    for _ in range(100):
        r = spheric.right(side_a=rng.uniform(1, 179), side_b=rng.uniform(1, 179))[0]
        names = rng.sample(PARTS, rng.randint(3, 5))
        given = {name: getattr(r.parts, name) for name in names}
        given[names[0]] += rng.choice([0.0, 1e-7, 1e-3])
        lines.append(given)
    return lines


def sight_lines(rng: random.Random) -> list[dict[str, float]]:
    lines: list[dict[str, float]] = [
        {"lat": 40, "dec": 20, "lha": 0}, {"lat": 40, "dec": 20, "lha": 180},
        {"lat": 90, "dec": 20, "lha": 30}, {"lat": -90, "dec": 20, "lha": 30},
        {"lat": 20, "dec": 20, "lha": 0, "ho": 89.5}, {"lat": 0, "dec": 0, "lha": 90},
        {"lat": 30, "dec": 90, "lha": 45, "ho": 30},
    ]
    for _ in range(400):
        given = {"lat": rng.uniform(-89.9, 89.9), "dec": rng.uniform(-89.9, 89.9),
                 "lha": rng.uniform(0, 359.9)}
        if rng.random() < 0.5:
            given["ho"] = rng.uniform(-5, 89.9)
        lines.append(given)
    return lines


def course_lines(rng: random.Random) -> list[dict[str, float]]:
    lines: list[dict[str, float]] = [
        {"from_lat": 10, "from_lon": 20, "to_lat": 10, "to_lon": 20},    # the same point
        {"from_lat": 10, "from_lon": 20, "to_lat": -10, "to_lon": -160},  # antipodal
        {"from_lat": 90, "from_lon": 0, "to_lat": 10, "to_lon": 20},     # from a pole
        {"from_lat": 10, "from_lon": 20, "to_lat": -90, "to_lon": 0},    # to a pole
        {"from_lat": 0, "from_lon": 10, "to_lat": 0, "to_lon": 50},      # along the equator
        {"from_lat": 10, "from_lon": 20, "to_lat": 50, "to_lon": 20},    # along a meridian
        {"from_lat": 10, "from_lon": 20, "to_lat": 50, "to_lon": -160},  # over the pole
    ]
    for _ in range(400):
        lines.append({"from_lat": rng.uniform(-90, 90), "from_lon": rng.uniform(-180, 180),
                      "to_lat": rng.uniform(-90, 90), "to_lon": rng.uniform(-180, 180)})
    return lines


def amplitude_lines(rng: random.Random) -> list[dict[str, float]]:
    lines: list[dict[str, float]] = [
        {"lat": 40, "dec": 0}, {"lat": 0, "dec": 23}, {"lat": 60, "dec": 30},
        {"lat": -70, "dec": 30}, {"lat": 89, "dec": 1}, {"lat": 90, "dec": 0},
    ]
    for _ in range(400):
        lines.append({"lat": rng.uniform(-89, 89), "dec": rng.uniform(-60, 60)})
    return lines


def navigation_line(command: str, given: dict[str, float]) -> str:
    if command == "course":
        return (f"course from={text(given['from_lat'])},{text(given['from_lon'])}"
                f" to={text(given['to_lat'])},{text(given['to_lon'])}")
    return command + " " + words(given)


# The canonical lettering of each array case, as its function names its inputs.
CASES = {"sss": "a b c", "sas": "a C b", "asa": "A c B", "aaa": "A B C", "ssa": "a b A",
         "aas": "A B a"}
PAIRS = [tuple(pair) for pair in itertools.combinations(PARTS, 2)]


def case_lines(rng: random.Random) -> dict[str, list[dict[str, float]]]:
    return {case: [{name: element_value(rng) for name in names.split()} for _ in range(200)]
            for case, names in CASES.items()}


def pair_lines(rng: random.Random) -> dict[tuple[str, ...], list[dict[str, float]]]:
    return {pair: [{name: part_value(rng, name) for name in pair} for _ in range(60)]
            for pair in PAIRS}


rng = random.Random(1852)
GENERAL = general_lines(rng)
RIGHT = right_lines(rng)
SIGHT = sight_lines(rng)
COURSE = course_lines(rng)
AMPLITUDE = amplitude_lines(rng)
BY_CASE = case_lines(rng)
BY_PAIR = pair_lines(rng)


@pytest.fixture(scope="module")
def answers(program: str) -> dict[Any, list[dict[str, Any]]]:
    """The command line's JSON for every line above, from one run."""
    groups: dict[Any, list[str]] = {
        "general": [words(g) for g in GENERAL],
        "right": [words(g) for g in RIGHT],
        "sight": [navigation_line("sight", g) for g in SIGHT],
        "course": [navigation_line("course", g) for g in COURSE],
        "amplitude": [navigation_line("amplitude", g) for g in AMPLITUDE],
    }
    for case, lines in BY_CASE.items():
        groups[case] = [words(g) for g in lines]
    for pair, lines in BY_PAIR.items():
        groups[pair] = [words(g) for g in lines]
    every = [line for lines in groups.values() for line in lines]
    objects = run_json(program, every)
    out = {}
    at = 0
    for key, lines in groups.items():
        out[key] = objects[at:at + len(lines)]
        at += len(lines)
    return out


def assert_record(record: Any, expected: dict[str, Any], keys: list[str], line: Any) -> None:
    for key in keys:
        assert same(getattr(record, key), expected[key]), (line, key, getattr(record, key),
                                                           expected[key])


def assert_work(work: spheric.Work, expected: dict[str, Any], line: Any) -> None:
    assert same(work.height, expected["height"]) and same(work.foot, expected["foot"]), line
    assert len(work.right) == len(expected["right"]), line
    for parts, want in zip(work.right, expected["right"]):
        assert_record(parts, want, list(PARTS), line)


def scalar_triangles(solve: Any, given: dict[str, float],
                     expected: dict[str, Any]) -> list[Any] | None:
    """The scalar call's triangles, or None after checking its NoTriangle against
    the line's reason."""
    try:
        got = solve(**given)
    except spheric.NoTriangle as e:
        assert expected["triangles"] == [], (given, str(e))
        assert str(e) == expected["error"]["reason"], given
        assert e.name == spheric.Reason(e.code).name
        return None
    assert len(got) == len(expected["triangles"]), given
    return list(got)


def test_general_lines_give_the_command_lines_triangles(answers: Any) -> None:
    for given, expected in zip(GENERAL, answers["general"]):
        got = scalar_triangles(spheric.solve, given, expected)
        if got is not None:
            for t, want, work in zip(got, expected["triangles"], expected["work"]):
                assert_record(t, want, [*ELEMENTS, "excess"], given)
                assert_work(spheric.work(t), work, given)
        if len(given) >= 4:
            d = spheric.disagreement(**given)
            assert list(d) == list(expected["disagreement"]), given
            assert all(same(d[k], expected["disagreement"][k]) for k in d), given


def test_right_lines_give_the_command_lines_triangles(answers: Any) -> None:
    compared = 0
    for given, expected in zip(RIGHT, answers["right"]):
        error = expected["error"]
        if error and "number" in error:
            continue  # the window's arithmetic faulted: the line has no triangle to compare
        compared += 1
        got = scalar_triangles(spheric.right, given, expected)
        for r, want in zip(got or [], expected["triangles"]):
            assert_record(r.triangle, want, [*ELEMENTS, "excess"], given)
        if len(given) >= 3:
            d = spheric.disagreement(**given)
            assert set(d) == set(expected["disagreement"]), given
            assert all(same(d[k], expected["disagreement"][k]) for k in d), given
    assert compared > len(RIGHT) * 0.9


NAVIGATION_KEYS = {
    "sight": ["Hc", "Z", "Z_from", "Z_toward", "Zn", "intercept", "toward", "note"],
    "course": ["distance", "distance_nm", "initial", "final", "note"],
    "amplitude": ["amplitude", "rising", "setting"],
}
NAVIGATION_LINES = {"sight": SIGHT, "course": COURSE, "amplitude": AMPLITUDE}


@pytest.mark.parametrize("command", ["sight", "course", "amplitude"])
def test_navigation_lines_give_the_command_lines_answers(answers: Any, command: str) -> None:
    function = getattr(spheric, command)
    for given, expected in zip(NAVIGATION_LINES[command], answers[command]):
        try:
            got = function(**given, work=True)
        except spheric.NoAnswer as e:
            assert str(e) == expected["error"]["reason"], given
            assert e.name == spheric.NavigationReason(e.code).name
            continue
        assert expected["error"] is None, given
        for key in NAVIGATION_KEYS[command]:
            value = getattr(got, key)
            assert value == expected[key] if isinstance(value, (str, bool)) or value is None \
                else same(value, expected[key]), (given, key)
        if command == "course":
            v, want = got.vertex, expected["vertex"]
            if want is None:
                assert v is None, given
            else:
                assert_record(v, want, ["lat", "lon", "distance", "distance_nm"], given)
                assert v.on_route == want["on_route"], given
        if command == "amplitude":
            want = expected["work"]
            assert (got.parts is None) == (want is None), given
            if want is not None:
                assert_record(got.parts, want["right"][0], list(PARTS), given)
        else:
            want = expected["work"]
            assert (got.work is None) == (want is None), given
            if want is not None:
                assert_work(got.work, want, given)


def close(key: str, got: np.ndarray, want: np.ndarray) -> np.ndarray:
    """Elementwise: within the tolerance (in miles for miles, around the circle for
    azimuths), or both NaN."""
    d = got - want
    if key in AZIMUTHS:
        d = (d + 180) % 360 - 180
    tolerance = TOLERANCE * (60 if key in MILES else 1)
    nan = np.isnan(got) & np.isnan(want)
    return nan | (np.abs(d) <= tolerance)


def assert_close(key: str, got: np.ndarray, want: np.ndarray, where: str) -> None:
    ok = close(key, got, want)
    bad = np.flatnonzero(~ok)
    assert bad.size == 0, (where, key, bad[:5], got.ravel()[bad[:5]], want.ravel()[bad[:5]])


def scalar_code(solve: Any, given: dict[str, float]) -> int:
    try:
        solve(**given)
    except spheric.NoTriangle as e:
        return e.code
    return 0


def triangle_columns(objects: list[dict[str, Any]], keys: list[str], slots: int) -> dict[str, np.ndarray]:
    """The lines' triangles as columns of (n, slots), NaN where there is none."""
    out = {key: np.full((len(objects), slots), math.nan) for key in keys}
    for i, o in enumerate(objects):
        for k, t in enumerate(o["triangles"][:slots]):
            for key in keys:
                out[key][i, k] = t[key]
    return out


@pytest.mark.parametrize("case", list(CASES))
def test_triangle_arrays_agree_with_the_command_line(answers: Any, case: str) -> None:
    lines, objects = BY_CASE[case], answers[case]
    names = CASES[case].split()
    inputs = [np.array([g[name] for g in lines]) for name in names]
    r = getattr(spheric, case)(*inputs)
    pair = case in ("ssa", "aas")
    keys = [*ELEMENTS, "excess"]
    want = triangle_columns(objects, keys, 2 if pair else 1)
    for key in keys:
        got = r[key] if pair else r[key][:, None]
        assert_close(key, got, want[key], case)
    counts = np.array([len(o["triangles"]) for o in objects])
    if pair:
        assert np.array_equal(r.count, counts)
    codes = [scalar_code(spheric.solve, g) for g in lines]
    assert np.array_equal(r.status, codes), case
    assert np.array_equal(r.status == 0, counts > 0), case


@pytest.mark.parametrize("pair", PAIRS, ids=["+".join(p) for p in PAIRS])
def test_right_arrays_agree_with_the_command_line(answers: Any, pair: tuple[str, str]) -> None:
    lines, objects = BY_PAIR[pair], answers[pair]
    keep = [i for i, o in enumerate(objects) if not (o["error"] and "number" in o["error"])]
    lines, objects = [lines[i] for i in keep], [objects[i] for i in keep]
    r = spheric.right_triangles(**{name: np.array([g[name] for g in lines]) for name in pair})
    two = isinstance(r, spheric.RightTrianglePairs)
    assert two == (set(pair) in ({"side_a", "angle_ac"}, {"side_b", "angle_bc"}))
    keys = [*ELEMENTS, "excess"]
    want = triangle_columns(objects, keys, 2 if two else 1)
    for key in keys:
        assert_close(key, r[key] if two else r[key][:, None], want[key], str(pair))
    counts = np.array([len(o["triangles"]) for o in objects])
    if two:
        assert np.array_equal(r.count, counts)
    assert np.array_equal(r.status, [scalar_code(spheric.right, g) for g in lines])
    assert np.array_equal(r.status == 0, counts > 0)


def navigation_code(function: Any, given: dict[str, float]) -> int:
    try:
        function(**given)
    except spheric.NoAnswer as e:
        return e.code
    return 0


@pytest.mark.parametrize("command", ["sight", "course", "amplitude"])
def test_navigation_arrays_agree_with_the_command_line(answers: Any, command: str) -> None:
    lines, objects = NAVIGATION_LINES[command], answers[command]

    def column(key: str) -> np.ndarray:
        return np.array([number(o[key]) for o in objects])

    if command == "sight":
        # Lines with and without ho go in separate calls: ho is one array or none.
        for with_ho in (False, True):
            keep = [i for i, g in enumerate(lines) if ("ho" in g) == with_ho]
            given = {k: np.array([lines[i][k] for i in keep])
                     for k in (["lat", "dec", "lha"] + (["ho"] if with_ho else []))}
            r = spheric.sights(**given)
            for key in ("Hc", "Z", "Zn", "intercept"):
                assert_close(key, r[key], column(key)[keep], f"sight {key}")
            assert np.array_equal(r.status, [navigation_code(spheric.sight, lines[i]) for i in keep])
        return
    given = {k: np.array([g[k] for g in lines]) for k in lines[0]}
    if command == "course":
        r = spheric.courses(**given, vertex=True)
        for key in ("distance", "distance_nm", "initial", "final"):
            assert_close(key, r[key], column(key), key)
        vertex = [o["vertex"] or {} for o in objects]
        for key in ("lat", "lon", "distance"):
            want = np.array([number(v.get(key)) for v in vertex])
            assert_close("vertex_" + key, r["vertex_" + key], want, "vertex " + key)
    else:
        r = spheric.amplitudes(**given)
        for key in ("amplitude", "rising", "setting"):
            assert_close(key, r[key], column(key), key)
    function = getattr(spheric, command)
    assert np.array_equal(r.status, [navigation_code(function, g) for g in lines])
    assert np.array_equal(r.status == 0, [o["error"] is None for o in objects])
