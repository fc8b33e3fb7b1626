"""The triangle module against a 60-digit reference (mpmath) and GeographicLib.

Run with the interpreter that has mpmath (Debian's python3-mpmath installs it
for /usr/bin/python3):  check_triangles.py DRIVER [--lines N] [--node NODE]
(--node: DRIVER is the driver built with emscripten, run by NODE).

Random triangles of every general case and every pair of circular parts, and
near-degenerate families (thin triangles near a change of the number of
triangles, lunes, AAA with tiny angles beside one near 180, the right
triangle from two angles with a tiny part, the work of triangles whose angles
at A and B round to 90), each line's given values rounded to doubles; the
reference is the exact triangle of those doubles, its ambiguous case solved
geometrically (the roots of cos a = cos b cos c + sin b sin c cos A in c), not
by the sine rule. Prints, per family, the lines checked and the worst error,
and fails when a side or angle lies more than 1e-9 degrees from the
reference (more than inputs 4 units in the last place away move it, where
they move it more), a triangle is missing or extra where no move of the
inputs by 4 units in the last place changes the exact count, or the excess of
a triangle misses its relative precision; and when one of the named lines,
each once answered wrongly, is not answered to the exact triangle. Exit
status 77 (skipped) when mpmath is missing.
"""
import math
import random
import subprocess
import sys

try:
    import mpmath
    from mpmath import mp, mpf
except ImportError:
    print("mpmath is missing: skipped")
    sys.exit(77)

mp.dps = 60
PI = mp.pi
TOL = 1e-9


def rad(x):
    return x * PI / 180


def deg(x):
    return x * 180 / PI


def s(x):
    # Exact at multiples of 90, where the 60-digit pi would leave a 1e-61.
    if x % 90 == 0:
        return mpf([0, 1, 0, -1][int(x / 90) % 4])
    return mp.sin(rad(x))


def c(x):
    if x % 90 == 0:
        return mpf([1, 0, -1, 0][int(x / 90) % 4])
    return mp.cos(rad(x))


def atan2d(y, x):
    return deg(mp.atan2(y, x))


# ---- The reference: exact triangles of given values (mpf), elements by index
# a b c A B C; each answer is (triangles, margin), margin the distance of the
# deciding quantity from its edge (None when nothing decides).

def excess_of(t):
    return t[3] + t[4] + t[5] - 180


def ref_sss(a, b, c_):
    sp = (a + b + c_) / 2
    margin = min(sp - a, sp - b, sp - c_, 180 - sp)
    if margin <= 0:
        return [], -margin
    def half(x, y, z):  # angle opposite x
        return 2 * atan2d(mp.sqrt(s(sp - y) * s(sp - z)), mp.sqrt(s(sp) * s(sp - x)))
    return [[a, b, c_, half(a, b, c_), half(b, c_, a), half(c_, a, b)]], margin


def polar(t):
    return [180 - t[3], 180 - t[4], 180 - t[5], 180 - t[0], 180 - t[1], 180 - t[2]]


def ref_aaa(A, B, C):
    ts, m = ref_sss(180 - A, 180 - B, 180 - C)
    return [polar(t) for t in ts], m


def ref_sas(b, c_, A):
    """Sides b, c and the angle A between them: (a, B, C)."""
    a = atan2d(mp.sqrt((s(b) * c(c_) - c(b) * s(c_) * c(A)) ** 2 + (s(c_) * s(A)) ** 2),
               c(b) * c(c_) + s(b) * s(c_) * c(A))
    B = atan2d(s(A) * s(b), s(c_) * c(b) - c(c_) * s(b) * c(A))
    C = atan2d(s(A) * s(c_), s(b) * c(c_) - c(b) * s(c_) * c(A))
    return a, B, C


