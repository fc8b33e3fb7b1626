// The texts of the reasons why there is no triangle: one for each
// reason_code, with "{0}".."{3}" where its numbers go, and reason_text, which
// writes the numbers in. Plain constant data: nothing is built at run time.
#include <array>
#include <cstddef>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "library/decimal.h"
#include "spheric/triangle.h"

namespace spheric {
namespace {

// Turns a no_triangle into an English sentence. The table of templates is checked against
// reason_code at compile time, then spread over an array with a slot for each value the code's
// type can hold, and reason_template indexes that array without a bounds test of its own.
// reason_text fetches a template there and copies it, putting the reason's numbers in place of the
// placeholders. An entry must stand at the position of its code, with not_finite last, or the
// build stops.
struct template_entry {
  // Only in_code_order reads this: once the order is proved, an entry's position alone stands for
  // its code.
  reason_code code;
  // Views a string literal, which lasts for the whole run, so the copies in by_value and the view
  // that reason_template returns need no owner.
  std::string_view text;
};

// In the order of reason_code, which in_code_order checks.
constexpr template_entry templates[] = {
    {reason_code::none, ""},
    // A value outside (0, 180).
    {reason_code::a_outside, "a = {0} lies outside (0, 180)"},
    {reason_code::b_outside, "b = {0} lies outside (0, 180)"},
    {reason_code::c_outside, "c = {0} lies outside (0, 180)"},
    {reason_code::A_outside, "A = {0} lies outside (0, 180)"},
    {reason_code::B_outside, "B = {0} lies outside (0, 180)"},
    {reason_code::C_outside, "C = {0} lies outside (0, 180)"},
    {reason_code::angle_ac_outside, "A = 90 - angle_ac = {0} lies outside (0, 180)"},
    {reason_code::side_cc_outside, "c = 90 - side_cc = {0} lies outside (0, 180)"},
    {reason_code::angle_bc_outside, "B = 90 - angle_bc = {0} lies outside (0, 180)"},
    // An exact value below the smallest positive double.
    {reason_code::a_underflow, "a would fall below the smallest positive double"},
    {reason_code::b_underflow, "b would fall below the smallest positive double"},
    {reason_code::c_underflow, "c would fall below the smallest positive double"},
    {reason_code::A_underflow, "A would fall below the smallest positive double"},
    {reason_code::B_underflow, "B would fall below the smallest positive double"},
    {reason_code::C_underflow, "C would fall below the smallest positive double"},
    // Three sides.
    {reason_code::a_too_long, "side a = {0} is at least the sum of the others, b + c = {1}"},
    {reason_code::b_too_long, "side b = {0} is at least the sum of the others, a + c = {1}"},
    {reason_code::c_too_long, "side c = {0} is at least the sum of the others, a + b = {1}"},
    {reason_code::perimeter, "the perimeter a + b + c = {0} is 360 or more"},
    // Three angles.
    {reason_code::angle_sum, "the angles sum to A + B + C = {0}, 180 or less"},
    {reason_code::A_too_small, "B + C = {0} is at least 180 + A = {1}"},
    {reason_code::B_too_small, "A + C = {0} is at least 180 + B = {1}"},
    {reason_code::C_too_small, "A + B = {0} is at least 180 + C = {1}"},
    // Two sides and an angle opposite one.
    {reason_code::ssa_sine_A_b, "sin B = sin b sin A / sin a = {0} is above 1"},
    {reason_code::ssa_sine_A_c, "sin C = sin c sin A / sin a = {0} is above 1"},
    {reason_code::ssa_sine_B_a, "sin A = sin a sin B / sin b = {0} is above 1"},
    {reason_code::ssa_sine_B_c, "sin C = sin c sin B / sin b = {0} is above 1"},
    {reason_code::ssa_sine_C_a, "sin A = sin a sin C / sin c = {0} is above 1"},
    {reason_code::ssa_sine_C_b, "sin B = sin b sin C / sin c = {0} is above 1"},
    {reason_code::ssa_rule_A_b,
     "both candidates for B, {0} and {1}, break a rule: the larger side lies opposite the larger "
     "angle, and a + b, A + B lie on the same side of 180"},
    {reason_code::ssa_rule_A_c,
     "both candidates for C, {0} and {1}, break a rule: the larger side lies opposite the larger "
     "angle, and a + c, A + C lie on the same side of 180"},
    {reason_code::ssa_rule_B_a,
     "both candidates for A, {0} and {1}, break a rule: the larger side lies opposite the larger "
     "angle, and b + a, B + A lie on the same side of 180"},
    {reason_code::ssa_rule_B_c,
     "both candidates for C, {0} and {1}, break a rule: the larger side lies opposite the larger "
     "angle, and b + c, B + C lie on the same side of 180"},
    {reason_code::ssa_rule_C_a,
     "both candidates for A, {0} and {1}, break a rule: the larger side lies opposite the larger "
     "angle, and c + a, C + A lie on the same side of 180"},
    {reason_code::ssa_rule_C_b,
     "both candidates for B, {0} and {1}, break a rule: the larger side lies opposite the larger "
     "angle, and c + b, C + B lie on the same side of 180"},
    {reason_code::ssa_open_A_b, "a = b = A = 90 fit every c = C: the triangle is not determined"},
    {reason_code::ssa_open_A_c, "a = c = A = 90 fit every b = B: the triangle is not determined"},
    {reason_code::ssa_open_B_a, "b = a = B = 90 fit every c = C: the triangle is not determined"},
    {reason_code::ssa_open_B_c, "b = c = B = 90 fit every a = A: the triangle is not determined"},
    {reason_code::ssa_open_C_a, "c = a = C = 90 fit every b = B: the triangle is not determined"},
    {reason_code::ssa_open_C_b, "c = b = C = 90 fit every a = A: the triangle is not determined"},
    // Two angles and a side opposite one.
    {reason_code::aas_sine_a_B, "sin b = sin a sin B / sin A = {0} is above 1"},
    {reason_code::aas_sine_a_C, "sin c = sin a sin C / sin A = {0} is above 1"},
    {reason_code::aas_sine_b_A, "sin a = sin b sin A / sin B = {0} is above 1"},
    {reason_code::aas_sine_b_C, "sin c = sin b sin C / sin B = {0} is above 1"},
    {reason_code::aas_sine_c_A, "sin a = sin c sin A / sin C = {0} is above 1"},
    {reason_code::aas_sine_c_B, "sin b = sin c sin B / sin C = {0} is above 1"},
    {reason_code::aas_rule_a_B,
     "both candidates for b, {0} and {1}, break a rule: the larger side lies opposite the larger "
     "angle, and a + b, A + B lie on the same side of 180"},
    {reason_code::aas_rule_a_C,
     "both candidates for c, {0} and {1}, break a rule: the larger side lies opposite the larger "
     "angle, and a + c, A + C lie on the same side of 180"},
    {reason_code::aas_rule_b_A,
     "both candidates for a, {0} and {1}, break a rule: the larger side lies opposite the larger "
     "angle, and b + a, B + A lie on the same side of 180"},
    {reason_code::aas_rule_b_C,
     "both candidates for c, {0} and {1}, break a rule: the larger side lies opposite the larger "
     "angle, and b + c, B + C lie on the same side of 180"},
    {reason_code::aas_rule_c_A,
     "both candidates for a, {0} and {1}, break a rule: the larger side lies opposite the larger "
     "angle, and c + a, C + A lie on the same side of 180"},
    {reason_code::aas_rule_c_B,
     "both candidates for b, {0} and {1}, break a rule: the larger side lies opposite the larger "
     "angle, and c + b, C + B lie on the same side of 180"},
    {reason_code::aas_open_a_B, "A = B = a = 90 fit every c = C: the triangle is not determined"},
    {reason_code::aas_open_a_C, "A = C = a = 90 fit every b = B: the triangle is not determined"},
    {reason_code::aas_open_b_A, "B = A = b = 90 fit every c = C: the triangle is not determined"},
    {reason_code::aas_open_b_C, "B = C = b = 90 fit every a = A: the triangle is not determined"},
    {reason_code::aas_open_c_A, "C = A = c = 90 fit every b = B: the triangle is not determined"},
    {reason_code::aas_open_c_B, "C = B = c = 90 fit every a = A: the triangle is not determined"},
    // The right triangle.
    {reason_code::right_sine_a,
     "sin b = tan a / tan A = {0} is above 1: the leg a lies farther from 90 than its opposite "
     "angle A"},
    {reason_code::right_sine_b,
     "sin a = tan b / tan B = {0} is above 1: the leg b lies farther from 90 than its opposite "
     "angle B"},
    {reason_code::right_sides_a,
     "a = {0} and A = {1} lie on different sides of 90: a leg and its opposite angle lie on the "
     "same side"},
    {reason_code::right_sides_b,
     "b = {0} and B = {1} lie on different sides of 90: a leg and its opposite angle lie on the "
     "same side"},
    {reason_code::right_ninety_a,
     "a = {0} and A = {1}: a leg and its opposite angle are both 90 or neither"},
    {reason_code::right_ninety_b,
     "b = {0} and B = {1}: a leg and its opposite angle are both 90 or neither"},
    {reason_code::right_cosine_a,
     "|cos c| = {0} is not below |cos a| = {1}: the hypotenuse c must lie nearer 90 than the leg "
     "a"},
    {reason_code::right_cosine_b,
     "|cos c| = {0} is not below |cos b| = {1}: the hypotenuse c must lie nearer 90 than the leg "
     "b"},
    {reason_code::right_angles,
     "cos^2 A + cos^2 B = {0} is not below 1: A + B must exceed 90 and A and B lie less than 90 "
     "apart"},
    {reason_code::right_pole_A,
     "A = 90 with C = 90 puts B at the pole of side b, so c = 90, but c = {0}"},
    {reason_code::right_pole_B,
     "B = 90 with C = 90 puts A at the pole of side a, so c = 90, but c = {0}"},
    {reason_code::right_open_a_A, "a = A = 90 fit every b: the triangle is not determined"},
    {reason_code::right_open_b_B, "b = B = 90 fit every a: the triangle is not determined"},
    {reason_code::right_open_c_A, "c = A = 90 fit every b: the triangle is not determined"},
    {reason_code::right_open_c_B, "c = B = 90 fit every a: the triangle is not determined"},
    {reason_code::right_open_a_c, "a = c = 90 fit every b: the triangle is not determined"},
    {reason_code::right_open_b_c, "b = c = 90 fit every a: the triangle is not determined"},
    // Whatever the case.
    {reason_code::disagree, "the given parts disagree"},
    {reason_code::too_few, "too few parts given to fix a triangle"},
    {reason_code::repeated, "a part given twice"},
    {reason_code::not_finite, "a given value is not a finite number"},
};

// Compares each entry's position with its code's number, then the number of entries with the
// number of codes. Both tests are needed: the loop visits only entries that exist, so it cannot
// notice one left out at the end. The codes must therefore run from 0 without gaps: none is 0,
// a_outside is 1, and so on.
constexpr bool in_code_order() {
  for (std::size_t k = 0; k < std::size(templates); ++k) {
    // An entry left out in the middle moves all later ones down by one, so the first entry after
    // the gap already fails here; of two swapped entries the earlier one does.
    if (templates[k].code != static_cast<reason_code>(k)) return false;
  }
  // Takes not_finite as the last code. A code added behind it, with its entry, makes the table one
  // longer than this sum, so this line must then name the new last code.
  return std::size(templates) == static_cast<std::size_t>(reason_code::not_finite) + 1;
}
// Must hold before texts_by_value is of use, since that function files the texts by position and
// never looks at the codes.
static_assert(in_code_order(), "one text for each reason_code, in its order");

// The text of every value a reason_code can hold (its type is one byte): the
// codes' own, and for each value past the last code the empty text, so that
// no value, however it was made, reads past the table.
using code_value = std::underlying_type_t<reason_code>;
// The highest value needs a slot too, hence the 1; it is added after widening to size_t, so the
// sum cannot wrap in the narrow type. An unsigned byte gives 255 + 1 = 256 slots.
constexpr std::size_t code_values = std::size_t{std::numeric_limits<code_value>::max()} + 1;

// The braces make every slot an empty view first; the loop then overwrites the leading ones, one
// for each entry, and the rest stay empty for values that are no code.
constexpr std::array<std::string_view, code_values> texts_by_value() {
  std::array<std::string_view, code_values> out{};
  // Position k serves as the code's number, which the assertion on in_code_order allows. Should
  // the table ever outgrow the array, the write past its end would not be a constant expression
  // and the build would fail.
  for (std::size_t k = 0; k < std::size(templates); ++k) out[k] = templates[k].text;
  return out;
}
// Being constexpr, the array is filled during compilation, so a lookup is one indexing step and
// works even during the initialization of other static objects.
constexpr std::array<std::string_view, code_values> by_value = texts_by_value();
// The last entry has arrived in its own slot, so the copying loop ran to the table's end.
static_assert(by_value[std::size(templates) - 1] == templates[std::size(templates) - 1].text);
// This is what lets reason_template index without a test: the largest index its cast can give is
// still below the array's size.
static_assert(std::size(by_value) > std::numeric_limits<code_value>::max(),
              "a text for every value");
// Looks at the first slot behind the codes. It also requires that one exists: if the codes used up
// all the values, this index would lie outside the array and the assertion would not compile.
static_assert(by_value[std::size(templates)].empty(), "no text past the last code");

}  // namespace

// Gives the text with its placeholders still in it. The code none and a value past the last code
// both give an empty view, so an empty result does not tell the two apart.
std::string_view reason_template(reason_code code) {
  return by_value[static_cast<code_value>(code)];
}

// One pass over the template from left to right; what is written is not scanned again. With the
// code a_too_long and the numbers 100 and 90 the result is "side a = 100 is at least the sum of
// the others, b + c = 90". An empty template gives an empty string. The flag that tells an angle
// from a ratio is not read, so both are written alike, without a unit.
std::string reason_text(const no_triangle& reason) {
  const std::string_view t = reason_template(reason.code);
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // The length is tested before the two characters ahead are read, so a brace near the end of
    // the text reads nothing past it. Only a brace, one digit from 0 to 3 and a closing brace
    // count as a placeholder; any other brace is copied like ordinary text.
    if (t[i] == '{' && i + 2 < t.size() && t[i + 2] == '}' && t[i + 1] >= '0' && t[i + 1] <= '3') {
      const int n = t[i + 1] - '0';
      // A reason may carry fewer numbers than its template asks for. The test against count keeps
      // unset numbers out of the text: with a count of 1, "{1}" is written as 0.
      const double value = n < reason.count ? reason.numbers[n].value : 0.0;
      // 15 significant digits, as printf's %.15g writes them in the "C"
      // locale, whatever the program's locale; at most 22 characters
      // ("-1.23456789012345e-308").
      char text[32];
      // The returned pointer marks the end of the digits, so no terminating zero is needed. It is
      // used without a test, which rests on the buffer's 32 characters exceeding the 22 that 15
      // digits can take; more digits need that sum done again.
      out.append(text, detail::write_general(text, text + sizeof text, value, 15));
      // Passes the digit and the closing brace, and the loop's own step passes the opening one. In
      // "a = {0} lies" the brace is at 4, i becomes 6 here, and copying goes on at 7.
      i += 2;
    } else {
      out.push_back(t[i]);
    }
  }
  return out;
}

}  // namespace spheric
