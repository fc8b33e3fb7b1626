// The spherical triangle itself: the right triangle from its circular parts,
// the general triangle from any three or more of its six elements, the
// disagreement of over-determined parts, and the work of solving an oblique
// triangle by the perpendicular from a vertex.
//
// Everything here is in degrees and uses the C library's sine, cosine and
// arctangent on the machine's best pi, with every argument reduced in degrees
// first, so that multiples of 90 give exact zeros and ones. (The window's own
// arithmetic of the rules of circular parts, with its four-decimal
// trigonometry, is not here: it is the window's; which rule gives which
// part, rules_of_parts, is.) Every function is a pure function of its
// arguments: no I/O, no global state, no locale, safe to call from many
// threads at once; no answer is an exception, each is a value with a reason
// code. Every text a result points to (reason_template) is static.
//
// Elements. Sides a, b, c; angles A, B, C opposite them. A proper triangle has
// every side and every angle strictly between 0 and 180 degrees. The right
// triangle has its right angle at C; its circular parts are angle_ac, side_cc
// and angle_bc (the complements of A, c and B) and the legs side_a and side_b.
// A circular part is used as given: its sine is its element's cosine and the
// other way round; no 90 - part is rounded before the triangle is solved.
//
// Accuracy. Judged on the given doubles: move each input on its own by -4
// to +4 units in the last place, and all of them at once to every corner of
// +-4 units. A problem is well-conditioned when none of those moves changes
// the count of triangles and none moves an element by 1e-9 degrees or more
// (the excess: by 1e-9 of itself); it then gets the exact count, every side
// and angle within 1e-9 degrees of the exact triangle of the given doubles
// and the excess within 1e-9 of itself. Any other problem (a triangle at the
// edge of existing, a sine of 1 in the ambiguous case, three angles of a
// thin triangle) gets a count that one of the moves has, and every element
// within the span of the exact triangles of the moved inputs, widened by the
// same 1e-9. tools/audit_conditioning checks this family by family against
// a 70-digit reference. Sides and angles far below 1 degree keep their
// relative precision, down to the smallest subnormal double: a value that
// would fall below it gives no triangle, with that reason, never a 0. The
// formulas are arctangents of two coordinates, half-angle forms and Napier's
// analogies; no arcsine or arccosine is taken anywhere; a half-sum of two
// values carries the rounding of the sum. Parts below 1e-30 degrees are
// solved in long double, whose range reaches far below the smallest double.
// So is a count that rests on a sine within double's rounding of 1 (the
// ambiguous case, a right triangle's leg with its opposite angle): the
// tangent triangles exact in the given doubles are one, and a sine above or
// below 1 by more than about 1e-18 gives none or two.
// The excess of a triangle whose angles sum to more than 180.001 is that sum
// less 180; below, it comes from two sides and the angle between them,
// tan(E/2) = t_a t_b sin C / (1 + t_a t_b cos C) with t = tan(side/2), at
// the vertex whose values lie farthest from 180, which has no difference of
// near-equal terms for a small or a thin triangle; the right triangle's is
// 2 atan(t_a t_b), and from three given angles it is their exact sum less
// 180. An excess below the smallest double is 0.
//
// Existence (a triangle exists exactly when these hold; within a few units in
// the last place of an edge either answer may be given):
//   SSS: each side below the sum of the others; perimeter below 360.
//   AAA: A + B + C above 180; each B + C below 180 + A.
//   SAS, ASA: always one triangle.
//   SSA (a, b, A), AAS (A, B, a): sin B = sin b sin A / sin a (sin b =
//     sin a sin B / sin A) at most 1; each candidate B (b) and 180 - B is a
//     triangle when the larger side lies opposite the larger angle and a + b,
//     A + B lie on the same side of 180, decided from the exact signs of
//     a - b, 180 - (a + b) and 90 - A of the given values, never from a
//     rounded candidate. a = b = A = 90 (A = B = a = 90) fit every c = C:
//     not determined.
//   The right triangle, from two circular parts:
//     a and A (b and B): sin b = tan a / tan A at most 1, a and A on the same
//       side of 90: two triangles below 1, one at 1; a = A = 90 is not
//       determined.
//     A and B: cos^2 A + cos^2 B below 1, that is A + B between 90 and 270
//       and A, B less than 90 apart (the reason's number is 1 + cos(A + B)
//       cos(A - B), never below 1).
//     a and c (b and c): |cos c| below |cos a|; a = c = 90 is not determined.
//     c and A (c and B): A = 90 needs c = 90, and c = A = 90 is not
//       determined.
//     a and b, a and B, b and A: always one triangle.
// Two triangles that agree within 1e-9 degrees in every element are one.
//
// Over-determined input (three or more circular parts, four or more
// elements): the triangles are those of one subset of the given parts that
// fixes the triangle, kept when every given part lies within
// tolerance_degrees of them. The subset is the first, in this order, that the
// given parts hold and that does not leave the triangle open:
//   right: a b, A B, a B, b A, c A, c B, a c, b c, a A, b B;
//   general: SAS, ASA, SSS, AAA, AAS, SSA (each in the order of the elements
//     a b c A B C of its first element, then its second, then its third).
// The disagreement uses the same rule on the parts other than the one judged.
// Three general elements with C among them exactly 90 solve as the right
// triangle; an A or B of 90 takes the general formulas.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "spheric/export.h"