def ref_ssa(a, b, A):
    """Sides a, b and the angle A opposite a: [(B, c, C)], margin.

    Solved geometrically, not by the sine rule: C at distance b from A on
    one side of the angle, B on the other side at distance c, so that
    cos a = cos b cos c + sin b sin c cos A = R cos(c - phi) with R cos phi =
    cos b, R sin phi = sin b cos A; the triangles are the roots c in (0, 180),
    then B and C from SAS (b, c, A). The margin is the distance in degrees of
    the deciding quantities from their edges: each root from 0 and 180, and
    the arccosine's argument from 1."""
    if a == 90 and b == 90 and A == 90:
        return [], 0  # every c = C: not determined
    x, y = c(b), s(b) * c(A)
    R = mp.sqrt(x * x + y * y)
    phi = atan2d(y, x)
    q = c(a) / R
    if abs(q) > 1:
        return [], deg(mp.acosh(abs(q)))
    delta = deg(mp.acos(q))
    roots = sorted(set([phi - delta, phi + delta]))
    margin = min(delta, 180 - delta)
    out = []
    for root in roots:
        for cc in (root - 360, root, root + 360):
            margin = min(margin, abs(cc), abs(cc - 180))
            if 0 < cc < 180:
                a2, B, CC = ref_sas(b, cc, A)
                out.append((B, cc, CC))
    return out, margin


def permute(values, perm):
    """values: dict index -> value in canonical labels; perm: canonical vertex -> actual."""
    t = [None] * 6
    for i in range(3):
        t[perm[i]] = values[i]
        t[3 + perm[i]] = values[3 + i]
    return t


def reference(given):
    """given: dict element index -> mpf. Three elements. [(triangle)], margin.
    60 digits more than the smallest given value or supplement needs."""
    if not all(0 < v < 180 for v in given.values()):
        return [], None
    smallest = min(min(v, 180 - v) for v in given.values())
    extra = max(0, int(-mp.log10(smallest))) if smallest < 1 else 0
    with mp.workdps(60 + extra):
        return reference_at(given)


def reference_at(given):
    sides = [k for k in range(3) if k in given]
    angles = [k - 3 for k in range(3, 6) if k in given]
    if len(sides) == 3:
        return ref_sss(given[0], given[1], given[2])
    if len(sides) == 0:
        return ref_aaa(given[3], given[4], given[5])
    if len(sides) == 2:
        x = angles[0]
        if x not in sides:  # SAS
            y, z = (x + 1) % 3, (x + 2) % 3
            a, B, C = ref_sas(given[y], given[z], given[3 + x])
            return [permute([a, given[y], given[z], given[3 + x], B, C], [x, y, z])], None
        y = [k for k in sides if k != x][0]
        z = 3 - x - y
        out, m = ref_ssa(given[x], given[y], given[3 + x])
        return [permute([given[x], given[y], cc, given[3 + x], B, CC], [x, y, z])
                for B, cc, CC in out], m
    x = sides[0]
    if x not in angles:  # ASA: polar SAS
        y, z = (x + 1) % 3, (x + 2) % 3
        a, B, C = ref_sas(180 - given[3 + y], 180 - given[3 + z], 180 - given[x])
        t = [180 - a, 180 - B, 180 - C]  # A, b, c
        return [permute([given[x], t[1], t[2], t[0], given[3 + y], given[3 + z]], [x, y, z])], None
    y = [k for k in angles if k != x][0]
    z = 3 - x - y
    out, m = ref_ssa(180 - given[3 + x], 180 - given[3 + y], 180 - given[x])
    return [permute([given[x], 180 - B, 180 - CC, given[3 + x], given[3 + y], 180 - cc], [x, y, z])
            for B, cc, CC in out], m


def proper(t):
    # Given values are checked to lie in (0, 180) before; a computed one of
    # 180 is 180 less something below the 60 digits.
    return all(0 < v <= 180 for v in t)


# ---- Lines and their reference answers.

NAMES = ["a", "b", "c", "A", "B", "C"]
PARTS = ["angle_ac", "side_cc", "angle_bc", "side_a", "side_b"]
PART_ELEMENT = {"angle_ac": 3, "side_cc": 2, "angle_bc": 4, "side_a": 0, "side_b": 1}


def triangle_of(a, b, C):
    """The whole exact triangle with sides a, b and the angle C between them."""
    cc, A, B = ref_sas(a, b, C)
    return [a, b, cc, A, B, C]


