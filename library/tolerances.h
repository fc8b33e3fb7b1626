// Every tolerance and threshold the triangle's solvers use, each with what it
// decides. Private to the library. (tolerance_degrees, how far a given part
// may lie from a triangle that has it, is public: spheric/triangle.h.)
//
// Each is pinned by tests/library/tolerance_test.cpp: a line on either side
// of it whose answer changes when it changes.
#pragma once

namespace spheric::detail {

// Two triangles of one answer whose six elements all agree within this many
// degrees are one triangle: the accuracy promised for each element, so that
// two roots of an ambiguous case this close cannot be told apart, and the
// count does not hang on the last bits of the rounding.
inline constexpr double same_triangle_degrees = 1e-9;

// A given value (nonzero) smaller than this many degrees is solved in long
// double, whose exponent reaches down to 1e-4951. In double, squares of
// values below about 1e-152 degrees fall among the subnormals and the answer
// loses its digits; this lies far above, so that a product of several small
// given values stays normal too. (Between the two, double answers to within
// a few units in the last place, long double most often to the nearest
// double.)
inline constexpr double long_double_below_degrees = 1e-30;

// An element of a double answer below this many degrees is solved again in
// long double: its square, or its product with another small value, would
// have fallen among the subnormals. A safety net: with no given value below
// long_double_below_degrees, no formula comes near it.
inline constexpr double long_double_result_below_degrees = 1e-280;

// Above this excess (the angles summing to more than 180.001 degrees) the
// excess is the angles' sum less 180, good to a few units in the last place
// of 180; below it, the side form tan(E/2) = t_a t_b sin C / (1 + t_a t_b
// cos C), whose relative precision does not depend on the size of E.
inline constexpr double excess_from_sum_above_degrees = 1e-3;

// Below this excess, the vertex form of the excess is trusted where the
// best of its three vertices has a spread, the sum over its angle and two
// sides of 1 (a value up to 90) or x / (180 - x), at most this: the
// rounding of x near 180 then costs at most this many units in the last
// place of the excess. Beyond, a lune or a thin triangle, each case takes
// its excess from values that keep their distance from 180 (the given
// values and the solver's own halves) in a product with no difference.
inline constexpr double excess_vertex_spread = 1000;

// A value computed within this many degrees of 180 (or of 90, for a half)
// takes its sine from its distance to 180 (to 90) summed apart from the
// given values: the rounded value's own distance would keep only
// 2.8e-14 / this of its relative precision. Farther away the rounded value
// serves, to well within the promised accuracy.
inline constexpr double supplement_below_degrees = 1e-3;

// A cosine squared (the leg's in the right triangle's leg and opposite
// angle, the unknown angle's in the general ambiguous case) within this many
// units in the last place of its terms of 0 is 0: the sine is 1 and the case
// has the one tangent triangle. In double such a count is decided again in
// long double, whose rounding is 2048 times finer, so that a sine above or
// below 1 by more than about 1e-18 gives no triangle or two; the tangent
// triangles exact in the given doubles stay one.
inline constexpr int sine_above_one_units = 8;

}  // namespace spheric::detail
