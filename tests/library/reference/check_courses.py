"""course() and route() against a 70-digit reference (mpmath).

Run with the interpreter that has mpmath (Debian's python3-mpmath installs it
for /usr/bin/python3):  check_courses.py DRIVER [--scale F]

The reference is the exact answer for the given doubles, taken with vectors:
the points' unit vectors, the normal of their great circle, the direction of
travel at each end, the vertex as the pole's projection onto the circle's
plane, and each right triangle of the work from its two legs. It shares no
formula with the library.

The vertex's distance along the route must be the work's foot. Each value
must keep the library's promise: within 1e-9 degrees of the exact
answer where the line is well conditioned, that is where moving each input
by -4..+4 units in the last place (each alone, and the sixteen corners of
+-4) moves no value by 1e-9 degrees or more; otherwise within the span of the
exact answers of those moved inputs. A value within 1e-12 degrees of the
exact answer passes at once (the rounding of the value itself); for any
other the moved inputs are worked out. The vertex's being on the route is
judged where the vertex lies more than 1e-9 degrees from either end.

Named cases first, each a fault once found, then random families with a
fixed seed: general routes, near points, routes a hair from the equator,
near-antipodal routes, routes from or to a point a hair from a pole and
courses a hair from due north or south. Prints the
lines checked per family and the worst error; exit status 1 on a failure, 77
(skipped) when mpmath is missing.
"""
import math
import random
import subprocess
import sys

try:
    from mpmath import mp, mpf
except ImportError:
    print("mpmath is missing: skipped")
    sys.exit(77)

mp.dps = 70
TOL = 1e-9
ROUNDING = 1e-12
ULPS = 4
# Values compared around the circle.
CIRCULAR = {"initial", "final", "vertex_lon", "route_initial", "route_final"}


def rad(x):
    return x * mp.pi / 180


def deg(x):
    return x * 180 / mp.pi


def atan2d(y, x):
    return deg(mp.atan2(y, x))


def dot(u, v):
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]


def cross(u, v):
    return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])


def norm(u):
    return mp.sqrt(dot(u, u))


def scaled(u, k):
    return (u[0] * k, u[1] * k, u[2] * k)


def point(lat, lon):
    f, l = rad(lat), rad(lon)
    return (mp.cos(f) * mp.cos(l), mp.cos(f) * mp.sin(l), mp.sin(f))


def east_north(lat, lon):
    f, l = rad(lat), rad(lon)
    east = (-mp.sin(l), mp.cos(l), mp.mpf(0))
    north = (-mp.sin(f) * mp.cos(l), -mp.sin(f) * mp.sin(l), mp.cos(f))
    return east, north


def legs_triangle(a, b):
    """The circular parts of the right triangle of legs a (in (0, 90]) and b
    (in (0, 180)): angle_ac, side_cc, angle_bc, side_a, side_b."""
    sa, ca, sb, cb = mp.sin(rad(a)), mp.cos(rad(a)), mp.sin(rad(b)), mp.cos(rad(b))
    A = atan2d(sa, ca * sb)
    B = atan2d(sb, cb * sa)
    cc = ca * cb
    c = atan2d(mp.sqrt(1 - cc * cc), cc)
    return [90 - A, 90 - c, 90 - B, a, b]


