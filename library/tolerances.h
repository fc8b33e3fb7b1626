// Every tolerance and threshold the triangle's solvers use, each with what it
// decides. Private to the library. (tolerance_degrees, how far a given part
// may lie from a triangle that has it, is public: spheric/triangle.h.)
//
// Each is pinned by tests/library/tolerance_test.cpp: a line on either side
// of it whose answer changes when it changes.
#pragma once

namespace spheric::detail {

// Two triangles of one answer whose six elements all agree within this many
// degrees are one triangle: the two roots of an ambiguous case that rounding
// kept apart. Below any distance between roots that the given doubles can
// make (a root pair closer than this is one root, split by rounding), above
// the rounding of the solution itself.
inline constexpr double same_triangle_degrees = 1e-9;

// A given value (nonzero) smaller than this many degrees is solved in long
// double: the products of two or three such values in radians would leave
// the range of double (1e-30 cubed is 1e-90 times powers of pi / 180; long
// double's exponent reaches down to 1e-4951).
inline constexpr double long_double_below_degrees = 1e-30;

// An element of a double answer below this many degrees is solved again in
// long double: its square, or its product with another small value, has
// fallen among the subnormals and lost its digits.
inline constexpr double long_double_result_below_degrees = 1e-280;

// Above this excess (the angles summing to more than 180.001 degrees) the
// excess is the angles' sum less 180, good to a few units in the last place
// of 180; below it, the side form tan(E/2) = t_a t_b sin C / (1 + t_a t_b
// cos C), whose relative precision does not depend on the size of E.
inline constexpr double excess_from_sum_above_degrees = 1e-3;

// A cosine squared (the leg's in the right triangle's leg and opposite
// angle, the unknown angle's in the general ambiguous case) that comes out
// negative by at most this many units in the last place of its terms is 0:
// the sine is 1 and the case has one triangle, at the edge of existing.
inline constexpr int sine_above_one_units = 8;

}  // namespace spheric::detail