namespace spheric {

// The five circular parts of the right triangle, numbered 1 to 5 in the order
// they stand on the circle: each part's neighbours are its adjacent parts,
// the other two its opposite parts.
enum class circular_part : std::uint8_t {
  angle_ac = 1,  // complement of angle A
  side_cc = 2,   // complement of the hypotenuse c
  angle_bc = 3,  // complement of angle B
  side_a = 4,    // leg a
  side_b = 5,    // leg b
};

// The five parts in circle order: the order of every array indexed by part.
inline constexpr std::array<circular_part, 5> circle_order{
    circular_part::angle_ac, circular_part::side_cc, circular_part::angle_bc, circular_part::side_a,
    circular_part::side_b};

// The place of `p` (one of the five) in circle_order, 0 to 4.
constexpr std::size_t index_of(circular_part p) {
  return static_cast<std::size_t>(p) - 1;
}

// The part's name: "angle_ac", "side_cc", "angle_bc", "side_a", "side_b";
// empty for a value that is not a part.
SPHERIC_API std::string_view part_name(circular_part p);

// Degrees. Sides a, b, c; angles A, B, C opposite them; the spherical excess
// A + B + C - 180, computed so that a tiny triangle keeps its relative
// precision. A right triangle has C = 90.
struct triangle {
  double a = 0;
  double b = 0;
  double c = 0;
  double A = 0;
  double B = 0;
  double C = 0;
  double excess = 0;
};

// Why there is no triangle. Each code has one text, reason_template(code).
// In the names, an element letter stands for itself; for the ambiguous cases
// ssa_*_X_y is known angle X with its opposite side x and the other side y,
// aas_*_x_Y is known side x with its opposite angle X and the other angle Y.
enum class reason_code : std::uint8_t {
  none,  // there is a triangle
  // A value outside (0, 180): a side or angle, or the element of a
  // circular part (A = 90 - angle_ac, ...).
  a_outside,
  b_outside,
  c_outside,
  A_outside,
  B_outside,
  C_outside,
  angle_ac_outside,
  side_cc_outside,
  angle_bc_outside,
  // The exact value lies below the smallest positive double.
  a_underflow,
  b_underflow,
  c_underflow,
  A_underflow,
  B_underflow,
  C_underflow,
  // Three sides.
  a_too_long,  // a >= b + c
  b_too_long,
  c_too_long,
  perimeter,  // a + b + c >= 360
  // Three angles.
  angle_sum,    // A + B + C <= 180
  A_too_small,  // B + C >= 180 + A
  B_too_small,
  C_too_small,
  // Two sides and an angle opposite one: the sine of the unknown angle above
  // 1, both candidates breaking the rules of the larger side, not determined.
  ssa_sine_A_b,
  ssa_sine_A_c,
  ssa_sine_B_a,
  ssa_sine_B_c,
  ssa_sine_C_a,
  ssa_sine_C_b,
  ssa_rule_A_b,
  ssa_rule_A_c,
  ssa_rule_B_a,
  ssa_rule_B_c,
  ssa_rule_C_a,
  ssa_rule_C_b,
  ssa_open_A_b,
  ssa_open_A_c,
  ssa_open_B_a,
  ssa_open_B_c,
  ssa_open_C_a,
  ssa_open_C_b,
  // Two angles and a side opposite one, the same three.
  aas_sine_a_B,
  aas_sine_a_C,
  aas_sine_b_A,
  aas_sine_b_C,
  aas_sine_c_A,
  aas_sine_c_B,
  aas_rule_a_B,
  aas_rule_a_C,
  aas_rule_b_A,
  aas_rule_b_C,
  aas_rule_c_A,
  aas_rule_c_B,
  aas_open_a_B,
  aas_open_a_C,
  aas_open_b_A,
  aas_open_b_C,
  aas_open_c_A,
  aas_open_c_B,
  // The right triangle (C = 90).
  right_sine_a,    // sin b = tan a / tan A above 1
  right_sine_b,    // sin a = tan b / tan B above 1
  right_sides_a,   // a and A on different sides of 90
  right_sides_b,   // b and B on different sides of 90
  right_ninety_a,  // one of a and A is 90, the other not
  right_ninety_b,  // one of b and B is 90, the other not
  right_cosine_a,  // |cos c| not below |cos a|
  right_cosine_b,  // |cos c| not below |cos b|
  right_angles,    // cos^2 A + cos^2 B not below 1
  right_pole_A,    // A = 90 with c other than 90
  right_pole_B,    // B = 90 with c other than 90
  right_open_a_A,  // a = A = 90
  right_open_b_B,  // b = B = 90
  right_open_c_A,  // c = A = 90
  right_open_c_B,  // c = B = 90
  right_open_a_c,  // a = c = 90
  right_open_b_c,  // b = c = 90
  // Whatever the case.
  disagree,    // over-determined, and no triangle has every given part
  too_few,     // fewer than two circular parts or three elements
  repeated,    // a part or element given twice
  not_finite,  // a value that is not a finite number
};

// A number in a reason: an angle in degrees (a front end writes it as it
// writes angles, in DMS under --dms) or a plain ratio or decimal.
// Always finite: a value beyond the range of double (a ratio of sines far
// below the smallest double) is the largest double of its sign.
struct reason_number {
  double value = 0;
  bool is_angle = true;
};

struct no_triangle {
  reason_code code{};
  std::array<reason_number, 4> numbers{};
  int count = 0;  // numbers used
};

// The reason's text with "{0}".."{3}" where its numbers go, in the triangle's
// own terms: "side a = {0} is at least the sum of the others, b + c = {1}".
// Static text. Empty for reason_code::none and for any other value of the
// type that is not a code (never a read outside the table).
SPHERIC_API std::string_view reason_template(reason_code code);

// The reason's text with its numbers written in, for a caller without a
// number format of its own: each to 15 significant digits as printf's
// "%.15g" writes them in the "C" locale, whatever the program's locale (an
// angle as plain degrees): "side a = 100.5 is at least the sum of the
// others, b + c = 70.25". Empty for reason_code::none and for a value that
// is not a code.
SPHERIC_API std::string reason_text(const no_triangle& reason);

struct triangle_set {
  int count = 0;                        // 0, 1 or 2
  std::array<triangle, 2> triangles{};  // the first `count` of them
  no_triangle reason;                   // when count == 0
};

// How far apart two values count as the same: in degrees, for the
// disagreement of given parts and for matching the window's parts to a
// triangle. Well above the rounding of either computation (the window's
// arcsine loses up to about 1e-6 degrees just below a right angle), well
// below anything typed on purpose.
inline constexpr double tolerance_degrees = 1e-5;

// --- The right triangle, from circular parts (right angle at C, C = 90) ---

// A circular part given in degrees.
struct given_part {
  circular_part part;
  double degrees;
};

// Every right triangle (C = 90) that has all the given parts within
// tolerance_degrees: `count` distinct parts, in any order. Domain: side_a
// and side_b in (0, 180); angle_ac, side_cc and angle_bc in (-90, 90) (their
// elements in (0, 180)). Two parts give their triangle, by the existence
// rules of the opening comment: two only for a leg with its opposite angle
// (side_a with angle_ac, side_b with angle_bc); more parts are
// over-determined. No triangle (count 0) gives the reason: first, part by
// part in the order given, a part given twice (repeated) or a value NaN or
// infinite (not_finite); then the first part outside its domain
// (a_outside, b_outside, angle_ac_outside, side_cc_outside,
// angle_bc_outside); fewer than two parts (too_few); then the existence
// rules' reasons, an element below the smallest double (*_underflow), and
// disagree when no triangle has every given part.
SPHERIC_API triangle_set solve_right(const given_part* given, std::size_t count);

// The triangles of two distinct parts: solve_right of the pair.
SPHERIC_API triangle_set solve_right(given_part first, given_part second);

// The right triangle with legs a and b, each in (0, 180), as solve_right of
// side_a and side_b gives it; all zeros where that gives none (a leg outside
// (0, 180) or not finite).
SPHERIC_API triangle triangle_from_legs(double a, double b);

// The rules of circular parts: the sine of a middle part is the product of
// the tangents of its two adjacent parts (its neighbours on the circle), and
// the product of the cosines of its two opposite parts (the other two).
enum class part_rule : std::uint8_t { tangents, cosines };

// How one of the five parts stands when two are known: known, or derived by
// one rule whose three parts are it and the two known ones. The rule is
// sin middle = tan with[0] tan with[1] (tangents: `with` are the middle's
// adjacent parts) or sin middle = cos with[0] cos with[1] (cosines: its
// opposite parts), `with` in circle order; the derived part is the middle or
// one of `with`. For a known part, rule, middle and with mean nothing.
struct part_derivation {
  circular_part part = circular_part::angle_ac;  // the part described
  bool known = false;
  part_rule rule = part_rule::tangents;
  circular_part middle = circular_part::angle_ac;
  std::array<circular_part, 2> with{};
};

// For each of the five parts in circle order, how it follows from the two
// known parts `first` and `second` (in either order): each of the three
// others by the one rule relating it to both (any three parts of the circle
// are either three neighbours, the one between them the middle of the
// tangents rule, or two neighbours and the part opposite both, that part the
// middle of the cosines rule). Nothing when the two are the same part or
// either is not a part. Which rule applies depends on the parts alone, not
// on their values.
SPHERIC_API std::optional<std::array<part_derivation, 5>> rules_of_parts(circular_part first,
                                                                         circular_part second);

// The five circular parts of `t`, in circle order (angle_ac, side_cc,
// angle_bc, side_a, side_b): 90 - A, 90 - c, 90 - B, a, b, each difference
// rounded once. `t` is not checked.
SPHERIC_API std::array<double, 5> circular_parts(const triangle& t);

// x - y taken around the circle, in (-180, 180]: the rounded difference
// itself when it lies within a half turn, else its exact remainder modulo
// 360; -180 becomes 180. NaN when x - y is not finite.
SPHERIC_API double angle_difference(double x, double y);

// For each given part, in the order given (entry i for given[i], the first
// five): its value minus the value the other given parts imply, around the
// circle (angle_difference), in degrees. The others imply a value when a
// pair of them, the first in the order of the opening comment that makes a
// triangle, does; of two triangles the nearer value counts. Nothing for a
// part the others imply nothing of, and for every part when fewer than
// three are given or solve_right refuses them (repeated, not finite,
// outside).
SPHERIC_API std::array<std::optional<double>, 5> disagreement(const given_part* given,
                                                              std::size_t count);

// True when some difference of disagreement() or general_disagreement() is
// there and not within tolerance_degrees of 0; false for none at all.
SPHERIC_API bool is_inconsistent(const std::optional<double>* differences, std::size_t count);

// --- The general triangle ---

enum class element : std::uint8_t { a, b, c, A, B, C };

// "a", "b", "c", "A", "B", "C"; empty for a value that is not an element.
SPHERIC_API std::string_view element_name(element e);

struct given_element {
  spheric::element element;
  double degrees;
};

// Every triangle that has all the given elements within tolerance_degrees:
// `count` distinct elements, in any order, each in (0, 180). Three give
// their triangle by the existence rules of the opening comment: SSS, AAA,
// SAS and ASA one or none, SSA and AAS none, one or two; C exactly 90 among
// them solves as the right triangle. More are over-determined. No triangle
// (count 0) gives the reason: first, element by element in the order given,
// one given twice or a value that is not an element (repeated) or a value
// NaN or infinite (not_finite); then the first outside (0, 180) (a_outside
// .. C_outside); fewer than three elements (too_few); then the existence
// rules' reasons, an element below the smallest double (*_underflow), and
// disagree when no triangle has every given element.
SPHERIC_API triangle_set solve_general(const given_element* given, std::size_t count);

// As disagreement(), for the general elements, in the order given (entry i
// for given[i], the first six): each given element's value minus the value
// the others imply (the first subset of three in the order of the opening
// comment that makes a triangle), in degrees, not taken around the circle.
// Nothing for an element the others imply nothing of, and for every element
// when fewer than four are given or solve_general refuses them.
SPHERIC_API std::array<std::optional<double>, 6> general_disagreement(const given_element* given,
                                                                      std::size_t count);

// --- The work: the perpendicular from C onto the great circle of side c ---
struct triangle_work {
  double height = 0;  // length of the perpendicular, degrees, in (0, 90]
  double foot = 0;    // signed distance of its foot from A along AB: negative, or
                      // beyond c, when the foot falls outside the side
  int count = 0;      // right triangles made: 2, 1 (foot on a vertex), 0 (C at
                      // the pole of side c: a = b = 90, every point of the circle
                      // is a foot; height 90 and foot 0 then)
  // Each right triangle's five circular parts in circle order (angle_ac,
  // side_cc, angle_bc, side_a, side_b), lettered with the right angle at the
  // foot, A at the end of side c, B at C: first the one at A, then the one at
  // B of the original triangle.
  std::array<std::array<double, 5>, 2> right{};
};

// The work of `t`, a proper triangle (as solve_right and solve_general give
// them), from its own sides and angles: the foot's position by atan2 of the
// perpendicular's coordinates, each right triangle solved from its legs
// (the height and the part of side c); within 1e-9 degrees of the exact
// work of t's values. A foot exactly on a vertex makes one right triangle;
// the pole case (none) is a = b = 90: angles of 90 with other sides are
// 90 by rounding, and their cosines come from the sides (the pole case
// stands only where those leave no right triangle either, a side c whose
// square lies below the smallest double). For anything but a proper
// triangle the numbers mean nothing.
SPHERIC_API triangle_work work_of(const triangle& t);

// --- The same, on any contiguous container (std::array, std::vector,
// std::span, a built-in array) of given parts, elements or differences ---

template <class Given>
auto solve_right(const Given& given) -> decltype(solve_right(std::data(given), std::size(given))) {
  return solve_right(std::data(given), std::size(given));
}
template <class Given>
auto solve_general(const Given& given)
    -> decltype(solve_general(std::data(given), std::size(given))) {
  return solve_general(std::data(given), std::size(given));
}
template <class Given>
auto disagreement(const Given& given)
    -> decltype(disagreement(std::data(given), std::size(given))) {
  return disagreement(std::data(given), std::size(given));
}
template <class Given>
auto general_disagreement(const Given& given)
    -> decltype(general_disagreement(std::data(given), std::size(given))) {
  return general_disagreement(std::data(given), std::size(given));
}
template <class Differences>
auto is_inconsistent(const Differences& differences)
    -> decltype(is_inconsistent(std::data(differences), std::size(differences))) {
  return is_inconsistent(std::data(differences), std::size(differences));
}

}  // namespace spheric