def exact(q):
    """The exact answer for the doubles q = (lat1, lon1, lat2, lon2): a dict of
    values, or None where the route is one of the special values."""
    lat1, lon1, lat2, lon2 = (mpf(x) for x in q)
    if abs(lat1) == 90 or abs(lat2) == 90:
        return None
    p1, p2 = point(lat1, lon1), point(lat2, lon2)
    n = cross(p1, p2)
    length = norm(n)
    if length == 0:
        return None
    n = scaled(n, 1 / length)
    e1, u1 = east_north(lat1, lon1)
    e2, u2 = east_north(lat2, lon2)
    t1, t2 = cross(n, p1), cross(n, p2)  # the directions of travel
    north1, north2 = dot(t1, u1), dot(t2, u2)
    v = {}
    v["distance"] = atan2d(length, dot(p1, p2))
    v["initial"] = atan2d(dot(t1, e1), north1) % 360
    v["final"] = atan2d(dot(t2, e2), north2) % 360
    v["route_distance"], v["route_initial"], v["route_final"] = (
        v["distance"], v["initial"], v["final"])
    # A course exactly square to the meridian at the start (the rounding of
    # 70 digits aside) has the start for the vertex of its own side's pole.
    if abs(north1) < mpf(10) ** -50 * (abs(mp.sin(rad(lat1))) + abs(mp.sin(rad(lat2)))):
        if lat1 == 0:
            return v
        s = 1 if lat1 > 0 else -1
    else:
        s = 1 if north1 > 0 else -1
    # The vertex: the pole the course heads toward, projected onto the plane.
    pole = (mpf(0), mpf(0), mpf(s))
    toward = (pole[0] - n[0] * n[2] * s, pole[1] - n[1] * n[2] * s, pole[2] - n[2] * n[2] * s)
    vertex = scaled(toward, 1 / norm(toward))
    v["vertex_lat"] = atan2d(vertex[2], mp.hypot(vertex[0], vertex[1]))
    v["vertex_lon"] = atan2d(vertex[1], vertex[0])
    v["vertex_distance"] = atan2d(dot(cross(p1, vertex), n), dot(p1, vertex))
    v["height"] = 90 - s * v["vertex_lat"]
    v["foot"] = v["vertex_distance"]
    from_b = v["distance"] - v["foot"]
    v["right_at_start"] = legs_triangle(v["height"], abs(v["foot"]))
    v["right_at_end"] = legs_triangle(v["height"], abs(from_b))
    v["triangle_c"] = v["distance"]
    v["triangle_A"] = atan2d(abs(dot(t1, e1)), s * north1)
    v["triangle_B"] = atan2d(abs(dot(t2, e2)), -s * north2)
    L = (lon2 - lon1) % 360
    v["triangle_excess"] = v["triangle_A"] + v["triangle_B"] + min(L, 360 - L) - 180
    return v


# ---- The driver's answers

def run_driver(driver, lines):
    text = "".join("%r %r %r %r\n" % q for q in lines)
    out = subprocess.run([driver], input=text, capture_output=True, text=True, check=True)
    return [parse(line) for line in out.stdout.splitlines()]


def parse(line):
    w = line.split()
    got = {"reason": int(w[0])}
    i = 1
    if got["reason"] == 0:
        got["distance"], got["initial"], got["final"] = map(float, w[1:4])
        i = 4
        if w[i] == "vertex":
            got["vertex_lat"], got["vertex_lon"], got["vertex_distance"] = map(float, w[i + 1:i + 4])
            got["on_route"] = w[i + 4] == "1"
            i += 5
        else:
            i += 1
        if w[i] == "triangle":
            t = list(map(float, w[i + 1:i + 8]))
            got["triangle_c"], got["triangle_A"], got["triangle_B"] = t[2], t[3], t[4]
            got["triangle_excess"] = t[6]
            got["triangle"] = t
            i += 8
        else:
            i += 1
        assert w[i] == "work"
        got["height"], got["foot"] = float(w[i + 1]), float(w[i + 2])
        count = int(w[i + 3])
        i += 4
        got["right"] = []
        for _ in range(count):
            got["right"].append(list(map(float, w[i:i + 5])))
            i += 5
    assert w[i] == "route"
    got["route_reason"] = int(w[i + 1])
    got["route_distance"], got["route_initial"], got["route_final"] = map(float, w[i + 2:i + 5])
    return got


