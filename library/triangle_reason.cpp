// The texts of the reasons why there is no triangle.
#include <cstdio>
#include <string>
#include <utility>

#include "library/triangle_math.h"
#include "spheric/triangle.h"

namespace spheric {
namespace {

using triangle_math::ambiguous_index;
using triangle_math::offset;

// --- The texts ---

struct template_table {
  std::string text[static_cast<int>(reason_code::not_finite) + 1];
};

std::string upper(char x) {
  return std::string(1, static_cast<char>(x - 'a' + 'A'));
}

void set(template_table& t, reason_code code, std::string text) {
  t.text[static_cast<int>(code)] = std::move(text);
}

// The letter of element k, 0 to 5.
std::string name_of(int k) {
  return std::string(element_name(static_cast<element>(k)));
}

// Each element out of range, or too small for a double; the right triangle's
// parts given as complements.
void set_element_texts(template_table& t) {
  for (int k = 0; k < 6; ++k) {
    set(t, offset(reason_code::a_outside, k), name_of(k) + " = {0} lies outside (0, 180)");
    set(t, offset(reason_code::a_underflow, k),
        name_of(k) + " would fall below the smallest positive double");
  }
  set(t, reason_code::angle_ac_outside, "A = 90 - angle_ac = {0} lies outside (0, 180)");
  set(t, reason_code::side_cc_outside, "c = 90 - side_cc = {0} lies outside (0, 180)");
  set(t, reason_code::angle_bc_outside, "B = 90 - angle_bc = {0} lies outside (0, 180)");
}

// The inequalities of three sides or three angles.
void set_sum_texts(template_table& t) {
  for (int k = 0; k < 3; ++k) {
    const std::string x = name_of(k);
    std::string others = k == 0 ? "b + c" : k == 1 ? "a + c" : "a + b";
    set(t, offset(reason_code::a_too_long, k),
        "side " + x + " = {0} is at least the sum of the others, " + others + " = {1}");
    std::string angles = k == 0 ? "B + C" : k == 1 ? "A + C" : "A + B";
    set(t, offset(reason_code::A_too_small, k),
        angles + " = {0} is at least 180 + " + upper(x[0]) + " = {1}");
  }
  set(t, reason_code::perimeter, "the perimeter a + b + c = {0} is 360 or more");
  set(t, reason_code::angle_sum, "the angles sum to A + B + C = {0}, 180 or less");
}

// "sin p = sin q sin r / sin s = {0} is above 1": the sine rule's answer.
std::string sine_text(const std::string& p, const std::string& q, const std::string& r,
                      const std::string& s) {
  return "sin " + p + " = sin " + q + " sin " + r + " / sin " + s + " = {0} is above 1";
}

// Both candidates for `unknown` break a rule of the sides x, y and their
// opposite angles X, Y.
std::string rule_text(const std::string& unknown, const std::string& x, const std::string& y,
                      const std::string& X, const std::string& Y) {
  return "both candidates for " + unknown +
         ", {0} and {1}, break a rule: the larger side lies opposite the larger angle, and " + x +
         " + " + y + ", " + X + " + " + Y + " lie on the same side of 180";
}

// Three given elements of 90 that leave the pair z, Z open.
std::string open_text(const std::string& first, const std::string& second, const std::string& third,
                      const std::string& z, const std::string& Z) {
  return first + " = " + second + " = " + third + " = 90 fit every " + z + " = " + Z +
         ": the triangle is not determined";
}

// The ambiguous cases, for each ordered pair of elements x, y.
void set_ambiguous_texts(template_table& t) {
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (y == x) continue;
      const int z = 3 - x - y;
      const std::string sx = name_of(x), sy = name_of(y), sz = name_of(z);
      const std::string ax = name_of(3 + x), ay = name_of(3 + y), az = name_of(3 + z);
      const int index = ambiguous_index(x, y);
      set(t, offset(reason_code::ssa_sine_A_b, index), sine_text(ay, sy, ax, sx));
      set(t, offset(reason_code::ssa_rule_A_b, index), rule_text(ay, sx, sy, ax, ay));
      set(t, offset(reason_code::ssa_open_A_b, index), open_text(sx, sy, ax, sz, az));
      set(t, offset(reason_code::aas_sine_a_B, index), sine_text(sy, sx, ay, ax));
      set(t, offset(reason_code::aas_rule_a_B, index), rule_text(sy, sx, sy, ax, ay));
      set(t, offset(reason_code::aas_open_a_B, index), open_text(ax, ay, sx, sz, az));
    }
  }
}

// The right triangle, for the leg a with its angle A and for b with B.
void set_right_texts(template_table& t) {
  for (int k = 0; k < 2; ++k) {
    const std::string x = k == 0 ? "a" : "b", y = k == 0 ? "b" : "a";
    const std::string X = upper(x[0]);
    set(t, offset(reason_code::right_sine_a, k),
        "sin " + y + " = tan " + x + " / tan " + X + " = {0} is above 1: the leg " + x +
            " lies farther from 90 than its opposite angle " + X);
    set(t, offset(reason_code::right_sides_a, k),
        x + " = {0} and " + X +
            " = {1} lie on different sides of 90: a leg and its "
            "opposite angle lie on the same side");
    set(t, offset(reason_code::right_ninety_a, k),
        x + " = {0} and " + X + " = {1}: a leg and its opposite angle are both 90 or neither");
    set(t, offset(reason_code::right_cosine_a, k),
        "|cos c| = {0} is not below |cos " + x +
            "| = {1}: the hypotenuse c must lie nearer "
            "90 than the leg " +
            x);
    set(t, offset(reason_code::right_pole_A, k),
        X + " = 90 with C = 90 puts " + upper(y[0]) + " at the pole of side " + y +
            ", so c = 90, but c = {0}");
    set(t, offset(reason_code::right_open_a_A, k),
        x + " = " + X + " = 90 fit every " + y + ": the triangle is not determined");
    set(t, offset(reason_code::right_open_c_A, k),
        "c = " + X + " = 90 fit every " + y + ": the triangle is not determined");
    set(t, offset(reason_code::right_open_a_c, k),
        x + " = c = 90 fit every " + y + ": the triangle is not determined");
  }
  set(t, reason_code::right_angles,
      "cos^2 A + cos^2 B = {0} is not below 1: A + B must exceed 90 and A and B lie less "
      "than 90 apart");
}

const template_table& templates() {
  static const template_table table = [] {
    template_table t;
    set_element_texts(t);
    set_sum_texts(t);
    set_ambiguous_texts(t);
    set_right_texts(t);
    set(t, reason_code::disagree, "the given parts disagree");
    set(t, reason_code::too_few, "too few parts given to fix a triangle");
    set(t, reason_code::repeated, "a part given twice");
    set(t, reason_code::not_finite, "a given value is not a finite number");
    return t;
  }();
  return table;
}

}  // namespace

std::string_view reason_template(reason_code code) {
  const int k = static_cast<int>(code);
  if (k < 0 || k > static_cast<int>(reason_code::not_finite)) return {};
  return templates().text[k];
}

std::string reason_text(const no_triangle& reason) {
  const std::string_view t = reason_template(reason.code);
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '{' && i + 2 < t.size() && t[i + 2] == '}' && t[i + 1] >= '0' && t[i + 1] <= '3') {
      const int n = t[i + 1] - '0';
      char text[40];
      std::snprintf(text, sizeof text, "%.15g", n < reason.count ? reason.numbers[n].value : 0.0);
      out.append(text);
      i += 2;
    } else {
      out.push_back(t[i]);
    }
  }
  return out;
}

}  // namespace spheric
