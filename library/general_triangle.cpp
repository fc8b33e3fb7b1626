// The general triangle from three of its elements: SSS, AAA, SAS and ASA
// (one triangle), SSA and AAS (none, one or two), each written once for the
// canonical lettering and reached for any other by relabelling the vertices,
// and the angle cases through the polar triangle. Three elements with C
// exactly 90 among them are the right triangle's (right_triangle.cpp). The
// public solve_general, which chooses the subset of over-determined input,
// is in over_determined.cpp.
#include <cmath>
#include <limits>
#include <string_view>

#include "library/tolerances.h"
#include "library/triangle_math.h"
#include "library/triangle_solver.h"
#include "spheric/triangle.h"

namespace spheric::detail {
namespace {

using namespace triangle_math;

// The excess by the vertex form tan(E / 2) = t_a t_b sin C / (1 + t_a t_b
// cos C), t = tan(side / 2), at one of the three vertices; `trusted` false
// where every vertex has a value near 180 (a lune, a thin triangle), whose
// distance from 180 the rounded value no longer knows to the digits the
// form needs: the solver then takes its own form, from values that keep
// that distance.
template <class R>
struct excess_estimate {
  R value;
  bool trusted;
};

template <class R>
excess_estimate<R> vertex_excess(const R (&e)[6]) {
  // A large excess is the angles' sum, exact to a few units of 180's last
  // place; the side form would take the tangent of half a side near 180.
  const R sum = sum_of<R>({e[3], e[4], e[5], R(-180)});
  if (sum > R(excess_from_sum_above_degrees)) return {sum, true};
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
  const bool trusted = best_spread <= R(excess_vertex_spread);
  // A value that rounding put a hair past 180 still counts as below it.
  const sin_cos<R> corner = sincos_degrees(e[3 + best]);
  const R t = std::fabs(tan_half(sincos_degrees(e[(best + 1) % 3])) *
                        tan_half(sincos_degrees(e[(best + 2) % 3])));
  // A side that rounding put at 180 has no finite tangent of its half: the
  // sum is then the best there is.
  if (!std::isfinite(t)) return {std::fmax(sum, R(0)), trusted};
  return {2 * atan2_degrees(t * std::fabs(corner.s), 1 + t * corner.c), trusted};
}

// The excess from sin(E/2) = `S` when the vertex form is not trusted (E
// small there, below 180), else the vertex form's; the vertex form's too
// where S came out of (0, 1] (a factor lost below the smallest double).
template <class R>
R excess_from_half_sine(const excess_estimate<R>& estimate, R S) {
  if (estimate.trusted || !(S > 0 && S <= 1)) return estimate.value;
  return 2 * atan2_degrees(S, std::sqrt((1 - S) * (1 + S)));
}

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
  sin_cos<R> half_B;  // normalized
  // The halves again, with the relative precision that a lune's c and C
  // need for its excess (unnormalized, both parts positive).
  sin_cos<R> kept_half_c;
  sin_cos<R> kept_half_C;
};

template <class R>
struct ssa_result {
  int count = 0;
  ssa_candidate<R> t[2];
  enum { found, open, sine, rule } status = found;
  R sine_value = 0;      // sin B, when above 1
  R rejected[2] = {};    // the candidates for B, when both break a rule
  bool at_edge = false;  // cos^2 B within the rounding of its terms of 0
};

// A candidate B of the ambiguous case, kept when it keeps both rules, with
// the half side and half angle that Napier's analogies give for it. The
// rules are decided from exact signs, not from the rounded candidate, whose
// A - B or A + B - 180 may be far below its rounding: with B1 = arcsin(sin B)
// at most 90 (`obtuse` false) and B2 = 180 - B1, sin A - sin B1 has the sign
// of sin a - sin b = 2 cos m sin d, so that
//   A below 90:  B1 keeps the rules when a + b < 180, B2 when a < b;
//   A above 90:  B1 when a > b, B2 when a + b > 180;
//   A = 90:      B1 when a > b and a + b < 180, B2 when a < b and a + b > 180;
// a sine of exactly 1 (B1 = B2 = 90) needs both of its conditions. The signs
// of d and cos m are those of a - b and 180 - (a + b), exact from the given
// values (sincos_half_sum). Equal sides (d = 0) come with their one
// candidate B = A, kept when a and A lie on the same side of 90; a + b = 180
// (cos m = 0) with B = 180 - A, kept when the larger side is opposite the
// larger angle, a > b with A above 90.
template <class R>
bool ssa_keeps_rules(const part_values<R>& A, sin_cos<R> d, sin_cos<R> m, bool obtuse,
                     bool sine_one) {
  if (d.s == 0) return m.c * A.full.c > 0;
  if (m.c == 0) return d.s * A.full.c < 0;
  const bool below = m.c > 0;          // a + b < 180
  const bool shorter = d.s < 0;        // a < b
  bool first = false, second = false;  // B1, B2
  if (A.full.c > 0) {
    first = below;
    second = shorter;
  } else if (A.full.c < 0) {
    first = !shorter;
    second = !below;
  } else {
    first = !shorter && below;
    second = shorter && !below;
  }
  if (sine_one) return first && second;
  return obtuse ? second : first;
}

// tan(C/2) and tan(c/2) of a candidate by Napier's analogies, each in the
// form whose factors lie farther from 0; both parts positive, unnormalized.
template <class R>
void napier_halves(sin_cos<R> d, sin_cos<R> m, R sinP, R cosP, R sinQ, R cosQ, sin_cos<R>& hc,
                   sin_cos<R>& hC) {
  hC = {cosP * d.c, m.c * sinP};  // tan(C/2) = cos d cos P / (cos m sin P)
  const sin_cos<R> hC2{d.s * cosQ, m.s * sinQ};
  if (hC2.s * hC2.s + hC2.c * hC2.c > hC.s * hC.s + hC.c * hC.c) hC = hC2;
  hc = {m.s * cosP, m.c * cosQ};  // tan(c/2) = tan m cos P / cos Q
  const sin_cos<R> hc2{d.s * sinP, d.c * sinQ};
  if (hc2.s * hc2.s + hc2.c * hc2.c > hc.s * hc.s + hc.c * hc.c) hc = hc2;
  hC = {std::fabs(hC.s), std::fabs(hC.c)};
  hc = {std::fabs(hc.s), std::fabs(hc.c)};
}

template <class R>
bool ssa_kept_candidate(const part_values<R>& a, const part_values<R>& A, sin_cos<R> d,
                        sin_cos<R> m, sin_cos<R> B, bool obtuse, bool sine_one,
                        ssa_candidate<R>& kept) {
  if (!ssa_keeps_rules(A, d, m, obtuse, sine_one)) return false;
  const sin_cos<R> hB = d.s == 0 ? A.half : m.c == 0 ? sin_cos<R>{A.half.c, A.half.s} : half_of(B);
  R sinP = A.half.s * hB.c + A.half.c * hB.s;  // (A + B) / 2
  R cosP = A.half.c * hB.c - A.half.s * hB.s;
  R sinQ = d.s == 0 ? R(0) : A.half.s * hB.c - A.half.c * hB.s;  // (A - B) / 2
  R cosQ = A.half.c * hB.c + A.half.s * hB.s;
  sin_cos<R> hc, hC;
  napier_halves(d, m, sinP, cosP, sinQ, cosQ, hc, hC);
  if (hC.s == 0 || hc.s == 0) return false;
  // Of each pair, the factor near 0 is a difference of near-equal terms
  // (cos P of a lune, where A + B lies near 180), which costs c and C
  // their relative precision, if not their degrees: for the excess of a
  // lune, take it from the sine rule's sums and differences, sin B -+ sin A
  // = sin A (sin b -+ sin a) / sin a, which have none:
  //   cos P sin Q = sin A cos m sin d / sin a,
  //   sin P cos Q = sin A sin m cos d / sin a.
  const R k = A.full.s / a.full.s;
  const R cross_PQ = k * m.c * d.s, plain_PQ = k * m.s * d.c;
  if (std::fabs(sinQ) >= std::fabs(cosP)) {
    if (sinQ != 0) cosP = cross_PQ / sinQ;
  } else {
    sinQ = cross_PQ / cosP;
  }
  if (std::fabs(cosQ) >= std::fabs(sinP)) {
    if (cosQ != 0) sinP = plain_PQ / cosQ;
  } else {
    cosQ = plain_PQ / sinP;
  }
  sin_cos<R> kc, kC;
  napier_halves(d, m, sinP, cosP, sinQ, cosQ, kc, kC);
  kept = {B, hc, hC, hB, kc, kC};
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
  // Within the rounding of its terms of 0, cos^2 B is 0: the one tangent
  // triangle, as it is exactly for such given values as b = 90 with a = A,
  // or a = 30 with b = A = 45. That rounding can also hide a sine just above
  // or below 1 (none, or two triangles): the caller then solves again in a
  // wider type, whose finer rounding tells them apart.
  const R edge = sine_above_one_units * std::numeric_limits<R>::epsilon() * scale;
  result.at_edge = std::fabs(n) <= edge;
  if (result.at_edge) n = 0;
  if (n < 0) {
    result.status = ssa_result<R>::sine;
    // Above 1 in the square's terms however near 1 its own rounding puts it.
    result.sine_value = std::fmax(b.full.s * A.full.s / a.full.s, R(std::nextafter(1.0, 2.0)));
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
    const bool obtuse = k == 1;
    if (ssa_kept_candidate(a, A, d, m, candidates[k], obtuse, root == 0, kept)) {
      result.t[result.count++] = kept;
    }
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

// sin x for x in [0, 180] from x or, within supplement_below_degrees of 180,
// from its supplement 180 - x computed apart, which carries the relative
// precision that x rounded near 180 has lost.
template <class R>
R sine_of_either(R x, R supplement) {
  return sincos_degrees(supplement < R(supplement_below_degrees) ? supplement : x).s;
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
  // tan(A/2) = sqrt(sin(s - b) sin(s - c) / (sin s sin(s - a))). A value
  // near 180 takes its sine from its distance to 180, summed from the given
  // sides: 180 - s = (360 - a - b - c) / 2, 180 - (s - a) = (360 + a - b - c)
  // / 2.
  const R s_supplement = sum_of<R>({R(360), -a, -b, -c}) / 2;
  R r_supplement[3];
  for (int k = 0; k < 3; ++k) {
    const R x = in.v[k], y = in.v[(k + 1) % 3], z = in.v[(k + 2) % 3];
    r_supplement[k] = sum_of<R>({R(360), x, -y, -z}) / 2;
  }
  const R ss = sine_of_either(perimeter / 2, s_supplement);
  R sr[3];
  for (int k = 0; k < 3; ++k) sr[k] = sine_of_either(r[k] / 2, r_supplement[k]);
  exact_set<R> set;
  set.count = 1;
  exact_triangle<R>& t = set.t[0];
  for (int k = 0; k < 3; ++k) {
    t.e[3 + k] =
        2 * atan2_degrees(std::sqrt(sr[(k + 1) % 3] * sr[(k + 2) % 3]), std::sqrt(ss * sr[k]));
    t.e[k] = in.v[k];
  }
  // Untrusted, L'Huilier's tan(E/4)^2 = tan(s/2) tan((s - a)/2) tan((s -
  // b)/2) tan((s - c)/2), each tan(x/2) = sin(x/2) / sin((180 - x)/2) with
  // both halves summed from the given sides: a product, with no difference
  // of near-equal terms.
  const excess_estimate<R> estimate = vertex_excess(t.e);
  t.excess = estimate.value;
  if (!estimate.trusted) {
    auto tan_of = [](R x, R supplement) {
      return sincos_degrees(x / 2).s / sincos_degrees(supplement / 2).s;
    };
    R product = tan_of(perimeter / 2, s_supplement);
    for (int k = 0; k < 3; ++k) product *= tan_of(r[k] / 2, r_supplement[k]);
    if (product > 0 && std::isfinite(product)) {
      t.excess = 4 * atan2_degrees(std::sqrt(product), R(1));
    }
  }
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
  // tan(a/2) = sqrt(sin(E/2) sin(A - E/2) / (sin(B - E/2) sin(C - E/2))),
  // a value near 180 taking its sine from its distance to 180, summed from
  // the given angles: 180 - (A - E/2) = (180 - A + B + C) / 2.
  const R se = sine_of_either(excess / 2, sum_of<R>({R(540), -A, -B, -C}) / 2);
  R sr[3];
  for (int k = 0; k < 3; ++k) {
    const R x = in.v[3 + k], y = in.v[3 + (k + 1) % 3], z = in.v[3 + (k + 2) % 3];
    sr[k] = sine_of_either(r[k], sum_of<R>({R(180), -x, y, z}) / 2);
  }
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

// The excess of ASA where the vertex form is not trusted, from the polar
// triangle's SAS `r` (its angles B', C' are 180 less the sides b, c):
// sin(E/2) = sin(a/2) sin(c/2) sin B / cos(b/2), a, B given and the halves
// of b, c taken from the polar angles' sines and cosines, which keep their
// relative precision near 0 and 180 alike: a product, with no difference of
// near-equal terms, for a lune as for a thin or a small triangle.
template <class R>
R asa_excess(const R (&e)[6], const general_input<R>& in, const sas_result<R>& r, int x, int y) {
  const excess_estimate<R> estimate = vertex_excess(e);
  if (estimate.trusted) return estimate.value;
  const sin_cos<R> hb = half_of(normalized(r.B));  // B' / 2 = 90 - b / 2
  const sin_cos<R> hc = half_of(normalized(r.C));
  return excess_from_half_sine(
      estimate, sincos_degrees(in.v[x] / 2).s * hc.c * sincos_degrees(in.v[3 + y]).s / hb.s);
}

// The same for SAS: sin(E/2) = sin(b/2) sin(c/2) sin A / cos(a/2), b, c, A
// given and the half of a from the SAS core, a sum of squares.
template <class R>
R sas_excess(const R (&e)[6], const general_input<R>& in, const sas_result<R>& r, int x, int y,
             int z) {
  const excess_estimate<R> estimate = vertex_excess(e);
  if (estimate.trusted) return estimate.value;
  const sin_cos<R> ha = normalized(r.half_a);
  return excess_from_half_sine(estimate, sincos_degrees(in.v[y] / 2).s *
                                             sincos_degrees(in.v[z] / 2).s *
                                             sincos_degrees(in.v[3 + x]).s / ha.c);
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
    set.t[0] = relabel(e, l);
    finish(set.t[0], in);
    set.t[0].excess = sas_excess(set.t[0].e, in, r, x, y, z);
    return set;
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
    set.t[0] = relabel(e, l);
    finish(set.t[0], in);
    set.t[0].excess = asa_excess(set.t[0].e, in, r, x, y);
  }
  return set;
}

// The excess of a triangle of the ambiguous case where the vertex form is
// not trusted: sin(E/2) = sin(a/2) sin(b/2) sin C / cos(c/2), with a, b the
// given sides (SSA) and c, C the candidate's, whose halves keep their
// relative precision however near 0 or 180 they lie: a product, with no
// difference of near-equal terms, for a lune as for a thin or a small
// triangle. Through the polar triangle (AAS) the same sides are the
// supplements of its angles: sin(E/2) = cos(A'/2) cos(B'/2) sin c' /
// sin(C'/2).
template <class R>
R ssa_excess(const R (&e)[6], const general_input<R>& in, const ssa_candidate<R>& t, int x, int y,
             bool polar_case) {
  const excess_estimate<R> estimate = vertex_excess(e);
  if (estimate.trusted) return estimate.value;
  const sin_cos<R> hc = normalized(t.kept_half_c), hC = normalized(t.kept_half_C);
  const R first = sincos_degrees(in.v[x] / 2).s;  // sin(a/2) = cos(A'/2)
  const R S = polar_case ? first * t.half_B.c * (2 * hc.s * hc.c) / hC.s
                         : first * sincos_degrees(in.v[y] / 2).s * (2 * hC.s * hC.c) / hc.c;
  return excess_from_half_sine(estimate, S);
}

// The triangles (or the reason for none) of the ambiguous case's result.
template <class R>
exact_set<R> ssa_triangles(const general_input<R>& in, const ssa_result<R>& r, int x, int y,
                           bool polar_case) {
  const labels l{{x, y, 3 - x - y}};
  const int index = ambiguous_index(x, y);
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
    set.t[set.count].excess = ssa_excess(set.t[set.count].e, in, t, x, y, polar_case);
    ++set.count;
  }
  return set;
}

// SSA: the angle at vertex x with its side and the side of vertex y; or AAS
// (polar_case): the side of x with its angle and the angle at y.
template <class R>
exact_set<R> solve_ssa(const general_input<R>& in, int x, int y, bool polar_case) {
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
  exact_set<R> set = ssa_triangles(in, r, x, y, polar_case);
  set.at_edge = r.at_edge;
  return set;
}

// The triangles of exactly three given elements.
template <class R>
exact_set<R> solve_three(const general_input<R>& in) {
  if (in.has[angle_C] && in.v[angle_C] == 90) return solve_right_elements(in.has, in.v);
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

}  // namespace

triangle_set solve_general_three(const bool (&has)[6], const double (&v)[6]) {
  auto in_type = [&](auto zero) {
    using R = decltype(zero);
    general_input<R> in;
    for (int k = 0; k < 6; ++k) {
      in.has[k] = has[k];
      in.v[k] = has[k] ? static_cast<R>(v[k]) : R(0);
    }
    return solve_three(in);
  };
  bool wide = false;
  for (int k = 0; k < 6; ++k) wide = wide || (has[k] && is_beyond_double(v[k]));
  return solve_double_or_wide(wide, in_type);
}

}  // namespace spheric::detail

namespace spheric {

std::string_view element_name(element e) {
  constexpr std::string_view names[] = {"a", "b", "c", "A", "B", "C"};
  const int k = static_cast<int>(e);
  return k >= 0 && k < 6 ? names[k] : std::string_view();
}

}  // namespace spheric