def flatten(got, ref):
    """The driver's values beside the reference's, by name: pairs (got, exact)."""
    pairs = {}
    keys = ["distance", "initial", "final", "route_distance", "route_initial", "route_final",
            "vertex_lat", "vertex_distance"]
    # A vertex at a pole has no longitude; a route taken along a meridian (a
    # difference of longitude that rounds to 0 or 180) has no triangle and
    # no work.
    if not math.isnan(got.get("vertex_lon", math.nan)):
        keys.append("vertex_lon")
    if "triangle" in got:
        keys += ["height", "foot", "triangle_c", "triangle_A", "triangle_B", "triangle_excess"]
    for key in keys:
        if key in got and key in ref:
            pairs[key] = (got[key], ref[key])
    # The work's right triangles: first the one at the start unless the
    # foot lies on it (or on its antipode), then the one at the end.
    if "right" in got and "right_at_start" in ref:
        names = []
        if got["foot"] not in (0, 180, -180):
            names.append("right_at_start")
        names.append("right_at_end")
        for k, parts in enumerate(got["right"][:len(names)]):
            for j, part in enumerate(("angle_ac", "side_cc", "angle_bc", "side_a", "side_b")):
                pairs["%s.%s" % (names[k], part)] = (parts[j], ref[names[k]][j])
    return pairs


def difference(key, got, want):
    d = mpf(got) - want
    if key in CIRCULAR:
        d = d - 360 * mp.nint(d / 360)
    return d


def reference_value(ref, key):
    if "." in key:
        name, part = key.split(".")
        j = ("angle_ac", "side_cc", "angle_bc", "side_a", "side_b").index(part)
        return ref[name][j] if name in ref else None
    return ref.get(key)


def moved(q):
    """The inputs ULPS units in the last place around q: each alone, and the
    corners; those that leave the domain are left out."""
    def step(x, k):
        for _ in range(abs(k)):
            x = math.nextafter(x, math.inf if k > 0 else -math.inf)
        return x

    limits = (90, 180, 90, 180)
    out = []
    for i in range(4):
        for k in range(-ULPS, ULPS + 1):
            if k:
                m = list(q)
                m[i] = step(q[i], k)
                out.append(m)
    for corner in range(16):
        out.append([step(q[i], ULPS if corner >> i & 1 else -ULPS) for i in range(4)])
    return [m for m in out if all(abs(m[i]) <= limits[i] for i in range(4))]


def spans(q, ref):
    """For each value, the span of the moved inputs' exact answers about the
    given one's: (lowest, highest) differences."""
    lo, hi = {}, {}
    for m in moved(q):
        other = exact(m)
        if other is None:
            continue
        for key in keys_of(ref):
            want, there = reference_value(ref, key), reference_value(other, key)
            if want is None or there is None:
                continue
            d = difference(key, there, want)
            lo[key] = min(lo.get(key, d), d)
            hi[key] = max(hi.get(key, d), d)
    return lo, hi


def keys_of(ref):
    keys = [k for k in ref if not k.startswith("right_")]
    for name in ("right_at_start", "right_at_end"):
        if name in ref:
            keys += ["%s.%s" % (name, p)
                     for p in ("angle_ac", "side_cc", "angle_bc", "side_a", "side_b")]
    return keys


class family_result:
    def __init__(self, name):
        self.name = name
        self.lines = 0
        self.worst = 0.0
        self.worst_where = ""
        self.spanned = 0
        self.failures = []


