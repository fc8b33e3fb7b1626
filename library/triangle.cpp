#include "spheric/triangle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <string>

#include "library/triangle_math.h"

namespace spheric {
namespace {

using namespace triangle_math;

// Element indices: sides 0..2, angles 3..5, as `element`.
constexpr int side_a = 0, side_b = 1, side_c = 2, angle_A = 3, angle_B = 4, angle_C = 5;

// A triangle in the arithmetic's own type, elements by index, and the excess.
template <class R>
struct exact_triangle {
  R e[6] = {};
  R excess = 0;
};

template <class R>
struct exact_set {
  int count = 0;
  exact_triangle<R> t[2];
  no_triangle reason;
};

no_triangle reason_of(reason_code code, std::initializer_list<reason_number> numbers = {}) {
  no_triangle r;
  r.code = code;
  for (reason_number n : numbers) r.numbers[r.count++] = n;
  return r;
}

template <class R>
exact_set<R> none_of(reason_code code, std::initializer_list<reason_number> numbers = {}) {
  exact_set<R> set;
  set.reason = reason_of(code, numbers);
  return set;
}

reason_number angle(long double x) {
  return {static_cast<double>(x), true};
}
reason_number ratio(long double x) {
  return {static_cast<double>(x), false};
}

bool is_open(reason_code code) {
  const auto in = [code](reason_code first, reason_code last) {
    return code >= first && code <= last;
  };
  return in(reason_code::ssa_open_A_b, reason_code::ssa_open_C_b) ||
         in(reason_code::aas_open_a_B, reason_code::aas_open_c_B) ||
         in(reason_code::right_open_a_A, reason_code::right_open_b_c);
}

// tan(E / 2) = t_a t_b sin C / (1 + t_a t_b cos C), t = tan(side / 2), at
// one of the three vertices.
template <class R>
R excess_of(const R (&e)[6]) {
  // A large excess is the angles' sum, exact to a few units of 180's last
  // place; the side form would take the tangent of half a side near 180.
  const R sum = sum_of<R>({e[3], e[4], e[5], R(-180)});
  if (sum > R(1e-3)) return sum;
  // The vertex whose angle and sides beside it are best known: a value
  // near 180 knows its distance from 180 only to the spacing of doubles
  // there, and the sine and tan(side/2) depend on that distance.
  auto spread = [](R x) { return x <= 90 ? R(1) : x / (180 - x); };
  int best = 0;
  R best_spread = std::numeric_limits<R>::infinity();
  for (int k = 0; k < 3; ++k) {
    const R s = spread(e[3 + k]) + spread(e[(k + 1) % 3]) + spread(e[(k + 2) % 3]);
    if (s < best_spread) {
      best_spread = s;
      best = k;
    }
  }
  // A value that rounding put a hair past 180 still counts as below it.
  const sin_cos<R> corner = sincos_degrees(e[3 + best]);
  const R t = std::fabs(tan_half(sincos_degrees(e[(best + 1) % 3])) *
                        tan_half(sincos_degrees(e[(best + 2) % 3])));
  // A side that rounding put at 180 has no finite tangent of its half: the
  // sum is then the best there is.
  if (!std::isfinite(t)) return std::fmax(sum, R(0));
  return 2 * atan2_degrees(t * std::fabs(corner.s), 1 + t * corner.c);
}

// --- The right triangle (C = 90): elements a, b, c, A, B by index 0..4 ---

template <class R>
struct right_input {
  bool has[5] = {};
  R v[5] = {};              // the element's value (90 - part for the complements)
  sin_cos<R> p[5] = {};     // its sine and cosine
  bool complement[5] = {};  // given as the circular part part[e] = 90 - v[e]
  R part[5] = {};
};

template <class R>
right_input<R> mirrored(const right_input<R>& in) {
  right_input<R> m = in;
  constexpr int swap_of[5] = {1, 0, 2, 4, 3};
  for (int k = 0; k < 5; ++k) {
    m.has[swap_of[k]] = in.has[k];
    m.v[swap_of[k]] = in.v[k];
    m.p[swap_of[k]] = in.p[k];
    m.complement[swap_of[k]] = in.complement[k];
    m.part[swap_of[k]] = in.part[k];
  }
  return m;
}

reason_code mirrored(reason_code code) {
  using enum reason_code;
  switch (code) {
    case a_outside:
      return b_outside;
    case b_outside:
      return a_outside;
    case A_outside:
      return B_outside;
    case B_outside:
      return A_outside;
    case right_sine_a:
      return right_sine_b;
    case right_sides_a:
      return right_sides_b;
    case right_ninety_a:
      return right_ninety_b;
    case right_cosine_a:
      return right_cosine_b;
    case right_pole_A:
      return right_pole_B;
    case right_open_a_A:
      return right_open_b_B;
    case right_open_c_A:
      return right_open_c_B;
    case right_open_a_c:
      return right_open_b_c;
    default:
      return code;
  }
}

template <class R>
exact_set<R> mirrored(exact_set<R> set) {
  for (int k = 0; k < set.count; ++k) {
    exact_triangle<R>& t = set.t[k];
    std::swap(t.e[side_a], t.e[side_b]);
    std::swap(t.e[angle_A], t.e[angle_B]);
  }
  set.reason.code = mirrored(set.reason.code);
  return set;
}

// The triangle from the sines and cosines of its legs (normalized), the
// given elements keeping their given values.
template <class R>
exact_triangle<R> right_from_legs(sin_cos<R> a, sin_cos<R> b, const right_input<R>& in) {
  exact_triangle<R> t;
  t.e[side_a] = in.has[side_a] ? in.v[side_a] : atan2_degrees(a);
  t.e[side_b] = in.has[side_b] ? in.v[side_b] : atan2_degrees(b);
  // cos c = cos a cos b; sin c = |(sin a, cos a sin b)|.
  t.e[side_c] = in.has[side_c] ? in.v[side_c] : atan2_degrees(length(a.s, a.c * b.s), a.c * b.c);
  // tan A = tan a / sin b, tan B = tan b / sin a: the sines are positive.
  t.e[angle_A] = in.has[angle_A] ? in.v[angle_A] : atan2_degrees(a.s, a.c * b.s);
  t.e[angle_B] = in.has[angle_B] ? in.v[angle_B] : atan2_degrees(b.s, b.c * a.s);
  t.e[angle_C] = 90;
  // tan(E / 2) = tan(a / 2) tan(b / 2) when C is a right angle.
  t.excess = 2 * atan2_degrees(tan_half(a) * tan_half(b), R(1));
  return t;
}

template <class R>
exact_set<R> one_right(sin_cos<R> a, sin_cos<R> b, const right_input<R>& in) {
  exact_set<R> set;
  set.count = 1;
  set.t[0] = right_from_legs(a, b, in);
  return set;
}

// (|x| - |y|)(|x| + |y|) or the same of the complementary pair: x^2 - y^2 =
// v^2 - u^2 when x^2 + u^2 = y^2 + v^2 = 1; the pair of smaller numbers
// cancels less.
template <class R>
struct difference {
  R value;
  R scale;  // the size of its terms: a value within rounding of 0 is below
            // a few units in the last place of this
};

template <class R>
difference<R> difference_of_squares(R x, R y, R v, R u) {
  x = std::fabs(x), y = std::fabs(y), u = std::fabs(u), v = std::fabs(v);
  if (x + y <= u + v) return {(x - y) * (x + y), (x + y) * (x + y)};
  return {(v - u) * (v + u), (v + u) * (v + u)};
}

// The cases for a, written for the leg a; b's mirror them.
template <class R>
exact_set<R> right_a_A(const right_input<R>& in) {
  const sin_cos<R> a = in.p[side_a], A = in.p[angle_A];
  if (a.c == 0 && A.c == 0) return none_of<R>(reason_code::right_open_a_A);
  if (a.c == 0 || A.c == 0) {
    return none_of<R>(reason_code::right_ninety_a, {angle(in.v[side_a]), angle(in.v[angle_A])});
  }
  if ((a.c < 0) != (A.c < 0)) {
    return none_of<R>(reason_code::right_sides_a, {angle(in.v[side_a]), angle(in.v[angle_A])});
  }
  // sin b = tan a / tan A; cos^2 b (cos a sin A)^2 = cos^2 a - cos^2 A.
  const difference<R> squares = difference_of_squares(a.c, A.c, A.s, a.s);
  R n = squares.value;
  // A sine above 1 by no more than the rounding of its terms is 1: the
  // other leg is a right angle.
  if (n < 0 && -n <= 8 * std::numeric_limits<R>::epsilon() * squares.scale) n = 0;
  if (n < 0) {
    return none_of<R>(reason_code::right_sine_a, {ratio((a.s * A.c) / (a.c * A.s))});
  }
  const R y = a.s * std::fabs(A.c);
  const R root = std::sqrt(n);
  exact_set<R> set = one_right(a, normalized<R>({y, root}), in);
  if (root > 0) {
    set.t[1] = right_from_legs(a, normalized<R>({y, -root}), in);
    set.count = 2;
  }
  return set;
}

template <class R>
exact_set<R> right_a_B(const right_input<R>& in) {
  const sin_cos<R> a = in.p[side_a], B = in.p[angle_B];
  // tan b = sin a tan B.
  return one_right(a, normalized<R>({a.s * B.s, B.c}), in);
}

template <class R>
exact_set<R> right_c_A(const right_input<R>& in) {
  const sin_cos<R> c = in.p[side_c], A = in.p[angle_A];
  if (A.c == 0) {
    if (c.c == 0) return none_of<R>(reason_code::right_open_c_A);
    return none_of<R>(reason_code::right_pole_A, {angle(in.v[side_c])});
  }
  // tan b = tan c cos A, then tan a = sin b tan A.
  const sin_cos<R> b = normalized<R>({c.s * std::fabs(A.c), std::signbit(A.c) ? -c.c : c.c});
  const sin_cos<R> a = normalized<R>({b.s * A.s, A.c});
  return one_right(a, b, in);
}

template <class R>
exact_set<R> right_a_c(const right_input<R>& in) {
  const sin_cos<R> a = in.p[side_a], c = in.p[side_c];
  if (a.c == 0 && c.c == 0) return none_of<R>(reason_code::right_open_a_c);
  // cos b = cos c / cos a; sin^2 b cos^2 a = cos^2 a - cos^2 c.
  const R n = difference_of_squares(a.c, c.c, c.s, a.s).value;
  if (n <= 0) {
    return none_of<R>(reason_code::right_cosine_a, {ratio(std::fabs(c.c)), ratio(std::fabs(a.c))});
  }
  return one_right(a, normalized<R>({std::sqrt(n), std::signbit(a.c) ? -c.c : c.c}), in);
}

template <class R>
exact_set<R> right_A_B(const right_input<R>& in) {
  const sin_cos<R> A = in.p[angle_A], B = in.p[angle_B];
  // The three angles A, B, 90: E = A + B - 90, and A - E/2, B - E/2 from the
  // values as given (90 - angle_ac, ...), each sum exact to its last digit,
  // so that a small triangle keeps its size.
  R excess, eA, eB;
  if (in.complement[angle_A] && in.complement[angle_B]) {
    excess = sum_of<R>({R(90), -in.part[angle_A], -in.part[angle_B]});
    eA = sum_of<R>({R(90), -in.part[angle_A], in.part[angle_B]}) / 2;
    eB = sum_of<R>({R(90), in.part[angle_A], -in.part[angle_B]}) / 2;
  } else {
    excess = sum_of<R>({in.v[angle_A], in.v[angle_B], R(-90)});
    eA = sum_of<R>({R(90), in.v[angle_A], -in.v[angle_B]}) / 2;
    eB = sum_of<R>({R(90), in.v[angle_B], -in.v[angle_A]}) / 2;
  }
  if (excess <= 0 || eA <= 0 || eB <= 0) {
    return none_of<R>(reason_code::right_angles, {ratio(A.c * A.c + B.c * B.c)});
  }
  // tan(a/2) = sqrt(sin(E/2) sin(A - E/2) / (sin(B - E/2) sin(90 - E/2))).
  const sin_cos<R> half = sincos_degrees(excess / 2);
  const R sa = sincos_degrees(eA).s, sb = sincos_degrees(eB).s;
  const R a = 2 * atan2_degrees(std::sqrt(half.s * sa), std::sqrt(sb * half.c));
  const R b = 2 * atan2_degrees(std::sqrt(half.s * sb), std::sqrt(sa * half.c));
  exact_set<R> set = one_right(sincos_degrees(a), sincos_degrees(b), in);
  set.t[0].e[side_a] = a;
  set.t[0].e[side_b] = b;
  set.t[0].excess = excess;
  return set;
}

// Which pair, in the order of preference: the first the input holds.
constexpr int right_pairs[10][2] = {
    {side_a, side_b},  {angle_A, angle_B}, {side_a, angle_B}, {side_b, angle_A}, {side_c, angle_A},
    {side_c, angle_B}, {side_a, side_c},   {side_b, side_c},  {side_a, angle_A}, {side_b, angle_B}};

// The triangles of exactly the pair `k` of right_pairs.
template <class R>
exact_set<R> solve_right_pair(const right_input<R>& in, int k) {
  switch (k) {
    case 0:
      return one_right(in.p[side_a], in.p[side_b], in);
    case 1:
      return right_A_B(in);
    case 2:
      return right_a_B(in);
    case 3:
      return mirrored(right_a_B(mirrored(in)));
    case 4:
      return right_c_A(in);
    case 5:
      return mirrored(right_c_A(mirrored(in)));
    case 6:
      return right_a_c(in);
    case 7:
      return mirrored(right_a_c(mirrored(in)));
    case 8:
      return right_a_A(in);
    default:
      return mirrored(right_a_A(mirrored(in)));
  }
}

// The input restricted to the pair k.
template <class R>
right_input<R> only_pair(const right_input<R>& in, int k) {
  right_input<R> out = in;
  for (int e = 0; e < 5; ++e) out.has[e] = e == right_pairs[k][0] || e == right_pairs[k][1];
  return out;
}

bool holds(const bool (&has)[5], int k) {
  return has[right_pairs[k][0]] && has[right_pairs[k][1]];
}

// --- The general triangle ---

// Two sides and the angle between them, canonical b, c, A; or, through the
// polar triangle, two angles and the side between them. d = (b - c) / 2,
// m = (b + c) / 2. Gives the sines and cosines (unnormalized) of B and C
// and of a / 2.
template <class R>
struct sas_result {
  sin_cos<R> B, C, half_a;
};

template <class R>
sas_result<R> sas_core(const part_values<R>& b, const part_values<R>& c, const part_values<R>& A,
                       sin_cos<R> d, sin_cos<R> m) {
  const R sb = b.full.s, sc = c.full.s;
  const R sh2 = A.half.s * A.half.s, ch2 = A.half.c * A.half.c;
  // sin a cos B = sin c cos b - cos c sin b cos A, written with the half of
  // A that keeps its terms apart: sin(c - b) + 2 cos c sin b sin^2(A/2) or
  // sin(b + c) - 2 cos c sin b cos^2(A/2); sin a sin B = sin A sin b.
  const bool acute = A.half.s <= A.half.c;
  const R xB =
      acute ? -2 * d.s * d.c + 2 * c.full.c * sb * sh2 : 2 * m.s * m.c - 2 * c.full.c * sb * ch2;
  const R xC =
      acute ? 2 * d.s * d.c + 2 * b.full.c * sc * sh2 : 2 * m.s * m.c - 2 * b.full.c * sc * ch2;
  // sin^2(a/2) = sin^2 d + sin b sin c sin^2(A/2), cos^2(a/2) = cos^2 m +
  // sin b sin c cos^2(A/2): sums of terms that are never negative.
  const R h = std::sqrt(d.s * d.s + sb * sc * sh2);
  const R k = std::sqrt(m.c * m.c + sb * sc * ch2);
  return {{A.full.s * sb, xB}, {A.full.s * sc, xC}, {h, k}};
}

// Two sides and an angle opposite one, canonical a, b, A (unknown B, c, C);
// through the polar triangle, two angles and a side opposite one.
// d = (a - b) / 2, m = (a + b) / 2.
template <class R>
struct ssa_candidate {
  sin_cos<R> B;       // normalized
  sin_cos<R> half_c;  // unnormalized, both parts positive
  sin_cos<R> half_C;
};

template <class R>
struct ssa_result {
  int count = 0;
  ssa_candidate<R> t[2];
  enum { found, open, sine, rule } status = found;
  R sine_value = 0;    // sin B, when above 1
  R rejected[2] = {};  // the candidates for B, when both break a rule
};

// A candidate B of the ambiguous case, kept when it keeps both rules, with
// the half side and half angle that Napier's analogies give for it.
template <class R>
bool ssa_kept_candidate(const part_values<R>& A, sin_cos<R> d, sin_cos<R> m, sin_cos<R> B,
                        ssa_candidate<R>& kept) {
  const sin_cos<R> hB = d.s == 0 ? A.half : m.c == 0 ? sin_cos<R>{A.half.c, A.half.s} : half_of(B);
  const R sinP = A.half.s * hB.c + A.half.c * hB.s;  // (A + B) / 2
  const R cosP = A.half.c * hB.c - A.half.s * hB.s;
  const R sinQ = d.s == 0 ? R(0) : A.half.s * hB.c - A.half.c * hB.s;  // (A - B) / 2
  const R cosQ = A.half.c * hB.c + A.half.s * hB.s;
  // The larger side opposite the larger angle; a + b and A + B on the same
  // side of 180.
  const bool larger = d.s == 0 || d.s * sinQ > 0;
  const bool same_side = m.c == 0 ? true : m.c * cosP > 0;
  if (!larger || !same_side) return false;
  // Napier's analogies, each in the form whose factors lie farther from 0.
  sin_cos<R> hC{cosP * d.c, m.c * sinP};  // tan(C/2) = cos d cos P / (cos m sin P)
  const sin_cos<R> hC2{d.s * cosQ, m.s * sinQ};
  if (hC2.s * hC2.s + hC2.c * hC2.c > hC.s * hC.s + hC.c * hC.c) hC = hC2;
  sin_cos<R> hc{m.s * cosP, m.c * cosQ};  // tan(c/2) = tan m cos P / cos Q
  const sin_cos<R> hc2{d.s * sinP, d.c * sinQ};
  if (hc2.s * hc2.s + hc2.c * hc2.c > hc.s * hc.s + hc.c * hc.c) hc = hc2;
  hC = {std::fabs(hC.s), std::fabs(hC.c)};
  hc = {std::fabs(hc.s), std::fabs(hc.c)};
  if (hC.s == 0 || hc.s == 0) return false;
  kept = {B, hc, hC};
  return true;
}

template <class R>
ssa_result<R> ssa_core(const part_values<R>& a, const part_values<R>& b, const part_values<R>& A,
                       sin_cos<R> d, sin_cos<R> m) {
  ssa_result<R> result;
  if (a.full.c == 0 && b.full.c == 0 && A.full.c == 0) {
    result.status = ssa_result<R>::open;
    return result;
  }
  // sin B = sin b sin A / sin a; cos^2 B sin^2 a = sin^2 a - sin^2 b sin^2 A
  // = sin(a - b) sin(a + b) + (sin b cos A)^2.
  // Of the two forms, the one of smaller terms: its rounding is the smaller.
  const R cross = 4 * d.s * d.c * m.s * m.c, square = (b.full.s * A.full.c) * (b.full.s * A.full.c);
  const R y = b.full.s * A.full.s;
  const bool apart = std::fabs(cross) + square <= a.full.s * a.full.s + y * y;
  R n = apart ? cross + square : (a.full.s - y) * (a.full.s + y);
  const R scale = apart ? std::fabs(cross) + square : a.full.s * a.full.s + y * y;
  // Above 1 by no more than the rounding of its terms, the sine is 1.
  if (n < 0 && -n <= 8 * std::numeric_limits<R>::epsilon() * scale) n = 0;
  if (n < 0) {
    result.status = ssa_result<R>::sine;
    result.sine_value = b.full.s * A.full.s / a.full.s;
    return result;
  }
  const R root = std::sqrt(n);
  sin_cos<R> candidates[2] = {normalized<R>({y, root}), normalized<R>({y, -root})};
  int tried = root > 0 ? 2 : 1;
  // Equal sides need equal angles, and a + b = 180 needs A + B = 180: take
  // those values exactly rather than the rounded candidates.
  if (d.s == 0 && m.c == 0) {
    tried = 0;  // a = b = 90 with A not 90: no B is both A and 180 - A
  } else if (d.s == 0) {
    candidates[0] = A.full;
    tried = 1;
  } else if (m.c == 0) {
    candidates[0] = {A.full.s, -A.full.c};
    tried = 1;
  }
  for (int k = 0; k < tried; ++k) {
    ssa_candidate<R> kept;
    if (ssa_kept_candidate(A, d, m, candidates[k], kept)) result.t[result.count++] = kept;
  }
  if (result.count == 0) {
    result.status = ssa_result<R>::rule;
    result.rejected[0] = atan2_degrees(candidates[0]);
    result.rejected[1] = atan2_degrees(candidates[root > 0 ? 1 : 0]);
  }
  return result;
}

// A vertex permutation: canonical vertex i is the input's vertex v[i].
struct labels {
  int v[3];
};

template <class R>
exact_triangle<R> relabel(const R (&canonical)[6], labels l) {
  exact_triangle<R> t;
  for (int i = 0; i < 3; ++i) {
    t.e[l.v[i]] = canonical[i];
    t.e[3 + l.v[i]] = canonical[3 + i];
  }
  return t;
}

template <class R>
struct general_input {
  bool has[6] = {};
  R v[6] = {};
};

template <class R>
void finish(exact_triangle<R>& t, const general_input<R>& in) {
  for (int k = 0; k < 6; ++k) {
    if (in.has[k]) t.e[k] = in.v[k];
  }
}

template <class R>
exact_set<R> solve_sss(const general_input<R>& in) {
  const R a = in.v[0], b = in.v[1], c = in.v[2];
  const R r[3] = {sum_of<R>({b, c, -a}), sum_of<R>({a, c, -b}), sum_of<R>({a, b, -c})};
  for (int k = 0; k < 3; ++k) {
    if (r[k] <= 0) {
      return none_of<R>(offset(reason_code::a_too_long, k),
                        {angle(in.v[k]), angle(sum_of<R>({in.v[(k + 1) % 3], in.v[(k + 2) % 3]}))});
    }
  }
  const R perimeter = sum_of<R>({a, b, c});
  if (perimeter >= 360) return none_of<R>(reason_code::perimeter, {angle(perimeter)});
  // tan(A/2) = sqrt(sin(s - b) sin(s - c) / (sin s sin(s - a))).
  const R ss = sincos_degrees(perimeter / 2).s;
  R sr[3];
  for (int k = 0; k < 3; ++k) sr[k] = sincos_degrees(r[k] / 2).s;
  exact_set<R> set;
  set.count = 1;
  exact_triangle<R>& t = set.t[0];
  for (int k = 0; k < 3; ++k) {
    t.e[3 + k] =
        2 * atan2_degrees(std::sqrt(sr[(k + 1) % 3] * sr[(k + 2) % 3]), std::sqrt(ss * sr[k]));
    t.e[k] = in.v[k];
  }
  t.excess = excess_of(t.e);
  return set;
}

template <class R>
exact_set<R> solve_aaa(const general_input<R>& in) {
  const R A = in.v[3], B = in.v[4], C = in.v[5];
  const R excess = sum_of<R>({A, B, C, R(-180)});
  if (excess <= 0) return none_of<R>(reason_code::angle_sum, {angle(sum_of<R>({A, B, C}))});
  // A - E/2 = (180 + A - B - C) / 2 and the others.
  const R r[3] = {sum_of<R>({R(180), A, -B, -C}) / 2, sum_of<R>({R(180), B, -A, -C}) / 2,
                  sum_of<R>({R(180), C, -A, -B}) / 2};
  for (int k = 0; k < 3; ++k) {
    if (r[k] <= 0) {
      return none_of<R>(offset(reason_code::A_too_small, k),
                        {angle(sum_of<R>({in.v[3 + (k + 1) % 3], in.v[3 + (k + 2) % 3]})),
                         angle(sum_of<R>({R(180), in.v[3 + k]}))});
    }
  }
  // tan(a/2) = sqrt(sin(E/2) sin(A - E/2) / (sin(B - E/2) sin(C - E/2))).
  const R se = sincos_degrees(excess / 2).s;
  R sr[3];
  for (int k = 0; k < 3; ++k) sr[k] = sincos_degrees(r[k]).s;
  exact_set<R> set;
  set.count = 1;
  exact_triangle<R>& t = set.t[0];
  for (int k = 0; k < 3; ++k) {
    t.e[k] = 2 * atan2_degrees(std::sqrt(se * sr[k]), std::sqrt(sr[(k + 1) % 3] * sr[(k + 2) % 3]));
    t.e[3 + k] = in.v[3 + k];
  }
  t.excess = excess;
  return set;
}

// SAS with the angle at vertex x (given with the two sides beside it), or
// ASA with the side opposite vertex x (given with the two angles beside it).
template <class R>
exact_set<R> solve_sas(const general_input<R>& in, int x, bool polar_case) {
  const labels l{{x, (x + 1) % 3, (x + 2) % 3}};
  const int y = l.v[1], z = l.v[2];
  exact_set<R> set;
  set.count = 1;
  R e[6] = {};
  if (!polar_case) {
    const part_values<R> b = full_part_of(in.v[y]), c = full_part_of(in.v[z]);
    const part_values<R> A = part_of(in.v[3 + x]);
    const sin_cos<R> d = sincos_half_sum(in.v[y], -in.v[z]);
    const sin_cos<R> m = sincos_half_sum(in.v[y], in.v[z]);
    const sas_result<R> r = sas_core(b, c, A, d, m);
    e[0] = 2 * atan2_degrees(r.half_a);
    e[4] = atan2_degrees(r.B);
    e[5] = atan2_degrees(r.C);
  } else {
    // The polar triangle has sides 180 - B, 180 - C and the angle 180 - a
    // between them.
    const part_values<R> b = polar(full_part_of(in.v[3 + y]));
    const part_values<R> c = polar(full_part_of(in.v[3 + z]));
    const part_values<R> A = polar(part_of(in.v[x]));
    const sin_cos<R> d = sincos_half_sum(in.v[3 + z], -in.v[3 + y]);
    const sin_cos<R> sum = sincos_half_sum(in.v[3 + y], in.v[3 + z]);
    const sas_result<R> r = sas_core(b, c, A, d, {sum.s, -sum.c});
    e[3] = 2 * atan2_degrees(r.half_a.c, r.half_a.s);
    e[1] = atan2_degrees(r.B.s, -r.B.c);
    e[2] = atan2_degrees(r.C.s, -r.C.c);
  }
  set.t[0] = relabel(e, l);
  finish(set.t[0], in);
  set.t[0].excess = excess_of(set.t[0].e);
  return set;
}

// SSA: the angle at vertex x with its side and the side of vertex y; or AAS
// (polar_case): the side of x with its angle and the angle at y.
template <class R>
exact_set<R> solve_ssa(const general_input<R>& in, int x, int y, bool polar_case) {
  const labels l{{x, y, 3 - x - y}};
  const int index = ambiguous_index(x, y);
  ssa_result<R> r;
  if (!polar_case) {
    const part_values<R> a = full_part_of(in.v[x]), b = full_part_of(in.v[y]);
    const part_values<R> A = part_of(in.v[3 + x]);
    r = ssa_core(a, b, A, sincos_half_sum(in.v[x], -in.v[y]), sincos_half_sum(in.v[x], in.v[y]));
  } else {
    const part_values<R> a = polar(full_part_of(in.v[3 + x]));
    const part_values<R> b = polar(full_part_of(in.v[3 + y]));
    const part_values<R> A = polar(part_of(in.v[x]));
    const sin_cos<R> sum = sincos_half_sum(in.v[3 + x], in.v[3 + y]);
    r = ssa_core(a, b, A, sincos_half_sum(in.v[3 + y], -in.v[3 + x]), {sum.s, -sum.c});
  }
  using enum reason_code;
  switch (r.status) {
    case ssa_result<R>::open:
      return none_of<R>(offset(polar_case ? aas_open_a_B : ssa_open_A_b, index));
    case ssa_result<R>::sine:
      return none_of<R>(offset(polar_case ? aas_sine_a_B : ssa_sine_A_b, index),
                        {ratio(r.sine_value)});
    case ssa_result<R>::rule:
      if (polar_case) {
        return none_of<R>(offset(aas_rule_a_B, index),
                          {angle(180 - r.rejected[0]), angle(180 - r.rejected[1])});
      }
      return none_of<R>(offset(ssa_rule_A_b, index), {angle(r.rejected[0]), angle(r.rejected[1])});
    case ssa_result<R>::found:
      break;
  }
  exact_set<R> set;
  for (int k = 0; k < r.count; ++k) {
    const ssa_candidate<R>& t = r.t[k];
    R e[6] = {};
    if (!polar_case) {
      e[4] = atan2_degrees(t.B);
      e[2] = 2 * atan2_degrees(t.half_c);
      e[5] = 2 * atan2_degrees(t.half_C);
    } else {
      e[1] = atan2_degrees(t.B.s, -t.B.c);
      e[5] = 2 * atan2_degrees(t.half_c.c, t.half_c.s);
      e[2] = 2 * atan2_degrees(t.half_C.c, t.half_C.s);
    }
    set.t[set.count] = relabel(e, l);
    finish(set.t[set.count], in);
    set.t[set.count].excess = excess_of(set.t[set.count].e);
    ++set.count;
  }
  return set;
}

template <class R>
exact_set<R> solve_right_general(const general_input<R>& in) {
  right_input<R> r;
  for (int k = 0; k < 5; ++k) {
    if (!in.has[k]) continue;
    r.has[k] = true;
    r.v[k] = in.v[k];
    r.p[k] = sincos_degrees(in.v[k]);
  }
  for (int k = 0; k < 10; ++k) {
    if (holds(r.has, k)) return solve_right_pair(r, k);
  }
  return none_of<R>(reason_code::too_few);
}

// The cases of three elements, ranked for over-determined input.
enum class general_case { sas, asa, sss, aaa, aas, ssa };

general_case case_of(const bool (&has)[6]) {
  const int sides = has[0] + has[1] + has[2];
  if (sides == 3) return general_case::sss;
  if (sides == 0) return general_case::aaa;
  if (sides == 2) {
    for (int x = 0; x < 3; ++x) {
      if (has[3 + x]) return has[x] ? general_case::ssa : general_case::sas;
    }
  }
  for (int x = 0; x < 3; ++x) {
    if (has[x]) return has[3 + x] ? general_case::aas : general_case::asa;
  }
  return general_case::aaa;
}

// The triangles of exactly three given elements.
template <class R>
exact_set<R> solve_three(const general_input<R>& in) {
  if (in.has[angle_C] && in.v[angle_C] == 90) return solve_right_general(in);
  switch (case_of(in.has)) {
    case general_case::sss:
      return solve_sss(in);
    case general_case::aaa:
      return solve_aaa(in);
    case general_case::sas:
      for (int x = 0; x < 3; ++x) {
        if (in.has[3 + x]) return solve_sas(in, x, false);
      }
      break;
    case general_case::asa:
      for (int x = 0; x < 3; ++x) {
        if (in.has[x]) return solve_sas(in, x, true);
      }
      break;
    case general_case::ssa:
      for (int x = 0; x < 3; ++x) {
        if (in.has[3 + x]) {
          for (int y = 0; y < 3; ++y) {
            if (y != x && in.has[y]) return solve_ssa(in, x, y, false);
          }
        }
      }
      break;
    case general_case::aas:
      for (int x = 0; x < 3; ++x) {
        if (in.has[x]) {
          for (int y = 0; y < 3; ++y) {
            if (y != x && in.has[3 + y]) return solve_ssa(in, x, y, true);
          }
        }
      }
      break;
  }
  return none_of<R>(reason_code::too_few);
}

// --- From the arithmetic's type to double ---

bool is_proper(double x) {
  return x > 0 && x < 180;
}

// The triangles in double; a value whose exact value is positive but below
// the smallest double gives that reason; 180 - x below the spacing of doubles
// there rounds to the double below 180.
template <class R>
triangle_set to_double(const exact_set<R>& exact) {
  triangle_set set;
  set.reason = exact.reason;
  for (int k = 0; k < exact.count; ++k) {
    double e[6] = {};
    bool proper = true;
    for (int i = 0; i < 6; ++i) {
      e[i] = static_cast<double>(exact.t[k].e[i]);
      // The formulas give values in (0, 180): one of 0 lies below the
      // smallest double, one of 180 within rounding of it.
      if (e[i] <= 0) {
        set.count = 0;
        set.reason = reason_of(offset(reason_code::a_underflow, i));
        return set;
      }
      if (e[i] >= 180) e[i] = std::nextafter(180.0, 0.0);
      proper = proper && is_proper(e[i]);
    }
    if (!proper) continue;
    triangle& t = set.triangles[set.count];
    // The excess lies in (0, 360); beyond by rounding, at its edge.
    const double excess = std::fmin(std::fmax(static_cast<double>(exact.t[k].excess), 0.0),
                                    std::nextafter(360.0, 0.0));
    t = {e[0], e[1], e[2], e[3], e[4], e[5], excess};
    ++set.count;
  }
  if (exact.count > 0 && set.count == 0) set.reason = reason_of(reason_code::disagree);
  return set;
}

// Below this, a given value's products could leave the range of double.
constexpr double tiny = 1e-30;

bool has_tiny_result(const triangle_set& set) {
  for (int k = 0; k < set.count; ++k) {
    const triangle& t = set.triangles[k];
    for (double x : {t.a, t.b, t.c, t.A, t.B, t.C}) {
      if (x < 1e-280) return true;
    }
  }
  return false;
}

double element_of(const triangle& t, int k) {
  switch (k) {
    case 0:
      return t.a;
    case 1:
      return t.b;
    case 2:
      return t.c;
    case 3:
      return t.A;
    case 4:
      return t.B;
    default:
      return t.C;
  }
}

bool same_triangle(const triangle& x, const triangle& y) {
  for (int k = 0; k < 6; ++k) {
    if (!(std::fabs(element_of(x, k) - element_of(y, k)) <= 1e-9)) return false;
  }
  return true;
}

void merge_equal(triangle_set& set) {
  if (set.count == 2 && same_triangle(set.triangles[0], set.triangles[1])) set.count = 1;
}

// The triangles that `solve_in` gives in double, unless `wide` (a given
// value too small for double's arithmetic) or the double answer falls below
// the smallest double; then in long double. Equal triangles merged.
template <class Solve>
triangle_set solve_double_or_wide(bool wide, Solve solve_in) {
  triangle_set set;
  if (!wide) {
    set = solve_in(0.0);
    if (has_tiny_result(set) || (set.count == 0 && set.reason.code >= reason_code::a_underflow &&
                                 set.reason.code <= reason_code::C_underflow)) {
      wide = true;
    }
  }
  if (wide) set = solve_in(0.0L);
  merge_equal(set);
  return set;
}

// The general triangles of exactly the given elements (three).
triangle_set solve_general_three(const bool (&has)[6], const double (&v)[6]) {
  auto in_type = [&](auto zero) {
    using R = decltype(zero);
    general_input<R> in;
    for (int k = 0; k < 6; ++k) {
      in.has[k] = has[k];
      in.v[k] = has[k] ? static_cast<R>(v[k]) : R(0);
    }
    return to_double(solve_three(in));
  };
  bool wide = false;
  for (int k = 0; k < 6; ++k) wide = wide || (has[k] && v[k] != 0 && std::fabs(v[k]) < tiny);
  return solve_double_or_wide(wide, in_type);
}

// The right triangles of exactly the pair k of the given parts.
triangle_set solve_right_exact(const bool (&has)[5], const double (&value)[5],
                               const double (&circular)[5], int k) {
  auto in_type = [&](auto zero) {
    using R = decltype(zero);
    right_input<R> in;
    for (int e = 0; e < 5; ++e) {
      in.has[e] = has[e];
      if (!has[e]) continue;
      in.v[e] = static_cast<R>(value[e]);
      const sin_cos<R> p = sincos_degrees(static_cast<R>(circular[e]));
      // A complement's sine is its element's cosine.
      in.complement[e] = e == side_c || e == angle_A || e == angle_B;
      in.part[e] = static_cast<R>(circular[e]);
      in.p[e] = in.complement[e] ? sin_cos<R>{p.c, p.s} : p;
    }
    return to_double(solve_right_pair(only_pair(in, k), k));
  };
  bool wide = false;
  for (int e = 0; e < 5; ++e) {
    wide = wide || (has[e] && circular[e] != 0 && std::fabs(circular[e]) < tiny);
  }
  return solve_double_or_wide(wide, in_type);
}

// The element of a circular part, and whether the part is its complement.
int element_of(circular_part p) {
  switch (p) {
    case circular_part::angle_ac:
      return angle_A;
    case circular_part::side_cc:
      return side_c;
    case circular_part::angle_bc:
      return angle_B;
    case circular_part::side_a:
      return side_a;
    case circular_part::side_b:
      break;
  }
  return side_b;
}

bool is_complement(circular_part p) {
  return p == circular_part::angle_ac || p == circular_part::side_cc ||
         p == circular_part::angle_bc;
}

// The given parts, checked and gathered by element.
struct right_given {
  bool has[5] = {};
  double value[5] = {};     // the element's value
  double circular[5] = {};  // the part's value as given
  int count = 0;
  no_triangle problem;
};

right_given gather(std::span<const given_part> given) {
  right_given g;
  for (const given_part& x : given) {
    const int e = element_of(x.part);
    if (g.has[e]) {
      g.problem = reason_of(reason_code::repeated);
      return g;
    }
    if (!std::isfinite(x.degrees)) {
      g.problem = reason_of(reason_code::not_finite);
      return g;
    }
    g.has[e] = true;
    g.circular[e] = x.degrees;
    g.value[e] = is_complement(x.part) ? 90 - x.degrees : x.degrees;
    ++g.count;
  }
  for (const given_part& x : given) {
    const int e = element_of(x.part);
    // A complement lies in (-90, 90) exactly when its element lies in (0, 180).
    const bool inside = is_complement(x.part) ? (x.degrees > -90 && x.degrees < 90)
                                              : (x.degrees > 0 && x.degrees < 180);
    if (inside) continue;
    reason_code code = reason_code::a_outside;
    switch (x.part) {
      case circular_part::angle_ac:
        code = reason_code::angle_ac_outside;
        break;
      case circular_part::side_cc:
        code = reason_code::side_cc_outside;
        break;
      case circular_part::angle_bc:
        code = reason_code::angle_bc_outside;
        break;
      case circular_part::side_a:
        code = reason_code::a_outside;
        break;
      case circular_part::side_b:
        code = reason_code::b_outside;
        break;
    }
    g.problem = reason_of(code, {angle(g.value[e])});
    return g;
  }
  if (g.count < 2) g.problem = reason_of(reason_code::too_few);
  return g;
}

std::array<double, 5> parts_of(const triangle& t) {
  return {90 - t.A, 90 - t.c, 90 - t.B, t.a, t.b};
}

// Keeps the triangles that have every given part.
void keep_matching_right(triangle_set& set, const right_given& g) {
  int kept = 0;
  for (int k = 0; k < set.count; ++k) {
    const std::array<double, 5> parts = parts_of(set.triangles[k]);
    bool all = true;
    for (circular_part p : circle_order) {
      const int e = element_of(p);
      if (g.has[e] &&
          !(std::fabs(angle_difference(g.circular[e], parts[index_of(p)])) <= tolerance_degrees)) {
        all = false;
      }
    }
    if (all) set.triangles[kept++] = set.triangles[k];
  }
  if (set.count > 0 && kept == 0) set.reason = reason_of(reason_code::disagree);
  set.count = kept;
}

// The general elements, checked.
struct general_given {
  bool has[6] = {};
  double value[6] = {};
  int count = 0;
  no_triangle problem;
};

general_given gather(std::span<const given_element> given) {
  general_given g;
  for (const given_element& x : given) {
    const int e = static_cast<int>(x.element);
    if (e < 0 || e > 5 || g.has[e]) {
      g.problem = reason_of(reason_code::repeated);
      return g;
    }
    if (!std::isfinite(x.degrees)) {
      g.problem = reason_of(reason_code::not_finite);
      return g;
    }
    g.has[e] = true;
    g.value[e] = x.degrees;
    ++g.count;
  }
  for (const given_element& x : given) {
    if (!is_proper(x.degrees)) {
      g.problem = reason_of(offset(reason_code::a_outside, static_cast<int>(x.element)),
                            {angle(x.degrees)});
      return g;
    }
  }
  if (g.count < 3) g.problem = reason_of(reason_code::too_few);
  return g;
}

// The subsets of three of the given elements, in the order of preference.
struct subset {
  int rank;
  int e[3];
};

int subsets_of(const bool (&has)[6], subset (&out)[20]) {
  int n = 0;
  for (int i = 0; i < 6; ++i) {
    for (int j = i + 1; j < 6; ++j) {
      for (int k = j + 1; k < 6; ++k) {
        if (!has[i] || !has[j] || !has[k]) continue;
        bool three[6] = {};
        three[i] = three[j] = three[k] = true;
        out[n++] = {static_cast<int>(case_of(three)) * 1000 + i * 100 + j * 10 + k, {i, j, k}};
      }
    }
  }
  std::sort(out, out + n, [](const subset& x, const subset& y) { return x.rank < y.rank; });
  return n;
}

triangle_set solve_subset(const general_given& g, const subset& s) {
  bool has[6] = {};
  for (int e : s.e) has[e] = true;
  return solve_general_three(has, g.value);
}

void keep_matching_general(triangle_set& set, const general_given& g) {
  int kept = 0;
  for (int k = 0; k < set.count; ++k) {
    bool all = true;
    for (int e = 0; e < 6; ++e) {
      if (g.has[e] &&
          !(std::fabs(g.value[e] - element_of(set.triangles[k], e)) <= tolerance_degrees)) {
        all = false;
      }
    }
    if (all) set.triangles[kept++] = set.triangles[k];
  }
  if (set.count > 0 && kept == 0) set.reason = reason_of(reason_code::disagree);
  set.count = kept;
}

}  // namespace

std::string_view element_name(element e) {
  constexpr std::string_view names[] = {"a", "b", "c", "A", "B", "C"};
  const int k = static_cast<int>(e);
  return k >= 0 && k < 6 ? names[k] : std::string_view();
}

triangle triangle_from_legs(double a, double b) {
  const given_part legs[] = {{circular_part::side_a, a}, {circular_part::side_b, b}};
  const triangle_set set = solve_right(legs);
  return set.count > 0 ? set.triangles[0] : triangle{};
}

triangle_set solve_right(given_part first, given_part second) {
  const given_part pair[] = {first, second};
  return solve_right(pair, 2);
}

triangle_set solve_right(const given_part* parts, std::size_t count) {
  const std::span<const given_part> given(parts, count);
  triangle_set set;
  const right_given g = gather(given);
  if (g.problem.code != reason_code::none) {
    set.reason = g.problem;
    return set;
  }
  for (int k = 0; k < 10; ++k) {
    if (!holds(g.has, k)) continue;
    set = solve_right_exact(g.has, g.value, g.circular, k);
    if (set.count == 0 && is_open(set.reason.code) && g.count > 2) continue;
    break;
  }
  if (g.count > 2) keep_matching_right(set, g);
  return set;
}

std::array<double, 5> circular_parts(const triangle& t) {
  return parts_of(t);
}

double angle_difference(double x, double y) {
  // Within a half turn the remainder is the difference itself: only the
  // rest (and NaN) goes through std::remainder.
  double d = x - y;
  if (!(std::fabs(d) <= 180)) d = std::remainder(d, 360.0);  // in [-180, 180]
  if (d == -180) d = 180;
  return d;
}

std::array<std::optional<double>, 5> disagreement(const given_part* parts, std::size_t count) {
  const std::span<const given_part> given(parts, count);
  std::array<std::optional<double>, 5> differences;
  const right_given all = gather(given);
  if (all.problem.code != reason_code::none || all.count < 3) return differences;
  for (std::size_t i = 0; i < given.size() && i < differences.size(); ++i) {
    right_given others = all;
    others.has[element_of(given[i].part)] = false;
    for (int k = 0; k < 10 && !differences[i]; ++k) {
      if (!holds(others.has, k)) continue;
      const triangle_set set = solve_right_exact(others.has, others.value, others.circular, k);
      for (int t = 0; t < set.count; ++t) {
        const double d =
            angle_difference(given[i].degrees, parts_of(set.triangles[t])[index_of(given[i].part)]);
        if (!differences[i] || std::fabs(d) < std::fabs(*differences[i])) differences[i] = d;
      }
    }
  }
  return differences;
}

bool is_inconsistent(const std::optional<double>* values, std::size_t count) {
  const std::span<const std::optional<double>> differences(values, count);
  for (const std::optional<double>& d : differences) {
    if (d && !(std::fabs(*d) <= tolerance_degrees)) return true;
  }
  return false;
}

triangle_set solve_general(const given_element* elements, std::size_t count) {
  const std::span<const given_element> given(elements, count);
  triangle_set set;
  const general_given g = gather(given);
  if (g.problem.code != reason_code::none) {
    set.reason = g.problem;
    return set;
  }
  if (g.count == 3) return solve_general_three(g.has, g.value);
  subset subsets[20];
  const int n = subsets_of(g.has, subsets);
  for (int k = 0; k < n; ++k) {
    set = solve_subset(g, subsets[k]);
    if (set.count == 0 && is_open(set.reason.code)) continue;
    break;
  }
  keep_matching_general(set, g);
  return set;
}

std::array<std::optional<double>, 6> general_disagreement(const given_element* elements,
                                                          std::size_t count) {
  const std::span<const given_element> given(elements, count);
  std::array<std::optional<double>, 6> differences;
  const general_given all = gather(given);
  if (all.problem.code != reason_code::none || all.count < 4) return differences;
  for (std::size_t i = 0; i < given.size() && i < differences.size(); ++i) {
    general_given others = all;
    const int judged = static_cast<int>(given[i].element);
    others.has[judged] = false;
    subset subsets[20];
    const int n = subsets_of(others.has, subsets);
    for (int k = 0; k < n && !differences[i]; ++k) {
      const triangle_set set = solve_subset(others, subsets[k]);
      for (int t = 0; t < set.count; ++t) {
        const double d = given[i].degrees - element_of(set.triangles[t], judged);
        if (!differences[i] || std::fabs(d) < std::fabs(*differences[i])) differences[i] = d;
      }
    }
  }
  return differences;
}

}  // namespace spheric