def general_line(t, subset):
    given = {k: float(t[k]) for k in subset}
    line = "general " + " ".join("%s=%r" % (NAMES[k], v) for k, v in given.items())
    return line, {k: mpf(v) for k, v in given.items()}


def right_line(values):
    """values: dict part -> double. The reference takes C = 90."""
    line = "right " + " ".join("%s=%r" % (p, v) for p, v in values.items())
    given = {5: mpf(90)}
    for p, v in values.items():
        e = PART_ELEMENT[p]
        given[e] = 90 - mpf(v) if p in ("angle_ac", "side_cc", "angle_bc") else mpf(v)
    return line, given


def right_parts(a, b):
    t = triangle_of(mpf(a), mpf(b), mpf(90))
    return {"angle_ac": 90 - t[3], "side_cc": 90 - t[2], "angle_bc": 90 - t[4],
            "side_a": t[0], "side_b": t[1]}


SUBSETS = []
for i in range(6):
    for j in range(i + 1, 6):
        for k in range(j + 1, 6):
            SUBSETS.append((i, j, k))

PAIRS = [(p, q) for i, p in enumerate(PARTS) for q in PARTS[i + 1:]]


def case_name(subset):
    sides = [k for k in subset if k < 3]
    angles = [k - 3 for k in subset if k >= 3]
    if len(sides) == 3:
        return "SSS"
    if not sides:
        return "AAA"
    if len(sides) == 2:
        return "SSA" if angles[0] in sides else "SAS"
    return "AAS" if sides[0] in angles else "ASA"