def judge(q, got, ref, result, label):
    """Checks one line; records failures in result."""
    result.lines += 1
    if got["reason"] != 0 or got["route_reason"] != 0:
        result.failures.append("%s %r: no answer (reason %d, route %d)"
                               % (label, q, got["reason"], got["route_reason"]))
        return
    pairs = flatten(got, ref)
    if "triangle" in got and "right_at_start" in ref and len(got["right"]) == 0:
        result.failures.append("%s %r: the work has no right triangle" % (label, q))
    if "vertex_lat" in ref and ("vertex_lat" not in got or
                                math.isnan(got.get("vertex_lon", math.nan))):
        if 90 - abs(ref["vertex_lat"]) > TOL:
            result.failures.append("%s %r: no vertex off the poles, where the exact vertex lies "
                                   "at %s, %s" % (label, q, mp.nstr(ref["vertex_lat"], 17),
                                                  mp.nstr(ref["vertex_lon"], 17)))
    off = {key: difference(key, g, w) for key, (g, w) in pairs.items()}
    for key, d in off.items():
        if abs(d) > result.worst:
            result.worst = float(abs(d))
            result.worst_where = "%s %s %r" % (label, key, q)
    lo = hi = None
    if any(abs(d) > ROUNDING for d in off.values()):
        result.spanned += 1
        lo, hi = spans(q, ref)
        well = all(-TOL < lo.get(k, 0) and hi.get(k, 0) < TOL for k in lo)
        for key, d in off.items():
            if abs(d) <= ROUNDING:
                continue
            if well and abs(d) < TOL:
                continue
            low, high = lo.get(key, mpf(0)), hi.get(key, mpf(0))
            if low - ROUNDING <= d <= high + ROUNDING:
                continue
            result.failures.append(
                "%s %r: %s = %.17g, exact %s, off by %.3g; the moved inputs' answers span "
                "[%.3g, %.3g] about it%s"
                % (label, q, key, pairs[key][0], mp.nstr(pairs[key][1], 20), float(d),
                   float(low), float(high), " (well conditioned)" if well else ""))
    # The vertex is the work's foot: the two must agree whatever the
    # conditioning.
    if "triangle" in got and "vertex_distance" in got:
        if abs(got["vertex_distance"] - got["foot"]) > ROUNDING:
            result.failures.append("%s %r: the vertex lies %.17g along the route, the work's "
                                   "foot %.17g" % (label, q, got["vertex_distance"],
                                                   got["foot"]))
    if "on_route" in got and "vertex_distance" in ref:
        vd, dist = ref["vertex_distance"], ref["distance"]
        if abs(vd) > TOL and abs(vd - dist) > TOL:
            want = 0 <= vd <= dist
            if got["on_route"] != want:
                result.failures.append("%s %r: on_route %s, the exact vertex lies %s the route"
                                       % (label, q, got["on_route"],
                                          "on" if want else "off"))


# ---- The cases

# Each a fault once found, with the value it showed.
NAMED = [
    ("the vertex of a route a hair from the equator (it lay 2e-3 degrees along the route "
     "from the exact one, and the work's foot elsewhere again)",
     (-3.556910796536208e-10, -51.20954875975502, 4.0074695354258445e-10, 107.1633552462452)),
    ("the initial course between points 1e-7 degrees from antipodal (7 times the change that "
     "4 units in the last place make)",
     (0.06962582167000453, 175.31413268418237, -0.06962582127554852, -4.68586724246595)),
    ("a course 3.5e-15 degrees east of due north (the start was given as its vertex)",
     (10.0, 20.0, 50.0, 20.000000000000004)),
    ("a course 2.5e-16 degrees west of due north (the start was given as its vertex)",
     (10.0, -100.0, 89.0, -100.00000000000001)),
    ("near points at a low latitude (the initial course 6e-7 degrees off, beyond what 4 units "
     "in the last place make)",
     (1.592268528850017, 116.18358712757316, 1.5922684961343612, 116.1835879166516)),
    ("a start south of the equator heading exactly east (the start its vertex, but the "
     "work's foot 180 away, at the north pole's)",
     (-75.0, -180.0, 0.0, -90.0)),
    ("a start heading east, 1e-16 degrees of latitude north of it (the vertex taken at the "
     "start, on the route, for one 90 beyond the end)",
     (-81.74, -0.0, 1e-16, 90.0)),
    ("a route from a subnormal latitude to the equator (the vertex taken at the start)",
     (7e-309, -166.1, 0.0, 143.0)),
    ("a route from the equator to a subnormal latitude (the foot's distance from the end "
     "short by 1e-11 degrees, the subnormal products' lost digits)",
     (0.0, 12.0, 1e-310, -38.0)),
    ("a start 1e-8 degrees from the north pole, the vertex 180 away (the work's right "
     "triangle at the start solved from a leg a hair from 180: its angle 2e-5 degrees off)",
     (89.99999999, 133.5, -15.733333333333333, -159.0)),
]


