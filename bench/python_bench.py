#!/usr/bin/python3
"""The Python module's calls beside their floors.

Usage: /usr/bin/python3 bench/python_bench.py BUILD    (a Release build directory)

  scalar course: spheric.course(10.0, 20.0, 30.0, 40.0), positional and by
    keyword, beside an empty pybind11 function of the same four float arguments
    called the same way (bench/python_floor.cpp) and beside the library's own
    course() in a C++ loop. The binding's cost is the call's time less the
    library's; the goal is that of the call: at most twice the empty call.
  a million courses: spheric.courses over 10**6 random pairs, beside a Python
    loop of spheric.course over the same pairs and a C++ loop of the library's
    scalar course() over them.

Each figure is the best of several repeats; run it on an idle machine.
"""

from __future__ import annotations

import os
import sys
import timeit

import numpy as np


def best_of(statements: dict[str, tuple[str, int]], setup: dict[str, object],
            repeat: int) -> dict[str, float]:
    """Seconds per call of each statement (its code, run `calls` times a round, or
    once when it makes the calls itself), the best of `repeat` rounds. Each round
    runs every statement in turn, so that a change of load weighs on them alike."""
    timers = {name: (timeit.Timer(code, globals=setup), calls)
              for name, (code, calls) in statements.items()}
    times = {name: float("inf") for name in statements}
    for _ in range(repeat):
        for name, (timer, calls) in timers.items():
            times[name] = min(times[name], timer.timeit(calls) / calls)
    return times


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = sys.argv[1]
    sys.path[:0] = [os.path.join(build, "python"), os.path.join(build, "bench", "python")]
    import python_floor
    import spheric

    g = {"spheric": spheric, "floor": python_floor}
    n = 20_000
    t = best_of({
        "empty": ("floor.empty(10.0, 20.0, 30.0, 40.0)", n),
        "empty_kw": ("floor.empty(from_lat=10.0, from_lon=20.0, to_lat=30.0, to_lon=40.0)", n),
        "call": ("spheric.course(10.0, 20.0, 30.0, 40.0)", n),
        "call_kw": ("spheric.course(from_lat=10.0, from_lon=20.0, to_lat=30.0, to_lon=40.0)", n),
        "call_work": ("spheric.course(10.0, 20.0, 30.0, 40.0, work=True)", n),
        "library": (f"floor.library_course({n}, 10.0, 20.0, 30.0, 40.0)", 1),
    }, g, repeat=15)
    empty, empty_kw, call, call_kw, call_work = (t[k] for k in ("empty", "empty_kw", "call",
                                                                 "call_kw", "call_work"))
    library = t["library"] / n
    ns = 1e9
    print("scalar course, per call:")
    print(f"  empty pybind11 call, positional: {empty * ns:8.1f} ns")
    print(f"  empty pybind11 call, keywords:   {empty_kw * ns:8.1f} ns")
    print(f"  library course() in C++:         {library * ns:8.1f} ns")
    print(f"  spheric.course, positional:      {call * ns:8.1f} ns  = {call / empty:.2f} x empty;"
          f" binding {(call - library) * ns:.1f} ns = {(call - library) / empty:.2f} x empty")
    print(f"  spheric.course, keywords:        {call_kw * ns:8.1f} ns  = {call_kw / empty_kw:.2f} x empty;"
          f" binding {(call_kw - library) * ns:.1f} ns = {(call_kw - library) / empty_kw:.2f} x empty")
    print(f"  spheric.course, work=True:       {call_work * ns:8.1f} ns;"
          f" binding {(call_work - library) * ns:.1f} ns = {(call_work - library) / empty:.2f} x empty")

    rng = np.random.default_rng(1884)
    m = 10**6
    pairs = [rng.uniform(-90, 90, m), rng.uniform(-180, 180, m), rng.uniform(-90, 90, m),
             rng.uniform(-180, 180, m)]
    lists = [p.tolist() for p in pairs]
    g.update(pairs=pairs, lists=lists)
    t = best_of({
        "vector": ("spheric.courses(*pairs)", 1),
        "vector_vertex": ("spheric.courses(*pairs, vertex=True)", 1),
        "loop": ("[spheric.course(*p) for p in zip(*lists)]", 1),
        "library": ("floor.library_courses(*pairs)", 1),
    }, g, repeat=3)
    vector, vector_vertex, loop = t["vector"], t["vector_vertex"], t["loop"]
    library_loop = t["library"]
    print("a million courses:")
    print(f"  spheric.courses:                 {vector * 1e3:8.1f} ms")
    print(f"  spheric.courses, vertex=True:    {vector_vertex * 1e3:8.1f} ms")
    print(f"  loop of spheric.course:          {loop * 1e3:8.1f} ms  = {loop / vector:.2f} x courses")
    print(f"  library course() loop in C++:    {library_loop * 1e3:8.1f} ms (the scalar function on each pair)")
    # One line each for tools/bench's table.
    print(f"python course: {call * ns:.1f} ns, empty {empty * ns:.1f} ns, library {library * ns:.1f} ns,"
          f" ratio {call / empty:.2f}, binding {(call - library) * ns:.1f} ns,"
          f" binding ratio {(call - library) / empty:.2f}")
    print(f"python courses: {vector * 1e3:.1f} ms/1e6, loop {loop * 1e3:.1f} ms,"
          f" library {library_loop * 1e3:.1f} ms, speedup {loop / vector:.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
