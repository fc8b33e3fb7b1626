#!/usr/bin/python3
"""A million courses and triangles: spheric's array functions beside numpy's
closed forms and pyproj's spherical geodesic, on the same arrays, one thread.

Run with Debian's Python, numpy's threads held to one, and OpenBLAS's core
type left to itself (this machine's environment sets it for other tools):

  env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1 \\
      /usr/bin/python3 tools/bench_arrays.py --library build-release/library/libspheric.so

spheric is timed through libspheric.so by ctypes (batch.h's functions, by
their C++ names), and through the Python module as well when it imports
(PYTHONPATH to a built module: spheric.courses, spheric.sas, spheric.ssa). Each
figure is the best of several runs after a warm-up. Every column computes
the same outputs: the course's distance and initial and final courses;
SAS's c, A, B and the excess; SSA's B, c, C and the excess of both
triangles, with the count.
"""

import argparse
import ctypes
import importlib
import os
import sys
import time

import numpy as np

N = 1_000_000
RADIUS = 6371008.8  # metres; any radius: the angles do not depend on it
DEG = np.pi / 180


def best_of(runs, fn):
    fn()
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        fn()
        times.append(time.perf_counter() - start)
    return min(times)


def make_inputs():
    rng = np.random.default_rng(7)
    lat1 = np.degrees(np.arcsin(rng.uniform(-1, 1, N)))
    lat2 = np.degrees(np.arcsin(rng.uniform(-1, 1, N)))
    lon1 = rng.uniform(-180, 180, N)
    lon2 = rng.uniform(-180, 180, N)
    a, b, angle = (rng.uniform(0, 180, N) for _ in range(3))
    return lat1, lon1, lat2, lon2, a, b, angle


# --- numpy's closed forms ---


def numpy_course(lat1, lon1, lat2, lon2):
    p1, p2, dl = lat1 * DEG, lat2 * DEG, (lon2 - lon1) * DEG
    s1, c1, s2, c2 = np.sin(p1), np.cos(p1), np.sin(p2), np.cos(p2)
    sd, cd = np.sin(dl), np.cos(dl)
    y, x = c2 * sd, c1 * s2 - s1 * c2 * cd
    distance = np.arctan2(np.hypot(y, x), s1 * s2 + c1 * c2 * cd) / DEG
    initial = np.mod(np.arctan2(y, x) / DEG, 360)
    final = np.mod(np.arctan2(c1 * sd, s2 * c1 * cd - c2 * s1) / DEG, 360)
    return distance, initial, final


def numpy_sas(a, C, b):
    ar, br, Cr = a * DEG, b * DEG, C * DEG
    sa, ca, sb, cb = np.sin(ar), np.cos(ar), np.sin(br), np.cos(br)
    sC, cC = np.sin(Cr), np.cos(Cr)
    c = np.arccos(np.clip(ca * cb + sa * sb * cC, -1, 1)) / DEG
    A = np.arctan2(sa * sC, sb * ca - cb * sa * cC) / DEG
    B = np.arctan2(sb * sC, sa * cb - ca * sb * cC) / DEG
    return c, A, B, A + B + C - 180


def numpy_ssa(a, b, A):
    ar, br, Ar = a * DEG, b * DEG, A * DEG
    sine = np.sin(br) * np.sin(Ar) / np.sin(ar)
    with np.errstate(invalid="ignore"):
        first = np.arcsin(sine) / DEG
    hd, hs = (ar - br) / 2, (ar + br) / 2
    out = []
    count = np.zeros(N, dtype=np.uint8)
    for B in (first, 180 - first):
        Br = B * DEG
        P, Q = (Ar + Br) / 2, (Ar - Br) / 2
        kept = ((a - b) * (A - B) > 0) & ((a + b - 180) * (A + B - 180) > 0)
        # Napier's analogies, tan(c/2) = tan((a - b)/2) sin((A + B)/2) /
        # sin((A - B)/2) and tan(C/2) = sin((a - b)/2) / (sin((a + b)/2)
        # tan((A - B)/2)); c/2 and C/2 lie in (0, 90), whatever the factors'
        # signs.
        c = 2 * np.arctan2(np.abs(np.sin(hd) * np.sin(P)), np.abs(np.cos(hd) * np.sin(Q))) / DEG
        C = 2 * np.arctan2(np.abs(np.sin(hd) * np.cos(Q)), np.abs(np.sin(hs) * np.sin(Q))) / DEG
        excess = A + B + C - 180
        out.append(tuple(np.where(kept, v, np.nan) for v in (B, c, C, excess)))
        count += kept
    return out, count


def pyproj_course(geod, lat1, lon1, lat2, lon2):
    return geod.inv(lon1, lat1, lon2, lat2)


# --- spheric through ctypes ---

P = ctypes.POINTER(ctypes.c_double)
U8 = ctypes.POINTER(ctypes.c_uint8)


class CourseColumns(ctypes.Structure):
    _fields_ = [(n, P) for n in ("distance", "distance_nm", "initial", "final", "vertex_lat",
                                 "vertex_lon", "vertex_distance")]


class TriangleColumns(ctypes.Structure):
    _fields_ = [(n, P) for n in ("a", "b", "c", "A", "B", "C", "excess")]


def ptr(array):
    return array.ctypes.data_as(U8 if array.dtype == np.uint8 else P)


