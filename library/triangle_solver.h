// What the triangle's solvers share. Private to the library.
//
//   right_triangle.cpp    the right triangle from one pair of circular parts
//   general_triangle.cpp  the general triangle from three elements: the six cases
//   over_determined.cpp   the public solve_right, solve_general and the
//                         disagreements: the given parts checked, the pair or
//                         subset that fixes the triangle chosen, the
//                         triangles that have every given part kept
//
// Each solver is written once over the arithmetic's type R (double, or long
// double for values beyond double's range or for a count that double's
// rounding cannot decide) and gives an exact_set<R>; solve_double_or_wide
// turns it into the public triangle_set.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "library/tolerances.h"
#include "library/triangle_math.h"
#include "spheric/triangle.h"

namespace spheric::detail {

// Element indices, as `element`: sides 0..2, angles 3..5. The right
// triangle's inputs use the first five (C is its right angle).
inline constexpr int side_a = 0, side_b = 1, side_c = 2, angle_A = 3, angle_B = 4, angle_C = 5;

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
  // The count rests on the sign of a value within the rounding of its terms
  // (a sine a hair from 1): the wider type, whose rounding is finer, decides.
  bool at_edge = false;
};

inline no_triangle reason_of(reason_code code, std::initializer_list<reason_number> numbers = {}) {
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

// A reason's number in double: a value beyond its range (a ratio of long
// double's tiny sines) is the largest double of its sign, so that no reason
// writes inf; NaN, which no reason should carry, is 0.
inline double finite_number(long double x) {
  constexpr long double largest = std::numeric_limits<double>::max();
  if (std::isnan(x)) return 0;
  return static_cast<double>(std::fmax(std::fmin(x, largest), -largest));
}

// A reason's number: an angle in degrees, or a plain ratio.
inline reason_number angle(long double x) {
  return {finite_number(x), true};
}
inline reason_number ratio(long double x) {
  return {finite_number(x), false};
}

// The reasons that leave the triangle open (given values of 90 that fit a
// whole family): over-determined input then tries its next pair or subset.
inline bool is_open(reason_code code) {
  const auto in = [code](reason_code first, reason_code last) {
    return code >= first && code <= last;
  };
  return in(reason_code::ssa_open_A_b, reason_code::ssa_open_C_b) ||
         in(reason_code::aas_open_a_B, reason_code::aas_open_c_B) ||
         in(reason_code::right_open_a_A, reason_code::right_open_b_c);
}

inline bool is_proper(double x) {
  return x > 0 && x < 180;
}

// Element k of `t`, by index.
inline double element_of(const triangle& t, int k) {
  switch (k) {
    case side_a:
      return t.a;
    case side_b:
      return t.b;
    case side_c:
      return t.c;
    case angle_A:
      return t.A;
    case angle_B:
      return t.B;
    default:
      return t.C;
  }
}

// --- The right triangle's pairs (right_triangle.cpp) ---

// A pair of the right triangle's elements that fixes it, in the order of
// preference of spheric/triangle.h: the first that the given parts hold is
// solved. Lower case a side, upper case an angle.
enum class right_pair : std::uint8_t { a_b, A_B, a_B, b_A, c_A, c_B, a_c, b_c, a_A, b_B };

inline constexpr std::array<right_pair, 10> right_pairs{
    right_pair::a_b, right_pair::A_B, right_pair::a_B, right_pair::b_A, right_pair::c_A,
    right_pair::c_B, right_pair::a_c, right_pair::b_c, right_pair::a_A, right_pair::b_B};

struct element_pair {
  int first;
  int second;
};

constexpr element_pair elements_of(right_pair p) {
  switch (p) {
    case right_pair::a_b:
      return {side_a, side_b};
    case right_pair::A_B:
      return {angle_A, angle_B};
    case right_pair::a_B:
      return {side_a, angle_B};
    case right_pair::b_A:
      return {side_b, angle_A};
    case right_pair::c_A:
      return {side_c, angle_A};
    case right_pair::c_B:
      return {side_c, angle_B};
    case right_pair::a_c:
      return {side_a, side_c};
    case right_pair::b_c:
      return {side_b, side_c};
    case right_pair::a_A:
      return {side_a, angle_A};
    case right_pair::b_B:
      break;
  }
  return {side_b, angle_B};
}

// True when both elements of `p` are among `has` (by element index).
inline bool holds(const bool (&has)[5], right_pair p) {
  return has[elements_of(p).first] && has[elements_of(p).second];
}

// The right triangles of exactly the pair `p` of the given elements (which
// must hold it): `value` each element's value, `circular` the part as given
// (90 - value for c, A and B), from which the sine and cosine are taken.
triangle_set solve_right_pair(const bool (&has)[5], const double (&value)[5],
                              const double (&circular)[5], right_pair p);

// The right triangle of three general elements with C = 90 among them (the
// other two of the first five given as themselves, not as circular parts).
// Instantiated for double and long double.
template <class R>
exact_set<R> solve_right_elements(const bool (&has)[6], const R (&v)[6]);

// --- The general triangle's subsets (general_triangle.cpp) ---

// The cases of three elements, in the order of preference for
// over-determined input.
enum class general_case : std::uint8_t { sas, asa, sss, aaa, aas, ssa };

constexpr general_case case_of(const bool (&has)[6]) {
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

// Three elements that fix a triangle (up to the ambiguous case's two), by
// index, increasing.
struct general_subset {
  general_case kind;
  int e[3];
};

// All twenty in the order of preference of spheric/triangle.h: by case, then
// by the elements in the order a b c A B C. Over-determined input solves
// the first that the given elements hold and that does not leave the
// triangle open.
inline constexpr general_subset general_subsets[20] = {
    {general_case::sas, {side_a, side_b, angle_C}},
    {general_case::sas, {side_a, side_c, angle_B}},
    {general_case::sas, {side_b, side_c, angle_A}},
    {general_case::asa, {side_a, angle_B, angle_C}},
    {general_case::asa, {side_b, angle_A, angle_C}},
    {general_case::asa, {side_c, angle_A, angle_B}},
    {general_case::sss, {side_a, side_b, side_c}},
    {general_case::aaa, {angle_A, angle_B, angle_C}},
    {general_case::aas, {side_a, angle_A, angle_B}},
    {general_case::aas, {side_a, angle_A, angle_C}},
    {general_case::aas, {side_b, angle_A, angle_B}},
    {general_case::aas, {side_b, angle_B, angle_C}},
    {general_case::aas, {side_c, angle_A, angle_C}},
    {general_case::aas, {side_c, angle_B, angle_C}},
    {general_case::ssa, {side_a, side_b, angle_A}},
    {general_case::ssa, {side_a, side_b, angle_B}},
    {general_case::ssa, {side_a, side_c, angle_A}},
    {general_case::ssa, {side_a, side_c, angle_C}},
    {general_case::ssa, {side_b, side_c, angle_B}},
    {general_case::ssa, {side_b, side_c, angle_C}},
};

// The table is what its comment says: each entry's case is its elements'
// case, and the entries stand in increasing order of (case, elements).
constexpr bool general_subsets_are_in_order() {
  for (int n = 0; n < 20; ++n) {
    const general_subset& s = general_subsets[n];
    bool has[6] = {};
    for (int e : s.e) has[e] = true;
    if (case_of(has) != s.kind || !(s.e[0] < s.e[1] && s.e[1] < s.e[2])) return false;
    if (n == 0) continue;
    const general_subset& p = general_subsets[n - 1];
    const int rank = static_cast<int>(s.kind) * 1000 + s.e[0] * 100 + s.e[1] * 10 + s.e[2];
    const int before = static_cast<int>(p.kind) * 1000 + p.e[0] * 100 + p.e[1] * 10 + p.e[2];
    if (!(before < rank)) return false;
  }
  return true;
}
static_assert(general_subsets_are_in_order());

inline bool holds(const bool (&has)[6], const general_subset& s) {
  return has[s.e[0]] && has[s.e[1]] && has[s.e[2]];
}

// The general triangles of exactly the three elements in `has` (values in
// `v`, each proper).
triangle_set solve_general_three(const bool (&has)[6], const double (&v)[6]);

// --- From the arithmetic's type to double ---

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
        set.reason = reason_of(triangle_math::offset(reason_code::a_underflow, i));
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

// True when a given value, not 0, is too small for double's arithmetic.
inline bool is_beyond_double(double given) {
  return given != 0 && std::fabs(given) < long_double_below_degrees;
}

inline bool has_tiny_result(const triangle_set& set) {
  for (int k = 0; k < set.count; ++k) {
    const triangle& t = set.triangles[k];
    for (double x : {t.a, t.b, t.c, t.A, t.B, t.C}) {
      if (x < long_double_result_below_degrees) return true;
    }
  }
  return false;
}

inline bool same_triangle(const triangle& x, const triangle& y) {
  for (int k = 0; k < 6; ++k) {
    if (!(std::fabs(element_of(x, k) - element_of(y, k)) <= same_triangle_degrees)) return false;
  }
  return true;
}

inline void merge_equal(triangle_set& set) {
  if (set.count == 2 && same_triangle(set.triangles[0], set.triangles[1])) set.count = 1;
}

// The triangles that `solve_in` gives in double, unless `wide` (a given
// value too small for double's arithmetic), the double answer falls below
// the smallest double or its count rests on double's rounding; then in long
// double. Equal triangles merged. `solve_in(zero)` solves in the type of
// `zero` and gives its exact_set.
template <class Solve>
triangle_set solve_double_or_wide(bool wide, Solve solve_in) {
  triangle_set set;
  if (!wide) {
    const exact_set<double> exact = solve_in(0.0);
    set = to_double(exact);
    if (exact.at_edge || has_tiny_result(set) ||
        (set.count == 0 && set.reason.code >= reason_code::a_underflow &&
         set.reason.code <= reason_code::C_underflow)) {
      wide = true;
    }
  }
  if (wide) set = to_double(solve_in(0.0L));
  merge_equal(set);
  return set;
}

}  // namespace spheric::detail
