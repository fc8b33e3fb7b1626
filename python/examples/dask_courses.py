#!/usr/bin/python3
"""Great-circle courses over a dask.array of point pairs, on a local cluster of
worker processes, checked bit for bit against one call in this process.

Usage: dask_courses.py [N [CHUNK]]    (default 10**7 pairs in chunks of 10**6)

The cluster is two single-threaded worker processes and a scheduler, all on
127.0.0.1, without a dashboard. Each chunk is one call of spheric.courses on
a worker: its loop runs in C++ with the GIL released, and each element's answer
depends on its own inputs alone, so the chunks joined equal the one call over
the whole arrays. The workers import the spheric package imported here (they
start with this process's sys.path and a PYTHONPATH naming its folder); the
run checks that they do.
"""

from __future__ import annotations

import os
import sys
import time
from dataclasses import dataclass

import dask
import dask.array as da
import numpy as np
from dask.distributed import Client, LocalCluster, wait

import spheric

COLUMNS = ("distance", "initial", "final", "status")


def course_block(from_lat: np.ndarray, from_lon: np.ndarray, to_lat: np.ndarray,
                 to_lon: np.ndarray) -> np.ndarray:
    """One chunk's courses: distance, initial and final course and status, as
    the columns of a float64 array."""
    r = spheric.courses(from_lat, from_lon, to_lat, to_lon)
    return np.stack([r[k].astype(np.float64) for k in COLUMNS], axis=-1)


def point_pairs(n: int, chunk: int, seed: int = 1884) -> list[da.Array]:
    """from_lat, from_lon, to_lat, to_lon: uniform over the sphere's ranges,
    made on the workers, the same for a seed whoever computes them."""
    state = da.random.RandomState(seed)
    ranges = [(-90, 90), (-180, 180), (-90, 90), (-180, 180)]
    return [state.uniform(low, high, size=n, chunks=chunk) for low, high in ranges]


def worker_path() -> str:
    """The workers' PYTHONPATH: the folder spheric was imported from here, this
    file's, and this process's own PYTHONPATH."""
    here = os.path.dirname(os.path.abspath(__file__))
    package = os.path.dirname(os.path.dirname(os.path.abspath(spheric.__file__)))
    inherited = os.environ.get("PYTHONPATH")
    return os.pathsep.join([package, here] + ([inherited] if inherited else []))


def spheric_file() -> str:
    """Where spheric is imported from, in the process that runs this."""
    import spheric

    return os.path.abspath(spheric.__file__)


@dataclass
class Outcome:
    n: int
    chunks: int  # the chunks the pairs were cut into, one call of spheric.courses each
    workers: int
    cluster_seconds: float  # the chunks' courses on the workers, the results fetched
    local_seconds: float  # one spheric.courses call over the whole arrays here
    same_module: bool  # every worker imported the spheric imported here
    equal: bool  # bit for bit, every column


def run(n: int = 10**7, chunk: int = 10**6) -> Outcome:
    # The workers are processes spawned by multiprocessing, which start with
    # this process's sys.path; their PYTHONPATH names the same folders, for
    # whatever they start in turn. Each must import the spheric imported here.
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None, env={"PYTHONPATH": worker_path()}) as cluster, \
            Client(cluster) as client:
        same_module = set(client.run(spheric_file).values()) == {spheric_file()}
        # The inputs are made and kept on the workers first, so that the time
        # is the courses' (and the results' way back), not the random numbers'.
        inputs = client.persist(point_pairs(n, chunk))
        wait(inputs)
        courses = da.map_blocks(course_block, *inputs, new_axis=1,
                                chunks=(inputs[0].chunks[0], (len(COLUMNS),)), dtype=np.float64)
        start = time.perf_counter()
        result = courses.compute()
        cluster_seconds = time.perf_counter() - start
        given = dask.compute(*inputs)
        workers = len(client.scheduler_info()["workers"])
    start = time.perf_counter()
    local = course_block(*given)
    local_seconds = time.perf_counter() - start
    equal = result.shape == local.shape and result.tobytes() == local.tobytes()
    chunks = len(inputs[0].chunks[0])
    return Outcome(n, chunks, workers, cluster_seconds, local_seconds, same_module, equal)


def main() -> int:
    n = int(float(sys.argv[1])) if len(sys.argv) > 1 else 10**7
    chunk = int(float(sys.argv[2])) if len(sys.argv) > 2 else 10**6
    o = run(n, chunk)
    print(f"{o.n} courses in {o.chunks} chunks on {o.workers} worker processes: {o.cluster_seconds:.2f} s "
          f"(the results fetched); in this process: {o.local_seconds:.2f} s")
    print("the cluster's columns equal this process's bit for bit" if o.equal
          else "the cluster's columns DIFFER from this process's")
    if not o.same_module:
        print("a worker imported another spheric than", spheric_file())
    return 0 if o.equal and o.same_module else 1


if __name__ == "__main__":
    sys.exit(main())