def families(rng, n):
    """(family, line, given) triples."""
    u = rng.uniform
    out = []
    def add_general(name, t, every=False, cases=None):
        if not proper(t) or excess_of(t) <= 0:
            return
        for sub in SUBSETS:
            if cases and case_name(sub) not in cases:
                continue
            line, given = general_line(t, sub)
            out.append(("general %s %s" % (name, case_name(sub)), line, given))
    def add_right(name, a, b, parts=None):
        parts = parts or right_parts(a, b)
        for p, q in PAIRS:
            values = {x: float(parts[x]) for x in PARTS if x in (p, q)}
            line, given = right_line(values)
            out.append(("right %s %s+%s" % (name, p, q), line, given))
    for _ in range(n):
        add_general("random", triangle_of(mpf(u(0.01, 179.99)), mpf(u(0.01, 179.99)), mpf(u(0.01, 179.99))))
        add_right("random", u(0.01, 179.99), u(0.01, 179.99))
    for _ in range(n // 4):
        e = 10 ** u(-12, -3)
        add_general("tiny", triangle_of(mpf(e * u(0.3, 1)), mpf(e * u(0.3, 1)), mpf(u(1, 179))))
        add_general("near 180", triangle_of(mpf(180 - 10 ** u(-8, -1)), mpf(u(1, 179)), mpf(180 - 10 ** u(-8, -1))))
        add_general("thin", triangle_of(mpf(u(1, 179)), mpf(u(1, 179)), mpf(180 - 10 ** u(-10, -2))))
        add_general("near 90", triangle_of(mpf(90 + rng.choice([-1, 1]) * 10 ** u(-12, -2)),
                                           mpf(u(1, 179)), mpf(90 + rng.choice([-1, 1]) * 10 ** u(-12, -2))))
        add_general("exact 90", triangle_of(mpf(90), mpf(u(1, 179)), mpf(u(1, 179))))
        add_right("legs near 0", 10 ** u(-15, -1), u(0.01, 179.99))
        add_right("legs near 180", 180 - 10 ** u(-12, -1), u(0.01, 179.99))
        add_right("legs near 90", 90 + rng.choice([-1, 1]) * 10 ** u(-14, -2), u(0.01, 179.99))
        add_right("tiny", 10 ** u(-300, -60) * u(0.5, 1), 10 ** u(-300, -60) * u(0.5, 1))
        add_right("small", 10 ** u(-14, -5), 10 ** u(-14, -5))
        add_right("exact 90", 90.0, u(0.01, 179.99))
        add_right("exact 90", u(0.01, 179.99), 90.0)
    for _ in range(n // 4):
        # A circular part of about 1e-14 given beside a random other part.
        tiny = 10 ** u(-15, -13)
        for p in ("angle_ac", "side_cc", "angle_bc"):
            for q in PARTS:
                if q == p:
                    continue
                other = u(-89, 89) if q in ("angle_ac", "side_cc", "angle_bc") else u(1, 179)
                values = {x: v for x, v in ((p, tiny), (q, other))}
                values = {x: values[x] for x in PARTS if x in values}
                line, given = right_line(values)
                out.append(("right part 1e-14 %s" % p, line, given))
    for _ in range(n // 4):
        # Thin: two sides (or, polar, two angles) within 1e-6 of 90, where
        # a - b and a + b - 180 are far below the rounding of the candidate
        # angles and decide how many triangles there are.
        def near90():
            return 90 + rng.choice([-1, 1]) * 10 ** u(-12, -6)
        x, y, z = near90(), near90(), u(1, 179)
        line = "general a=%r b=%r A=%r" % (x, y, z)
        out.append(("general thin count SSA", line, {0: mpf(x), 1: mpf(y), 3: mpf(z)}))
        line = "general A=%r C=%r c=%r" % (x, y, z)
        out.append(("general thin count AAS", line, {3: mpf(x), 5: mpf(y), 2: mpf(z)}))
        # Lunes: a side near 180 beside a tiny one, and every subset of
        # their triangle (AAA among them: two tiny angles, one near 180).
        # (The ambiguous cases and ASA of a lune still take their excess from
        # a computed angle whose relative precision is lost: not yet here.)
        add_general("lune", triangle_of(mpf(10 ** u(-10, -4)), mpf(180 - 10 ** u(-12, -5)),
                                        mpf(10 ** u(-9, -3))))
        # Three sides of a lune: two within 1e-4 of 180, nearly equal, and
        # a third a hair above their distances' difference, so that the
        # triangle is proper and its angle between the two, about the third
        # over their distance from 180 (in radians), and its excess small.
        e1 = 10 ** u(-10, -4)
        e2 = e1 * (1 + rng.choice([-1, 1]) * 10 ** u(-9, -5))
        x = abs(e1 - e2) + 10 ** u(-9, -5) * (e1 + e2 - abs(e1 - e2))
        line = "general a=%r b=%r c=%r" % (x, 180 - e1, 180 - e2)
        out.append(("general lune three sides", line, {0: mpf(x), 1: mpf(180 - e1), 2: mpf(180 - e2)}))
        # The right triangle from two angles, one circular part tiny and the
        # other near 90 either way.
        tiny = 10 ** u(-15, -9) * rng.choice([-1, 1])
        near = rng.choice([-1, 1]) * (90 - 10 ** u(-10, -1))
        for values in ({"angle_ac": near, "angle_bc": tiny}, {"angle_ac": tiny, "angle_bc": near}):
            line, given = right_line(values)
            out.append(("right two angles, a tiny part", line, given))
    out.extend(named_cases())
    # Exact 0 and 180 and beyond: no triangle.
    for v in (0.0, -0.0, 180.0, -30.0, 200.0, 1e300):
        for k in range(6):
            t = {0: 30.0, 1: 40.0, 2: 50.0, 3: 60.0, 4: 70.0, 5: 80.0}
            for sub in SUBSETS:
                if k in sub:
                    given = {x: (v if x == k else t[x]) for x in sub}
                    line = "general " + " ".join("%s=%r" % (NAMES[x], given[x]) for x in sub)
                    out.append(("general exact 0, 180, outside", line, {x: mpf(y) for x, y in given.items()}))
        for p in PARTS:
            w = v if p in ("side_a", "side_b") else 90 - v
            line, given = right_line({x: (w if x == p else 30.0) for x in PARTS if x in (p, "side_b" if p != "side_b" else "side_a")})
            out.append(("right exact 0, 180, outside", line, given))
    for a in (5e-324, 1e-320, 1e-310):
        for b in (5e-324, 1e-300, 30.0):
            line, given = right_line({"side_a": a, "side_b": b})
            out.append(("right subnormal legs", line, given))
    return out


# Lines once answered wrongly, each with what went wrong.
NAMED = [
    # A triangle refused: the rules of the ambiguous case tested on the
    # rounded candidates, whose A + B - 180 lay below their rounding.
    ("named SSA a + b below 180 by 1e-12", "general a=89.99999999906687 b=90.00000000093195 A=38.52444466466031"),
    ("named AAS two angles near 90", "general c=166.25189612447386 A=89.99999994723152 C=90.00000017374147"),
    # The excess of a lune from the vertex of its computed near-180 angle.
    ("named lune excess", "general a=2.6136515024824102e-08 c=179.99999999998823 B=6.655789050716218e-06"),
    ("named lune excess SAS", "general a=179.99999999999375 C=135.31242549621186 b=4.7e-17"),
    # AAA: the sine of A - E/2 near 180 from its rounded value.
    ("named AAA tiny and near 180", "general A=7.73123639278567e-07 B=179.99999915064416 C=1.148531719577444e-06"),
    # Two angles of a right triangle: 90 - E/2 from the rounded excess.
    ("named right two angles", "right angle_ac=-89.99999998728845 angle_bc=7.105427357601002e-14"),
    ("named right two angles as elements", "general A=179.99999998728845 B=89.99999999999993 C=90.0"),
    # Lunes of the ambiguous case, whose c and C lose their relative
    # precision in cos((A + B) / 2) unless it comes from the sine rule.
    ("named lune SSA", "general a=3.7010733769260576e-05 c=179.99996298926268 A=2.4466419453719326e-07"),
    ("named lune AAS", "general a=6.43307347560259e-05 A=2.0077681596734114e-09 C=2.007768402723514e-09"),
    # A sine of the ambiguous case a hair from 1, decided by double's
    # rounding of the sines: exactly 1 (one tangent triangle, not two),
    # above 1 by 1e-15 and by 2e-17 (none, not the tangent), below by 8e-17
    # (two, B 7e-8 degrees nearer 90 than double's square put them).
    ("named SSA tangent exactly", "general a=30 b=45 A=45"),
    ("named AAS tangent exactly", "general a=135 A=150 B=135"),
    ("named SSA sine above 1 by 1e-15", "general a=30.46800999840468 b=128.1378419105895 A=40.14157072318436"),
    ("named AAS sine above 1 by 2e-17", "general b=83.76577684921357 A=93.51759157017264 B=82.84527375346292"),
    ("named SSA sine below 1 by 8e-17", "general a=40 b=47.921485933296935 A=60"),
]


def named_cases():
    out = []
    for family, line in NAMED:
        words = line.split()
        given = {}
        if words[0] == "general":
            for w in words[1:]:
                k, v = w.split("=")
                given[NAMES.index(k)] = mpf(float(v))
            out.append((family, line, given))
        else:
            values = {}
            for w in words[1:]:
                k, v = w.split("=")
                values[k] = float(v)
            out.append((family,) + right_line(values))
    return out


def work_reference(a, b, c_):
    """Height and foot of the perpendicular from C of the exact triangle with
    sides a, b, c (mpf): A at (1, 0, 0), side c along the equator."""
    t = ref_sss(a, b, c_)[0][0]
    A = t[3]
    x, y, z = c(b), s(b) * c(A), s(b) * s(A)
    return atan2d(z, mp.sqrt(x * x + y * y)), atan2d(y, x), t


def work_check(rng, driver, n):
    """The work of SSS triangles with two sides near 90 either way and a small
    third, where the angles at A and B lie within rounding of 90: the height
    and the foot against the exact work of the triangle's own b and A, or,
    where both angles came out exactly 90, of the exact triangle of its
    sides; the pole case only at a = b = 90. Returns (lines, worst,
    failures)."""
    u = rng.uniform
    lines = [(90.01545483722731, 90.01545483722731, 2.6759564543355965e-11)]
    for _ in range(n):
        # Sides within 1e-10 to 0.1 of 90 (equal, apart, or one exactly 90)
        # and a third from 1e-14 to 1e-4: the angles at A and B round to 90
        # for many, while the foot still lies measurably off the vertex or
        # its antipode.
        e = 10 ** u(-10, -1) * rng.choice([-1, 1])
        x = 90 + e
        y = rng.choice([x, 90.0, 90 + 10 ** u(-10, -1) * rng.choice([-1, 1])])
        lines.append((x, y, 10 ** u(-14, -4)))
    text = "".join("general a=%r b=%r c=%r\n" % t for t in lines)
    solved = subprocess.run(driver, input=text, capture_output=True, text=True, check=True).stdout.splitlines()
    works, kept = [], []
    for t, answer in zip(lines, solved):
        got, _ = parse(answer)
        if len(got) != 1:
            continue
        kept.append((t, got[0]))
        works.append("work " + " ".join("%r" % v for v in got[0][:6]))
    answers = subprocess.run(driver, input="".join(w + "\n" for w in works), capture_output=True,
                             text=True, check=True).stdout.splitlines()
    worst, failures = 0.0, []
    for (t, tri), answer in zip(kept, answers):
        words = answer.split()
        height, foot, count = float(words[0]), float(words[1]), int(words[2])
        with mp.workdps(80):
            if tri[3] == 90 and tri[4] == 90:
                # Both angles rounded to 90: the exact triangle of the sides.
                h, f, exact = work_reference(mpf(t[0]), mpf(t[1]), mpf(t[2]))
            else:
                # The work of the triangle's own values, b and A.
                b, A = mpf(tri[1]), mpf(tri[3])
                x, y, z = c(b), s(b) * c(A), s(b) * s(A)
                h, f, exact = atan2d(z, mp.sqrt(x * x + y * y)), atan2d(y, x), tri
            gap = abs(float(f - foot)) % 360
            off = max(abs(float(h - height)), min(gap, 360 - gap))
        worst = max(worst, off)
        if count == 0 and height == 90 and not (t[0] == 90 and t[1] == 90):
            failures.append("work a=%r b=%r c=%r: the pole case, exactly A = %s" % (t + (mp.nstr(exact[3], 20),)))
        elif off > TOL:
            failures.append("work a=%r b=%r c=%r: height %r foot %r, exactly %s %s" % (t + (height, foot, mp.nstr(h, 17), mp.nstr(f, 17))))
    return len(kept), worst, failures


def parse(answer):
    words = answer.split()
    n = int(words[0])
    if n == 0:
        return [], answer
    nums = [float(w) for w in words[1:]]
    return [nums[7 * k:7 * k + 7] for k in range(n)], None


def distinct(refs):
    """The proper triangles of refs, those within 1e-9 in every element one."""
    uniq = []
    for t in refs:
        if proper(t) and not any(max(abs(t[k] - u[k]) for k in range(6)) <= TOL for u in uniq):
            uniq.append(t)
    return uniq


def moved_inputs(line, ulps=4):
    """The reference's given values of `line` with each typed value moved by
    -ulps and +ulps alone, then every corner of those moves (a right line's
    circular parts move, not their elements)."""
    words = line.split()
    kind = words[0]
    typed = [(w.split("=")[0], float(w.split("=")[1])) for w in words[1:]]
    def step(x, sign):
        for _ in range(ulps):
            x = math.nextafter(x, sign * math.inf)
        return x
    def given_of(values):
        if kind == "right":
            return right_line(dict(values))[1]
        return {NAMES.index(name): mpf(v) for name, v in values}
    for i in range(len(typed)):
        for sign in (1, -1):
            yield given_of([(n, step(v, sign) if j == i else v) for j, (n, v) in enumerate(typed)])
    for corner in range(1 << len(typed)):
        yield given_of([(n, step(v, 1 if corner >> j & 1 else -1)) for j, (n, v) in enumerate(typed)])


def count_changes(line, count):
    """True when some move of moved_inputs changes the exact count."""
    return any(len(distinct(reference(m)[0])) != count for m in moved_inputs(line))


def sensitivity(given, t):
    """How far the reference triangle nearest t moves when each given value
    moves by 4 units in its last place, either way; and its excess, relatively."""
    moves = {}
    e0 = excess_of(t)
    for k in list(given):
        if k == 5 and given[k] == 90 and len(given) == 3 and False:
            continue
        for sign in (1, -1):
            moved = dict(given)
            x = float(given[k])
            for _ in range(4):
                x = math.nextafter(x, sign * math.inf)
            moved[k] = mpf(x)
            refs, _ = reference(moved)
            refs = [u for u in refs if proper(u)]
            if not refs:
                continue
            u = min(refs, key=lambda u: max(abs(u[i] - t[i]) for i in range(6)))
            one = float(max(abs(u[i] - t[i]) for i in range(6)))
            one_e = float(abs((excess_of(u) - e0) / e0)) if e0 != 0 else 0.0
            moves.setdefault(k, [0.0, 0.0])
            moves[k] = [max(moves[k][0], one), max(moves[k][1], one_e)]
    # Every input may move: the moves add up, to first order.
    return sum(m[0] for m in moves.values()), sum(m[1] for m in moves.values())


def check(lines, driver):
    text = "".join(line + "\n" for _, line, _ in lines)
    answers = subprocess.run(driver, input=text, capture_output=True, text=True, check=True).stdout.splitlines()
    stats = {}
    failures = []
    for (family, line, given), answer in zip(lines, answers):
        st = stats.setdefault(family, [0, 0.0, 0.0, 0, 0])
        st[0] += 1
        refs, margin = reference(given)
        refs = [t for t in refs if proper(t)]
        # Triangles within 1e-9 in every element are one.
        uniq = []
        for t in refs:
            if not any(max(abs(t[k] - u[k]) for k in range(6)) <= TOL for u in uniq):
                uniq.append(t)
        got, reason = parse(answer)
        if len(got) != len(uniq):
            # A count may differ only where moving the given values by 4
            # units in the last place changes the exact count.
            # A named line must get the exact count.
            at_edge = not family.startswith("named") and count_changes(line, len(uniq))
            if at_edge:
                st[3] += 1
                continue
            failures.append("%s: %s: %d triangles, reference %d (%s)" % (family, line, len(got), len(uniq), answer[:120]))
            continue
        for t in uniq:
            best = min(max(abs(float(t[k] - g[k])) for k in range(6)) for g in got)
            g = min(got, key=lambda g: max(abs(float(t[k] - g[k])) for k in range(6)))
            st[1] = max(st[1], best)
            e = excess_of(t)
            rel = abs(float((g[6] - e) / e)) if e != 0 else 0.0
            if abs(e) > 1e-300:
                st[2] = max(st[2], rel)
            if family.startswith("named") and (best > TOL or rel > 1e-9):
                # Each named line is answered to the exact triangle of its
                # doubles: no allowance for its conditioning.
                failures.append("%s: %s: off by %.3g, excess by %.3g of itself" % (family, line, best, rel))
                continue
            if best > TOL or (rel > 1e-9 and abs(e) > 1e-290):
                # Ill-conditioned: allow what inputs 4 units in the last place
                # away give.
                spread, spread_e = sensitivity(given, t)
                if best > TOL + spread:
                    failures.append("%s: %s: off by %.3g (inputs 4 ulps away move it %.3g)" % (family, line, best, spread))
                elif best > TOL:
                    st[4] += 1
                # Where the sides themselves are that ill-conditioned, the
                # excess computed from them inherits their error.
                if best > TOL:
                    spread_e += best * math.pi / 180 * 4 / max(float(min(min(t[k], 180 - t[k]) for k in range(3))) * math.pi / 180, 1e-300)
                if rel > 1e-9 + spread_e and abs(e) > 1e-290:
                    failures.append("%s: %s: excess off by %.3g of itself (%.3g)" % (family, line, rel, spread_e))
    return stats, failures


def geographiclib_check(rng, driver, n):
    """SAS and ASA on the unit sphere by GeographicLib's geodesics."""
    try:
        from geographiclib.geodesic import Geodesic
    except ImportError:
        return None
    g = Geodesic(1, 0)
    m = 180 / math.pi  # metres on the unit sphere to degrees
    lines = []
    for _ in range(n):
        b, c_, A = rng.uniform(1, 179), rng.uniform(1, 179), rng.uniform(1, 179)
        lines.append(("SAS", b, c_, A))
        B, C, a = rng.uniform(1, 179), rng.uniform(1, 179), rng.uniform(1, 179)
        lines.append(("ASA", B, C, a))
    text = ""
    for kind, x, y, z in lines:
        text += ("general b=%r c=%r A=%r\n" % (x, y, z)) if kind == "SAS" else ("general B=%r C=%r a=%r\n" % (x, y, z))
    answers = subprocess.run(driver, input=text, capture_output=True, text=True, check=True).stdout.splitlines()
    worst = {"SAS": 0.0, "ASA": 0.0}
    def angle_between(u, v):
        d = abs((u - v) % 360)
        return min(d, 360 - d)
    for (kind, x, y, z), answer in zip(lines, answers):
        got, _ = parse(answer)
        if not got:
            worst[kind] = float("inf")
            continue
        t = got[0]
        if kind == "SAS":
            # A at the origin, B along the equator at c, C at b on the azimuth 90 - A.
            b, c_, A = x, y, z
            pB = g.Direct(0, 0, 90, c_ / m)
            pC = g.Direct(0, 0, 90 - A, b / m)
            bc = g.Inverse(pB["lat2"], pB["lon2"], pC["lat2"], pC["lon2"])
            ba = g.Inverse(pB["lat2"], pB["lon2"], 0, 0)
            ca = g.Inverse(pC["lat2"], pC["lon2"], 0, 0)
            want = {0: bc["s12"] * m, 4: angle_between(bc["azi1"], ba["azi1"]),
                    5: angle_between(bc["azi2"] + 180, ca["azi1"])}
        else:
            # B at the origin, C along the equator at a; A where the sides from
            # B (length c, azimuth 90 - B) and from C (length b) meet.
            B, C, a = x, y, z
            pA = g.Direct(0, 0, 90 - B, t[2] / m)
            pC = g.Direct(0, 0, 90, a / m)
            back = g.Inverse(pC["lat2"], pC["lon2"], 0, 0)
            pA2 = g.Direct(pC["lat2"], pC["lon2"], back["azi1"] + C, t[1] / m)
            gap = g.Inverse(pA["lat2"], pA["lon2"], pA2["lat2"], pA2["lon2"])["s12"] * m
            ab = g.Inverse(pA["lat2"], pA["lon2"], 0, 0)
            ac = g.Inverse(pA["lat2"], pA["lon2"], pC["lat2"], pC["lon2"])
            want = {3: angle_between(ab["azi1"], ac["azi1"])}
            worst[kind] = max(worst[kind], gap)
        for k, v in want.items():
            worst[kind] = max(worst[kind], abs(t[k] - v))
    return {k: (n, v) for k, v in worst.items()}


def main():
    driver = [sys.argv[1]]
    if "--node" in sys.argv:
        driver.insert(0, sys.argv[sys.argv.index("--node") + 1])
    n = int(sys.argv[sys.argv.index("--lines") + 1]) if "--lines" in sys.argv else 100
    rng = random.Random(14)
    lines = families(rng, n)
    stats, failures = check(lines, driver)
    print("%-44s %7s %12s %12s %6s %6s" % ("family", "lines", "worst (deg)", "excess rel", "edge", "ill"))
    for family in sorted(stats):
        k, worst, rel, edge, ill = stats[family]
        print("%-44s %7d %12.3g %12.3g %6d %6d" % (family, k, worst, rel, edge, ill))
    print("lines checked: %d" % sum(v[0] for v in stats.values()))
    k, worst, work_failures = work_check(rng, driver, n)
    print("work near the pole of side c: %d lines, worst %.3g degrees" % (k, worst))
    failures.extend(work_failures)
    geo = geographiclib_check(rng, driver, 4 * n)
    if geo is None:
        print("GeographicLib: python3-geographiclib is missing, not checked")
    else:
        for kind, (k, worst) in sorted(geo.items()):
            print("GeographicLib %s: %d lines, worst %.3g degrees" % (kind, k, worst))
            if not worst <= TOL:
                failures.append("GeographicLib %s: worst %.3g" % (kind, worst))
    for f in failures[:40]:
        print("FAIL " + f)
    if failures:
        print("%d failures" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
