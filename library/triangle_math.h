// The triangle's arithmetic, written once for double and for long double.
// Private to the library; the types and
// contracts are in spheric/triangle.h.
//
// Every element is carried as its value and its sine and cosine (and, where a
// formula needs them, those of its half), computed from the value as given,
// so that the polar triangle (sides 180 - angles, angles 180 - sides) is an
// exact exchange of these numbers: the sine kept, the cosine negated, the
// half's sine and cosine swapped. A circular part gives its element's sine
// and cosine as its own cosine and sine.
//
// The long double instance serves inputs below 1e-30 degrees
// (long_double_below_degrees in tolerances.h), whose squares could fall
// below the range of double: its exponent reaches far below the smallest
// subnormal double. It also decides the counts that double's rounding
// cannot (a sine a hair from 1), for which its sines must be finer than
// double's.
#pragma once

#include <cmath>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <utility>

#include "spheric/triangle.h"

namespace spheric::triangle_math {

// Pi to 37 digits, enough for a long double of 113 bits: emscripten's
// standard library gives std::numbers::pi_v<long double> only to double's
// precision.
template <class R>
inline constexpr R pi = static_cast<R>(3.141592653589793238462643383279502884L);
static_assert(pi<double> == std::numbers::pi_v<double>);
#ifndef __EMSCRIPTEN__
static_assert(pi<long double> == std::numbers::pi_v<long double>);
#endif

template <class R>
inline constexpr R degree = pi<R> / 180;

template <class R>
struct sin_cos {
  R s;
  R c;
};

// Sine and cosine of x degrees, reduced to [-45, 45] in degrees first, so that
// multiples of 90 give exact zeros and ones. NaN for a NaN or infinite x
// (never turned into an integer).
template <class R>
sin_cos<R> sincos_degrees(R x) {
  if (!std::isfinite(x))
    return {std::numeric_limits<R>::quiet_NaN(), std::numeric_limits<R>::quiet_NaN()};
  R r = std::fabs(x) < 360 ? x : std::fmod(x, R(360));
  const R quarter = std::round(r / 90);
  r -= 90 * quarter;
  const R s = std::sin(r * degree<R>);
  const R c = std::cos(r * degree<R>);
  switch ((static_cast<int>(quarter) % 4 + 4) % 4) {
    case 0:
      return {s, c};
    case 1:
      return {c, -s};
    case 2:
      return {-s, -c};
    default:
      return {-c, s};
  }
}

// atan2 in degrees, in (-180, 180]: reduced to the first octant, where the
// arctangent is accurate, then turned back by exact steps of 90 degrees, so
// the axes give exact multiples of 90.
template <class R>
R atan2_degrees(R y, R x) {
  int turn = 0;
  if (std::fabs(y) > std::fabs(x)) {
    std::swap(x, y);
    turn = 2;
  }
  if (std::signbit(x)) {
    x = -x;
    ++turn;
  }
  const R angle = std::atan2(y, x) / degree<R>;  // in [-45, 45]
  switch (turn) {
    case 1:
      return (y >= 0 ? 180 : -180) - angle;
    case 2:
      return 90 - angle;
    case 3:
      return -90 + angle;
    default:
      return angle;
  }
}

template <class R>
R atan2_degrees(sin_cos<R> p) {
  return atan2_degrees(p.s, p.c);
}

// |(x, y)| without hypot's care for overflow: every pair here has parts of
// at most a few units, and none so small that its square leaves the range
// (the arithmetic turns to long double for given values below 1e-30).
template <class R>
R length(R x, R y) {
  return std::sqrt(x * x + y * y);
}

template <class R>
sin_cos<R> normalized(sin_cos<R> p) {
  const R h = length(p.s, p.c);
  return {p.s / h, p.c / h};
}

// The sine and cosine of half an angle in [0, 180] from its own, without
// the difference 1 - cos of a small angle.
template <class R>
sin_cos<R> half_of(sin_cos<R> p) {
  return p.c >= 0 ? normalized<R>({p.s, 1 + p.c}) : normalized<R>({1 - p.c, p.s});
}

// tan(x / 2) from the sine and cosine of x in (0, 180).
template <class R>
R tan_half(sin_cos<R> p) {
  return p.c >= 0 ? p.s / (1 + p.c) : (1 - p.c) / p.s;
}

// The sum of the terms with the rounding error of each addition carried
// along (Neumaier): exact to a unit in the last place for the few terms of a
// perimeter or an excess.
template <class R>
R sum_of(std::initializer_list<R> terms) {
  R sum = 0;
  R carry = 0;
  for (R t : terms) {
    const R s = sum + t;
    carry += std::fabs(sum) >= std::fabs(t) ? (sum - s) + t : (t - s) + sum;
    sum = s;
  }
  return sum + carry;
}

// Sine and cosine of (x + y) / 2 degrees, the rounding of the sum carried
// as a first-order correction: where the half-sum lies near 90 its cosine
// depends on digits the rounded sum would lose.
template <class R>
sin_cos<R> sincos_half_sum(R x, R y) {
  const R sum = x + y;
  const R back = sum - x;
  const R error = (x - (sum - back)) + (y - back);  // x + y = sum + error exactly
  const sin_cos<R> p = sincos_degrees(sum / 2);
  const R delta = error / 2 * degree<R>;
  return {p.s + delta * p.c, p.c - delta * p.s};
}

// An element: value in degrees, sine and cosine, and those of its half.
template <class R>
struct part_values {
  R v;
  sin_cos<R> full;
  sin_cos<R> half;
};

template <class R>
part_values<R> part_of(R v) {
  return {v, sincos_degrees(v), sincos_degrees(v / 2)};
}

// The same without the half, for an element whose half no formula takes.
template <class R>
part_values<R> full_part_of(R v) {
  return {v, sincos_degrees(v), {0, 0}};
}

// The element of the polar triangle: 180 - v.
template <class R>
part_values<R> polar(const part_values<R>& x) {
  return {180 - x.v, {x.full.s, -x.full.c}, {x.half.c, x.half.s}};
}

// The code `k` places after `first`, for the codes that come in runs by
// element or lettering.
inline reason_code offset(reason_code first, int k) {
  return static_cast<reason_code>(static_cast<int>(first) + k);
}

// Index of the code for known angle X (vertex x) and other side y, or known
// side x and other angle Y, in the order A_b A_c B_a B_c C_a C_b.
inline int ambiguous_index(int x, int y) {
  return 2 * x + (y > x ? y - 1 : y);
}

}  // namespace spheric::triangle_math
