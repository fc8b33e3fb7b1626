// The right triangle (right angle at C) from one pair of its elements: the
// ten pairs of right_pair, each by its closed form. Its elements are a, b,
// c, A, B by index 0..4; a pair given as circular parts carries the parts'
// own sines and cosines (a complement's sine is its element's cosine), so
// that no 90 - part is rounded before the triangle is solved. The public
// solve_right, which chooses the pair, is in over_determined.cpp.
#include <cmath>
#include <limits>
#include <utility>

#include "library/tolerances.h"
#include "library/triangle_math.h"
#include "library/triangle_solver.h"
#include "spheric/triangle.h"

namespace spheric::detail {
namespace {

using namespace triangle_math;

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
  // Within the rounding of its terms of 0, the sine is 1 and the other leg
  // a right angle (exactly so for a = A); the wider type, solving again,
  // tells a sine a hair above or below 1 apart.
  const R edge = sine_above_one_units * std::numeric_limits<R>::epsilon() * squares.scale;
  const bool at_edge = std::fabs(n) <= edge;
  if (at_edge) n = 0;
  exact_set<R> set;
  if (n < 0) {
    set = none_of<R>(reason_code::right_sine_a,
                     {ratio(std::fmax((a.s * A.c) / (a.c * A.s), R(std::nextafter(1.0, 2.0))))});
  } else {
    const R y = a.s * std::fabs(A.c);
    const R root = std::sqrt(n);
    set = one_right(a, normalized<R>({y, root}), in);
    if (root > 0) {
      set.t[1] = right_from_legs(a, normalized<R>({y, -root}), in);
      set.count = 2;
    }
  }
  set.at_edge = at_edge;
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

// cos^2 A + cos^2 B - 1 = cos(A + B) cos(A - B), with no difference of
// near-equal terms, from the values as given: for the circular parts, A + B
// = 180 - (angle_ac + angle_bc) and A - B = angle_bc - angle_ac. At least 0
// where the angles make no triangle (a product that rounding made a hair
// negative there is 0), so that the reason's number is not below 1.
template <class R>
R right_angles_excess(const right_input<R>& in) {
  R product;
  if (in.complement[angle_A] && in.complement[angle_B]) {
    product = -sincos_degrees(in.part[angle_A] + in.part[angle_B]).c *
              sincos_degrees(in.part[angle_B] - in.part[angle_A]).c;
  } else {
    product = sincos_degrees(in.v[angle_A] + in.v[angle_B]).c *
              sincos_degrees(in.v[angle_A] - in.v[angle_B]).c;
  }
  return std::fmax(product, R(0));
}

template <class R>
exact_set<R> right_A_B(const right_input<R>& in) {
  // The three angles A, B, 90: E = A + B - 90, A - E/2, B - E/2 and 90 -
  // E/2 from the values as given (90 - angle_ac, ...), each sum exact to its
  // last digit, so that a small triangle keeps its size and one near the
  // edge its distance from it.
  R excess, eA, eB, rest;
  if (in.complement[angle_A] && in.complement[angle_B]) {
    excess = sum_of<R>({R(90), -in.part[angle_A], -in.part[angle_B]});
    eA = sum_of<R>({R(90), -in.part[angle_A], in.part[angle_B]}) / 2;
    eB = sum_of<R>({R(90), in.part[angle_A], -in.part[angle_B]}) / 2;
    rest = sum_of<R>({R(90), in.part[angle_A], in.part[angle_B]}) / 2;
  } else {
    excess = sum_of<R>({in.v[angle_A], in.v[angle_B], R(-90)});
    eA = sum_of<R>({R(90), in.v[angle_A], -in.v[angle_B]}) / 2;
    eB = sum_of<R>({R(90), in.v[angle_B], -in.v[angle_A]}) / 2;
    rest = sum_of<R>({R(270), -in.v[angle_A], -in.v[angle_B]}) / 2;
  }
  // A triangle needs A + B above 90 and below 270 and A, B less than 90
  // apart: cos^2 A + cos^2 B - 1 = cos(A + B) cos(A - B) below 0.
  if (excess <= 0 || eA <= 0 || eB <= 0 || rest <= 0) {
    return none_of<R>(reason_code::right_angles, {ratio(1 + right_angles_excess(in))});
  }
  // tan(a/2) = sqrt(sin(E/2) sin(A - E/2) / (sin(B - E/2) sin(90 - E/2))).
  // cos(E/2) from 90 - E/2 summed apart where E/2 lies within
  // supplement_below_degrees of 90 and its rounding would cost the cosine
  // its digits.
  const sin_cos<R> half = sincos_degrees(excess / 2);
  const R se = half.s, ce = rest < R(supplement_below_degrees) ? sincos_degrees(rest).s : half.c;
  const R sa = sincos_degrees(eA).s, sb = sincos_degrees(eB).s;
  const R a = 2 * atan2_degrees(std::sqrt(se * sa), std::sqrt(sb * ce));
  const R b = 2 * atan2_degrees(std::sqrt(se * sb), std::sqrt(sa * ce));
  exact_set<R> set = one_right(sincos_degrees(a), sincos_degrees(b), in);
  set.t[0].e[side_a] = a;
  set.t[0].e[side_b] = b;
  set.t[0].excess = excess;
  return set;
}

// The triangles of exactly the pair `p`, which `in` holds.
template <class R>
exact_set<R> solve_pair(const right_input<R>& in, right_pair p) {
  switch (p) {
    case right_pair::a_b:
      return one_right(in.p[side_a], in.p[side_b], in);
    case right_pair::A_B:
      return right_A_B(in);
    case right_pair::a_B:
      return right_a_B(in);
    case right_pair::b_A:
      return mirrored(right_a_B(mirrored(in)));
    case right_pair::c_A:
      return right_c_A(in);
    case right_pair::c_B:
      return mirrored(right_c_A(mirrored(in)));
    case right_pair::a_c:
      return right_a_c(in);
    case right_pair::b_c:
      return mirrored(right_a_c(mirrored(in)));
    case right_pair::a_A:
      return right_a_A(in);
    case right_pair::b_B:
      break;
  }
  return mirrored(right_a_A(mirrored(in)));
}

// The input restricted to the pair `p`: the triangle keeps the given values
// of these two elements only.
template <class R>
right_input<R> only_pair(const right_input<R>& in, right_pair p) {
  right_input<R> out = in;
  for (int e = 0; e < 5; ++e) out.has[e] = e == elements_of(p).first || e == elements_of(p).second;
  return out;
}

}  // namespace

triangle_set solve_right_pair(const bool (&has)[5], const double (&value)[5],
                              const double (&circular)[5], right_pair pair) {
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
    return solve_pair(only_pair(in, pair), pair);
  };
  bool wide = false;
  for (int e = 0; e < 5; ++e) wide = wide || (has[e] && is_beyond_double(circular[e]));
  return solve_double_or_wide(wide, in_type);
}

template <class R>
exact_set<R> solve_right_elements(const bool (&has)[6], const R (&v)[6]) {
  right_input<R> r;
  for (int k = 0; k < 5; ++k) {
    if (!has[k]) continue;
    r.has[k] = true;
    r.v[k] = v[k];
    r.p[k] = sincos_degrees(v[k]);
  }
  for (right_pair p : right_pairs) {
    if (holds(r.has, p)) return solve_pair(r, p);
  }
  return none_of<R>(reason_code::too_few);
}

template exact_set<double> solve_right_elements(const bool (&)[6], const double (&)[6]);
template exact_set<long double> solve_right_elements(const bool (&)[6], const long double (&)[6]);

}  // namespace spheric::detail

namespace spheric {

triangle triangle_from_legs(double a, double b) {
  const given_part legs[] = {{circular_part::side_a, a}, {circular_part::side_b, b}};
  const triangle_set set = solve_right(legs);
  return set.count > 0 ? set.triangles[0] : triangle{};
}

std::array<double, 5> circular_parts(const triangle& t) {
  return {90 - t.A, 90 - t.c, 90 - t.B, t.a, t.b};
}

}  // namespace spheric