class SphericLibrary:
    def __init__(self, path):
        lib = ctypes.CDLL(path)
        self.course_fn = lib["_ZN7spheric5batch6courseEmPKdS2_S2_S2_RKNS0_14course_columnsEPh"]
        self.sas_fn = lib["_ZN7spheric5batch3sasEmPKdS2_S2_RKNS0_16triangle_columnsEPh"]
        self.ssa_fn = lib["_ZN7spheric5batch3ssaEmPKdS2_S2_RKNS0_16triangle_columnsEPhS6_"]
        for f in (self.course_fn, self.sas_fn, self.ssa_fn):
            f.restype = None

    def course(self, lat1, lon1, lat2, lon2):
        d, i, f = (np.empty(N) for _ in range(3))
        status = np.empty(N, dtype=np.uint8)
        cols = CourseColumns(ptr(d), None, ptr(i), ptr(f), None, None, None)
        self.course_fn(ctypes.c_size_t(N), ptr(lat1), ptr(lon1), ptr(lat2), ptr(lon2),
                       ctypes.byref(cols), ptr(status))
        return d, i, f

    def sas(self, a, C, b):
        c, A, B, E = (np.empty(N) for _ in range(4))
        status = np.empty(N, dtype=np.uint8)
        cols = TriangleColumns(None, None, ptr(c), ptr(A), ptr(B), None, ptr(E))
        self.sas_fn(ctypes.c_size_t(N), ptr(a), ptr(C), ptr(b), ctypes.byref(cols), ptr(status))
        return c, A, B, E

    def ssa(self, a, b, A):
        B, c, C, E = (np.empty(2 * N) for _ in range(4))
        count, status = np.empty(N, dtype=np.uint8), np.empty(N, dtype=np.uint8)
        cols = TriangleColumns(None, None, ptr(c), None, ptr(B), ptr(C), ptr(E))
        self.ssa_fn(ctypes.c_size_t(N), ptr(a), ptr(b), ptr(A), ctypes.byref(cols), ptr(count),
                    ptr(status))
        return B, c, C, E, count


def agreement(ours, theirs, circular=False):
    """The largest difference where both have a value, in degrees."""
    d = np.abs(np.asarray(ours) - np.asarray(theirs))
    if circular:
        d = np.minimum(d, 360 - d)
    return float(np.nanmax(d))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--library", help="libspheric.so to time through ctypes")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    lat1, lon1, lat2, lon2, a, b, angle = make_inputs()
    rows = []  # (case, implementation, seconds)

    rows.append(("course", "numpy closed form", best_of(args.runs, lambda: numpy_course(lat1, lon1, lat2, lon2))))
    try:
        from pyproj import Geod
        geod = Geod(a=RADIUS, b=RADIUS)
        rows.append(("course", "pyproj Geod(a=R, b=R).inv",
                     best_of(args.runs, lambda: pyproj_course(geod, lat1, lon1, lat2, lon2))))
    except ImportError:
        print("pyproj is not installed: its row is left out", file=sys.stderr)
    rows.append(("sas", "numpy closed form", best_of(args.runs, lambda: numpy_sas(a, angle, b))))
    rows.append(("ssa", "numpy closed form", best_of(args.runs, lambda: numpy_ssa(a, b, angle))))

    if args.library:
        lib = SphericLibrary(os.path.abspath(args.library))
        rows.append(("course", "spheric (libspheric.so)",
                     best_of(args.runs, lambda: lib.course(lat1, lon1, lat2, lon2))))
        rows.append(("sas", "spheric (libspheric.so)", best_of(args.runs, lambda: lib.sas(a, angle, b))))
        rows.append(("ssa", "spheric (libspheric.so)", best_of(args.runs, lambda: lib.ssa(a, b, angle))))
        # The same answers: the closed forms are accurate on these uniform
        # inputs to far better than the figures' interest.
        d, i, f = lib.course(lat1, lon1, lat2, lon2)
        nd, ni, nf = numpy_course(lat1, lon1, lat2, lon2)
        print(f"course: spheric and numpy agree within {agreement(d, nd):.2g} deg in distance, "
              f"{agreement(i, ni, True):.2g} and {agreement(f, nf, True):.2g} deg in the courses")
        c, A, B, E = lib.sas(a, angle, b)
        nc, nA, nB, nE = numpy_sas(a, angle, b)
        print(f"sas: within {max(agreement(c, nc), agreement(A, nA), agreement(B, nB)):.2g} deg "
              f"(numpy's arccos included), the excess within {agreement(E, nE):.2g}")
        count = lib.ssa(a, b, angle)[-1]
        _, ncount = numpy_ssa(a, b, angle)
        print(f"ssa: the counts differ in {int(np.sum(count != ncount))} of {N} elements")

    try:
        module = importlib.import_module("spheric")
    except ImportError:
        module = None
    if module is not None and all(hasattr(module, n) for n in ("courses", "sas", "ssa")):
        rows.append(("course", "spheric (Python module)",
                     best_of(args.runs, lambda: module.courses(lat1, lon1, lat2, lon2))))
        rows.append(("sas", "spheric (Python module)", best_of(args.runs, lambda: module.sas(a, angle, b))))
        rows.append(("ssa", "spheric (Python module)", best_of(args.runs, lambda: module.ssa(a, b, angle))))

    print()
    print(f"{'case':8} {'implementation':32} {'ms (1e6)':>10} {'vs numpy':>9} {'vs pyproj':>10}")
    for case, name, seconds in rows:
        base = {n: s for c, n, s in rows if c == case}
        numpy_s = base.get("numpy closed form")
        pyproj_s = base.get("pyproj Geod(a=R, b=R).inv")
        ratio_numpy = f"{seconds / numpy_s:9.2f}" if numpy_s else " " * 9
        ratio_pyproj = f"{seconds / pyproj_s:10.2f}" if pyproj_s else " " * 10
        print(f"{case:8} {name:32} {seconds * 1e3:10.1f} {ratio_numpy} {ratio_pyproj}")


if __name__ == "__main__":
    main()
