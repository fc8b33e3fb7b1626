"""tools/bench_arrays.py's arithmetic without its clock: the calls it times give
the answers it says they give. Through ctypes, libspheric.so's array functions
(by their C++ names, with the columns structs laid out by hand) give the
Python module's answers bit for bit; numpy's closed forms, which the table
compares with, agree with spheric on the tool's own inputs; pyproj's course
row takes its arguments in pyproj's order. Nothing here is timed."""

from __future__ import annotations

import importlib
import os
import sys
from types import ModuleType

import numpy as np
import pytest

import spheric

TOOLS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                     "tools"))
N = 20_000


@pytest.fixture(scope="module")
def bench() -> ModuleType:
    # The tool is a script in tools/, imported from there as a module.
    sys.path.insert(0, TOOLS)
    try:
        module = importlib.import_module("bench_arrays")
    finally:
        sys.path.remove(TOOLS)
    module.N = N  # the tool's arrays, made smaller
    return module


@pytest.fixture(scope="module")
def inputs(bench: ModuleType) -> tuple[np.ndarray, ...]:
    return bench.make_inputs()


@pytest.fixture(scope="module")
def library(bench: ModuleType):  # type: ignore[no-untyped-def]
    path = os.environ.get("SPHERIC_LIBRARY")
    if not path or not os.path.exists(path):
        pytest.skip("SPHERIC_LIBRARY does not name the built libspheric.so")
    return bench.SphericLibrary(path)


def test_the_inputs_cover_the_sphere_and_the_triangles_ranges(inputs: tuple[np.ndarray, ...]) -> None:
    lat1, lon1, lat2, lon2, a, b, angle = inputs
    for x in inputs:
        assert x.shape == (N,)
    for lat in (lat1, lat2):
        assert -90 <= lat.min() < -80 and 80 < lat.max() <= 90
        # Uniform over the sphere: as many points in each hemisphere's
        # half of the area, sin(lat) uniform.
        assert abs(np.mean(np.sin(np.radians(lat)))) < 0.03
        assert abs(np.mean(np.abs(lat) < 30) - 0.5) < 0.03
    for lon in (lon1, lon2):
        assert -180 <= lon.min() < -170 and 170 < lon.max() <= 180
    for x in (a, b, angle):
        assert 0 <= x.min() < 5 and 175 < x.max() <= 180


def test_the_library_through_ctypes_gives_the_modules_answers(
        library, inputs: tuple[np.ndarray, ...]) -> None:  # type: ignore[no-untyped-def]
    lat1, lon1, lat2, lon2, a, b, angle = inputs
    d, i, f = library.course(lat1, lon1, lat2, lon2)
    r = spheric.courses(lat1, lon1, lat2, lon2)
    for ours, theirs in ((d, r.distance), (i, r.initial), (f, r.final)):
        np.testing.assert_array_equal(ours, theirs)
    c, A, B, E = library.sas(a, angle, b)
    s = spheric.sas(a, angle, b)
    for ours, theirs in ((c, s.c), (A, s.A), (B, s.B), (E, s.excess)):
        np.testing.assert_array_equal(ours, theirs)
    B2, c2, C2, E2, count = library.ssa(a, b, angle)
    p = spheric.ssa(a, b, angle)
    for ours, theirs in ((B2, p.B), (c2, p.c), (C2, p.C), (E2, p.excess)):
        np.testing.assert_array_equal(ours.reshape(N, 2), theirs)
    np.testing.assert_array_equal(count, p.count)


def test_numpys_closed_forms_agree_with_spheric(bench: ModuleType,
                                                inputs: tuple[np.ndarray, ...]) -> None:
    lat1, lon1, lat2, lon2, a, b, angle = inputs
    distance, initial, final = bench.numpy_course(lat1, lon1, lat2, lon2)
    r = spheric.courses(lat1, lon1, lat2, lon2)
    assert bench.agreement(distance, r.distance) < 1e-9
    assert bench.agreement(initial, r.initial, circular=True) < 1e-9
    assert bench.agreement(final, r.final, circular=True) < 1e-9
    c, A, B, E = bench.numpy_sas(a, angle, b)
    s = spheric.sas(a, angle, b)
    # numpy's arccos loses digits next to 0 and 180, which these inputs
    # come near only to some 1e-12.
    for ours, theirs in ((c, s.c), (A, s.A), (B, s.B), (E, s.excess)):
        assert bench.agreement(ours, theirs) < 1e-8
    slots, count = bench.numpy_ssa(a, b, angle)
    p = spheric.ssa(a, b, angle)
    same = count == p.count
    assert np.mean(same) > 0.999
    # Where both have the same triangles, the same values in some order.
    for k, name in enumerate(("B", "c", "C", "excess")):
        ours = np.sort(np.stack([slots[0][k], slots[1][k]], axis=-1), axis=-1)
        theirs = np.sort(getattr(p, name), axis=-1)
        assert bench.agreement(ours[same], theirs[same]) < 1e-8, name


def test_agreement_takes_the_short_way_round_the_circle(bench: ModuleType) -> None:
    assert bench.agreement([359.5, 10], [0.5, 10.25], circular=True) == pytest.approx(1.0)
    assert bench.agreement([359.5, 10], [0.5, 10.25]) == pytest.approx(359.0)
    assert bench.agreement([1.0, np.nan], [1.5, 7.0]) == 0.5


def test_pyprojs_row_takes_longitude_first(bench: ModuleType,
                                           inputs: tuple[np.ndarray, ...]) -> None:
    pyproj = pytest.importorskip("pyproj")
    lat1, lon1, lat2, lon2 = inputs[:4]
    geod = pyproj.Geod(a=bench.RADIUS, b=bench.RADIUS)
    forward, back, metres = bench.pyproj_course(geod, lat1, lon1, lat2, lon2)
    r = spheric.courses(lat1, lon1, lat2, lon2)
    assert bench.agreement(np.mod(forward, 360), r.initial, circular=True) < 1e-6
    assert bench.agreement(np.degrees(metres / bench.RADIUS), r.distance) < 1e-6