def uniform_latitude(r):
    return math.degrees(math.asin(r.uniform(-1, 1)))


def wrap(lon):
    return lon - 360 if lon > 180 else lon + 360 if lon < -180 else lon


def family_cases(name, count, r):
    cases = []
    while len(cases) < count:
        lat1, lon1 = uniform_latitude(r), r.uniform(-180, 180)
        if name == "general":
            q = (lat1, lon1, uniform_latitude(r), r.uniform(-180, 180))
        elif name == "near points":
            d, t = 10 ** r.uniform(-10, -1), r.uniform(0, 2 * math.pi)
            lat1 = r.uniform(-20, 20)
            q = (lat1, lon1, max(-89.9, min(89.9, lat1 + d * math.cos(t))),
                 wrap(lon1 + d * math.sin(t)))
        elif name == "near the equator":
            def hair():
                return r.choice((-1, 1)) * 10 ** r.uniform(-15, -3)
            q = (hair(), lon1, hair(), r.uniform(-180, 180))
        elif name == "near antipodal":
            d, t = 10 ** r.uniform(-11, -3), r.uniform(0, 2 * math.pi)
            lat1 = r.uniform(-30, 30)
            q = (lat1, lon1, -lat1 + d * math.cos(t), wrap(lon1 + 180 + d * math.sin(t)))
        elif name == "near a pole":
            lat1 = r.choice((-1, 1)) * (90 - 10 ** r.uniform(-10, -2))
            q = (lat1, lon1, uniform_latitude(r), r.uniform(-180, 180))
            if r.random() < 0.5:
                q = (q[2], q[3], q[0], q[1])
        elif name == "near due north or south":
            lat1 = r.uniform(-80, 80)
            lat2 = r.uniform(-80, 80)
            hair = r.choice((-1, 1)) * 10 ** r.uniform(-17, -11)
            over = r.random() < 0.3  # over a pole: the opposite meridian
            q = (lat1, lon1, lat2, wrap(lon1 + (180 if over else 0) + hair))
        else:
            raise ValueError(name)
        if q[0] == q[2] or abs(q[2]) >= 90 or abs(q[3]) > 180:
            continue
        cases.append(q)
    return cases


FAMILIES = [("general", 1000), ("near points", 1000), ("near the equator", 3000),
            ("near antipodal", 400), ("near a pole", 600), ("near due north or south", 1000)]


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__)
        return 2
    driver = args[0]
    scale = float(args[args.index("--scale") + 1]) if "--scale" in args else 1.0
    failed = 0

    lines = [q for _, q in NAMED]
    answers = run_driver(driver, lines)
    for (name, q), got in zip(NAMED, answers):
        result = family_result(name)
        judge(q, got, exact(q), result, "named case")
        if result.failures:
            failed += 1
            print("FAIL %s" % name)
            for f in result.failures:
                print("  " + f)
        else:
            print("ok   %s" % name)

    seed = 20261225
    for name, count in FAMILIES:
        r = random.Random("%s %d" % (name, seed))
        cases = family_cases(name, max(1, int(count * scale)), r)
        answers = run_driver(driver, cases)
        result = family_result(name)
        for q, got in zip(cases, answers):
            ref = exact(q)
            if ref is None:
                continue
            judge(q, got, ref, result, name)
        print("%-24s %5d lines, %4d worked out with moved inputs, worst difference from the "
              "exact answer %.3g deg (%s), %d failures"
              % (name, result.lines, result.spanned, result.worst, result.worst_where,
                 len(result.failures)))
        for f in result.failures[:10]:
            print("  " + f)
        if result.failures:
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
