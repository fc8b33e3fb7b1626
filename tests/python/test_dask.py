"""The Dask example at ten million point pairs: courses computed in chunks on two
worker processes equal one call in this process, bit for bit; its chunk's
columns are spheric.courses' own, its point pairs cover the sphere, and run as
the README shows (python/examples/dask_courses.py [N [CHUNK]]) it says so and
exits 0."""

from __future__ import annotations

import os
import subprocess
import sys

import pytest

pytest.importorskip("dask.array")
pytest.importorskip("dask.distributed")

# distributed's own event loop, not this test's.
pytestmark = pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "python", "examples")


def test_courses_on_worker_processes_equal_one_call() -> None:
    # Imported by name from its folder, as the workers import it to run its chunks.
    sys.path.insert(0, os.path.normpath(EXAMPLES))
    import dask_courses

    outcome = dask_courses.run(10**7, chunk=10**6)
    print(outcome)
    assert outcome.workers == 2 and outcome.same_module
    assert outcome.equal


def test_a_chunk_is_the_columns_of_spheric_courses() -> None:
    sys.path.insert(0, os.path.normpath(EXAMPLES))
    import dask_courses

    import numpy as np

    import spheric

    # Two pairs without a course among ordinary ones: NaN with their status.
    lat1 = np.array([10.0, 0.0, 40.0, -33.5])
    lon1 = np.array([20.0, 0.0, -70.0, 151.0])
    lat2 = np.array([30.0, 0.0, -40.0, 51.5])
    lon2 = np.array([50.0, 0.0, 110.0, -0.1])
    block = dask_courses.course_block(lat1, lon1, lat2, lon2)
    r = spheric.courses(lat1, lon1, lat2, lon2)
    assert block.shape == (4, 4) and block.dtype == np.float64
    np.testing.assert_array_equal(block[:, 0], r.distance)
    np.testing.assert_array_equal(block[:, 1], r.initial)
    np.testing.assert_array_equal(block[:, 2], r.final)
    np.testing.assert_array_equal(block[:, 3], r.status)
    assert list(block[:, 3]) == [0, spheric.NavigationReason.same_point,
                                 spheric.NavigationReason.antipodal, 0]


def test_the_point_pairs_cover_the_sphere_in_chunks() -> None:
    sys.path.insert(0, os.path.normpath(EXAMPLES))
    import dask
    import dask_courses

    pairs = dask_courses.point_pairs(40_000, chunk=10_000)
    assert [p.chunks for p in pairs] == [((10_000,) * 4,)] * 4
    from_lat, from_lon, to_lat, to_lon = dask.compute(*pairs, scheduler="synchronous")
    for lat in (from_lat, to_lat):
        assert -90 <= lat.min() < -89 and 89 < lat.max() <= 90
    for lon in (from_lon, to_lon):
        assert -180 <= lon.min() < -179 and 179 < lon.max() <= 180
    # The same pairs for the same seed, whoever computes them.
    again = dask.compute(*dask_courses.point_pairs(40_000, chunk=10_000), scheduler="synchronous")
    assert all((x == y).all() for x, y in zip((from_lat, from_lon, to_lat, to_lon), again))


def test_the_example_run_as_a_program_says_the_columns_are_equal() -> None:
    example = os.path.join(os.path.normpath(EXAMPLES), "dask_courses.py")
    run = subprocess.run([sys.executable, example, "2e5", "5e4"], stdout=subprocess.PIPE,
                         stderr=subprocess.PIPE, text=True, timeout=240)
    assert run.returncode == 0, run.stdout + run.stderr
    lines = run.stdout.splitlines()
    assert lines[0].startswith("200000 courses in 4 chunks on 2 worker processes: ")
    assert lines[1] == "the cluster's columns equal this process's bit for bit"
    assert len(lines) == 2


@pytest.mark.parametrize("equal, same_module, status, said", [
    (True, True, 0, ["the cluster's columns equal this process's bit for bit"]),
    (False, True, 1, ["the cluster's columns DIFFER from this process's"]),
    (True, False, 1, ["the cluster's columns equal this process's bit for bit",
                      "a worker imported another spheric than"]),
])
def test_the_program_says_what_failed_and_exits_1(monkeypatch: pytest.MonkeyPatch,
                                                  capsys: pytest.CaptureFixture[str], equal: bool,
                                                  same_module: bool, status: int,
                                                  said: list[str]) -> None:
    sys.path.insert(0, os.path.normpath(EXAMPLES))
    import dask_courses

    def run(n: int, chunk: int) -> dask_courses.Outcome:
        assert (n, chunk) == (3000, 1000)
        return dask_courses.Outcome(n, 3, 2, 0.5, 0.25, same_module, equal)

    monkeypatch.setattr(dask_courses, "run", run)
    monkeypatch.setattr(sys, "argv", ["dask_courses.py", "3e3", "1e3"])
    assert dask_courses.main() == status
    lines = capsys.readouterr().out.splitlines()
    assert lines[0] == ("3000 courses in 3 chunks on 2 worker processes: 0.50 s (the results "
                        "fetched); in this process: 0.25 s")
    assert [line[:len(s)] for line, s in zip(lines[1:], said)] == said and len(lines) == 1 + len(said)
