#include "spheric/triangle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace spheric {
namespace {

using enum circular_part;

constexpr double rad = std::numbers::pi / 180;

// An independent construction of the triangle with legs a and b: vectors on
// the unit sphere, C at the pole, B at distance a along one meridian, A at
// distance b along the meridian at right angles to it. The hypotenuse is the
// angle between A and B; the angles at A and B are those between the
// tangents of the great circles leaving the vertex.
struct vec {
  double x, y, z;
};
double dot(vec u, vec v) {
  return u.x * v.x + u.y * v.y + u.z * v.z;
}
vec cross(vec u, vec v) {
  return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}
double norm(vec u) {
  return std::sqrt(dot(u, u));
}
double angle_between(vec u, vec v) {
  return std::atan2(norm(cross(u, v)), dot(u, v)) / rad;
}
// The tangent at p of the great circle from p towards q.
vec toward(vec p, vec q) {
  const double k = dot(p, q);
  return {q.x - k * p.x, q.y - k * p.y, q.z - k * p.z};
}

triangle by_vectors(double a, double b) {
  const vec C{0, 0, 1};
  const vec B{std::sin(a * rad), 0, std::cos(a * rad)};
  const vec A{0, std::sin(b * rad), std::cos(b * rad)};
  triangle t;
  t.a = a;
  t.b = b;
  t.c = angle_between(A, B);
  t.A = angle_between(toward(A, C), toward(A, B));
  t.B = angle_between(toward(B, C), toward(B, A));
  return t;
}

void expect_same(const triangle& got, const triangle& want, double tolerance) {
  EXPECT_NEAR(got.a, want.a, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
  EXPECT_NEAR(got.c, want.c, tolerance);
  EXPECT_NEAR(got.A, want.A, tolerance);
  EXPECT_NEAR(got.B, want.B, tolerance);
}

bool same(const triangle& x, const triangle& y, double tolerance) {
  return std::fabs(x.a - y.a) <= tolerance && std::fabs(x.b - y.b) <= tolerance &&
         std::fabs(x.c - y.c) <= tolerance && std::fabs(x.A - y.A) <= tolerance &&
         std::fabs(x.B - y.B) <= tolerance;
}

TEST(triangle, worked_triangles) {
  // Legs 30 and 45: c = 52.2387561, A = 39.2315205, B = 63.4349488 (the
  // complements of the window's side_cc 37.7612439, angle_ac 50.7684795 and
  // angle_bc 26.5650512).
  expect_same(triangle_from_legs(30, 45), {30, 45, 52.2387561, 39.2315205, 63.4349488}, 1e-7);
  // A leg of exactly 90: the other leg's angle equals that leg, and the leg's
  // own angle and the hypotenuse are right angles (where the window's tangent
  // rule gives angle_bc 270).
  const triangle t = triangle_from_legs(90, 30);
  EXPECT_EQ(t.A, 90);
  EXPECT_EQ(t.c, 90);
  EXPECT_NEAR(t.B, 30, 1e-13);
  // Both legs above 90: the hypotenuse below 90, both angles above.
  expect_same(triangle_from_legs(120, 135), by_vectors(120, 135), 1e-10);
}

// Every pair of circular parts of triangles built by vectors gives that
// triangle back (among two, for a leg with its opposite angle), in range and
// by the species rules.
TEST(triangle, every_pair_gives_the_triangle_back) {
  const double legs[] = {5, 30, 45, 60, 89.5, 90, 100, 135, 170};
  for (double a : legs) {
    for (double b : legs) {
      const triangle want = by_vectors(a, b);
      const std::array<double, 5> parts = circular_parts(want);
      for (std::size_t i = 0; i < 5; ++i) {
        for (std::size_t j = i + 1; j < 5; ++j) {
          SCOPED_TRACE(std::string(part_name(circle_order[i])) + ", " +
                       std::string(part_name(circle_order[j])) + " of legs " + std::to_string(a) +
                       ", " + std::to_string(b));
          const triangle_set set =
              solve_right({circle_order[i], parts[i]}, {circle_order[j], parts[j]});
          // A right angle beside a part of 90 leaves the rest open.
          const bool open = (a == 90 && ((i == 0 && j == 3) || (i == 1 && (j == 0 || j == 3)) ||
                                         (i == 0 && j == 1))) ||
                            (b == 90 && ((i == 2 && j == 4) || (i == 1 && (j == 2 || j == 4))));
          if (open) {
            EXPECT_EQ(set.count, 0);
            continue;
          }
          // A leg with its opposite angle where the other leg is 90: the
          // sine of that leg is 1, and the angle rounded to a double puts
          // it a hair above 1 (no triangle) or below (two).
          const auto is = [&](circular_part x, circular_part y) {
            return (circle_order[i] == x && circle_order[j] == y) ||
                   (circle_order[i] == y && circle_order[j] == x);
          };
          const bool tangent = (b == 90 && is(circular_part::side_a, circular_part::angle_ac)) ||
                               (a == 90 && is(circular_part::side_b, circular_part::angle_bc));
          if (tangent && set.count == 0) {
            EXPECT_TRUE(set.reason.code == reason_code::right_sine_a ||
                        set.reason.code == reason_code::right_sine_b)
                << reason_text(set.reason);
            continue;
          }
          ASSERT_GE(set.count, 1) << reason_text(set.reason);
          bool found = false;
          for (int t = 0; t < set.count; ++t) {
            const triangle& got = set.triangles[t];
            found = found || same(got, want, 1e-6);
            for (double x : {got.a, got.b, got.c, got.A, got.B}) {
              EXPECT_GT(x, 0);
              EXPECT_LT(x, 180);
            }
            // Species: a leg and its opposite angle on the same side of 90;
            // c below 90 exactly when the legs are on the same side.
            EXPECT_GE((got.a - 90) * (got.A - 90), -1e-9);
            EXPECT_GE((got.b - 90) * (got.B - 90), -1e-9);
            if (std::fabs(got.c - 90) > 1e-9) {
              EXPECT_EQ(got.c<90, (got.a - 90) * (got.b - 90)> 0);
            }
          }
          EXPECT_TRUE(found);
        }
      }
    }
  }
}

struct ambiguous_case {
  const char* name;
  double leg;    // side_a (or side_b)
  double angle;  // A (or B), the element, not the circular part
  int count;
  double other_leg;  // of the first triangle
  const char* reason;
};

// sin b = tan a / tan A: below 1 two triangles, 1 one, above 1 none.
const ambiguous_case ambiguous_cases[] = {
    // tan 30 / tan 45 = 1/sqrt 3: b = 35.2643897 or 144.7356103.
    {"two", 30, 45, 2, 35.26438968275465, ""},
    {"two above 90", 150, 135, 2, 35.26438968275465, ""},
    {"equal: one", 30, 30, 1, 90, ""},
    {"leg farther from 90 than its angle", 50, 40, 0, 0, "above 1"},
    {"different sides of 90", 30, 120, 0, 0, "different sides of 90"},
    {"both right angles", 90, 90, 0, 0, "not determined"},
};

TEST(triangle, ambiguous_case_on_each_branch) {
  for (const ambiguous_case& c : ambiguous_cases) {
    SCOPED_TRACE(c.name);
    for (bool mirrored : {false, true}) {
      const given_part leg{mirrored ? side_b : side_a, c.leg};
      const given_part angle{mirrored ? angle_bc : angle_ac, 90 - c.angle};
      triangle_set set = solve_right(angle, leg);
      ASSERT_EQ(set.count, c.count) << reason_text(set.reason);
      if (c.count == 0) {
        EXPECT_NE(reason_text(set.reason).find(c.reason), std::string::npos)
            << reason_text(set.reason);
        continue;
      }
      if (mirrored) {
        for (int t = 0; t < set.count; ++t) {
          const triangle m = set.triangles[t];
          set.triangles[t] = {m.b, m.a, m.c, m.B, m.A};
        }
      }
      const triangle& first = set.triangles[0];
      EXPECT_NEAR(first.b, c.other_leg, 1e-9);
      expect_same(first, by_vectors(c.leg, c.other_leg), 1e-9);
      if (c.count == 2) {
        // The second: 180 minus the other leg, minus c, minus the other angle.
        const triangle& second = set.triangles[1];
        EXPECT_NEAR(second.a, first.a, 1e-12);
        EXPECT_NEAR(second.A, first.A, 1e-9);
        EXPECT_NEAR(second.b, 180 - first.b, 1e-9);
        EXPECT_NEAR(second.c, 180 - first.c, 1e-9);
        EXPECT_NEAR(second.B, 180 - first.B, 1e-9);
      }
    }
  }
}

struct no_triangle_case {
  const char* name;
  given_part first;
  given_part second;
  const char* reason;
};

const no_triangle_case no_triangle_cases[] = {
    {"angles too small: A + B below 90", {angle_ac, 60}, {angle_bc, 50}, "A + B must exceed 90"},
    {"angles too far apart", {angle_ac, 80}, {angle_bc, -50}, "less than 90 apart"},
    {"hypotenuse farther from 90 than a leg",
     {side_cc, 40},
     {side_a, 60},
     "nearer 90 than the leg a"},
    {"the same for b", {side_cc, 40}, {side_b, 60}, "nearer 90 than the leg b"},
    {"a leg out of range", {side_a, 200}, {side_b, 30}, "a = 200 lies outside (0, 180)"},
    {"a negative leg", {side_a, -30}, {side_b, 45}, "a = -30 lies outside"},
    {"an angle out of range",
     {angle_ac, -100},
     {side_b, 30},
     "A = 90 - angle_ac = 190 lies outside"},
    {"a zero leg", {side_a, 0}, {side_b, 30}, "a = 0 lies outside"},
    {"A = 90 with c other than 90", {angle_ac, 0}, {side_cc, 30}, "so c = 90, but c = 60"},
    {"c and A right angles", {angle_ac, 0}, {side_cc, 0}, "not determined"},
    {"a leg of 180", {side_a, 180}, {side_b, 30}, "a = 180 lies outside (0, 180)"},
    {"an angle's complement of -90",
     {angle_ac, -90},
     {side_b, 30},
     "A = 90 - angle_ac = 180 lies outside (0, 180)"},
    {"a leg of 90 with its angle not 90",
     {side_b, 90},
     {angle_bc, 30},
     "b = 90 and B = 60: a leg and its opposite angle are both 90 or neither"},
};

TEST(triangle, no_triangle_reasons) {
  for (const no_triangle_case& c : no_triangle_cases) {
    SCOPED_TRACE(c.name);
    const triangle_set set = solve_right(c.first, c.second);
    EXPECT_EQ(set.count, 0);
    EXPECT_NE(reason_text(set.reason).find(c.reason), std::string::npos) << reason_text(set.reason);
  }
}

// Too few given, or a value that is no element: no triangle, and why.
TEST(triangle, too_few_given_or_not_an_element) {
  struct row {
    const char* name;
    std::vector<given_part> right;
    std::vector<given_element> general;
    bool general_call;
    reason_code code;
  };
  const row rows[] = {
      {"one circular part", {{side_a, 30}}, {}, false, reason_code::too_few},
      {"no circular part", {}, {}, false, reason_code::too_few},
      {"two elements", {}, {{element::a, 30}, {element::b, 40}}, true, reason_code::too_few},
      {"no element", {}, {}, true, reason_code::too_few},
      {"a value that is no element",
       {},
       {{element::a, 30}, {element::b, 40}, {static_cast<element>(6), 50}},
       true,
       reason_code::repeated},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const triangle_set set = r.general_call ? solve_general(r.general.data(), r.general.size())
                                            : solve_right(r.right.data(), r.right.size());
    EXPECT_EQ(set.count, 0);
    EXPECT_EQ(set.reason.code, r.code) << reason_text(set.reason);
  }
}

TEST(triangle, disagreement_of_given_parts) {
  // Two given parts imply nothing of each other.
  const given_part pair[] = {{side_a, 30}, {side_b, 45}};
  for (const auto& d : disagreement(pair)) EXPECT_FALSE(d.has_value());

  // Three parts of one triangle, to the last digit: each lies where the
  // other two put it.
  const triangle t = by_vectors(30, 45);
  const given_part consistent[] = {{side_cc, 90 - t.c}, {side_a, 30}, {side_b, 45}};
  const auto agreed = disagreement(consistent);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(agreed[i].has_value());
    EXPECT_NEAR(*agreed[i], 0, 1e-9);
  }
  EXPECT_FALSE(agreed[3].has_value());
  EXPECT_FALSE(is_inconsistent(agreed));

  // angle_ac 30, side_cc 40, angle_bc 50: A = 60 and c = 50 imply
  // cot B = cos c tan A, so angle_bc = 90 - B lies 50 - (90 - B) off.
  const given_part triple[] = {{angle_ac, 30}, {side_cc, 40}, {angle_bc, 50}};
  const auto apart = disagreement(triple);
  const double implied_b = std::atan(1 / (std::cos(50 * rad) * std::tan(60 * rad))) / rad;
  ASSERT_TRUE(apart[2].has_value());
  EXPECT_NEAR(*apart[2], 50 - (90 - implied_b), 1e-9);
  // A = 60 and B = 40 imply cos c = cot A cot B.
  const double implied_c = std::acos(1 / (std::tan(60 * rad) * std::tan(40 * rad))) / rad;
  ASSERT_TRUE(apart[1].has_value());
  EXPECT_NEAR(*apart[1], 40 - (90 - implied_c), 1e-9);
  EXPECT_TRUE(apart[0].has_value());
  EXPECT_TRUE(is_inconsistent(apart));

  // A part moved by twice the tolerance is that far off, and the input is
  // inconsistent; moved by a hundredth of it, not.
  const given_part off[] = {
      {side_cc, 90 - t.c + 2 * tolerance_degrees}, {side_a, 30}, {side_b, 45}};
  const auto moved = disagreement(off);
  EXPECT_NEAR(*moved[0], 2 * tolerance_degrees, 1e-9);
  EXPECT_TRUE(is_inconsistent(moved));
  const given_part near[] = {
      {side_cc, 90 - t.c + tolerance_degrees / 100}, {side_a, 30}, {side_b, 45}};
  EXPECT_FALSE(is_inconsistent(disagreement(near)));
  // Too far below is as inconsistent as too far above.
  const std::optional<double> below[] = {std::nullopt, -2 * tolerance_degrees, 0.0};
  EXPECT_TRUE(is_inconsistent(below));
  const std::optional<double> within[] = {-tolerance_degrees / 2, tolerance_degrees / 2};
  EXPECT_FALSE(is_inconsistent(within));
}

TEST(triangle, angle_difference_goes_around_the_circle) {
  EXPECT_EQ(angle_difference(270, -90), 0);
  EXPECT_EQ(angle_difference(359, 1), -2);
  EXPECT_EQ(angle_difference(1, 359), 2);
  EXPECT_EQ(angle_difference(180, 0), 180);
  EXPECT_EQ(angle_difference(0, 180), 180);
}

// Exact triangles of the given doubles, from a 60-digit reference (mpmath),
// for lines that an earlier computation got wrong: it rounded 90 - part
// before solving, or subtracted near-equal cosines.
struct reference_case {
  const char* name;
  std::array<given_part, 2> given;
  triangle want;  // C = 90; excess unchecked here
};

const reference_case reference_cases[] = {
    {"angles with a leg of 1e-6 (legs 60 and 1e-6)",
     {{{angle_ac, 5.773502635975092e-07}, {angle_bc, 89.99999884529946}}},
     {60.000000407110996, 1.0000000067234515e-06, 60.000000407111003, 89.999999422649736,
      1.1547005414058731e-06, 90, 0}},
    {"angles with a leg under 1e-7 (legs 60 and 1e-8)",
     {{{angle_ac, 5.7735026918962585e-09}, {angle_bc, 89.999999988452994}}},
     {59.999989094705143, 9.999995604442144e-09, 59.999989094705143, 89.999999994226499,
      1.1547001577127958e-08, 90, 0}},
    {"hypotenuse and leg of a 3:4:5 triangle of 1e-5 degrees",
     {{{side_cc, 89.99995}, {side_b, 4e-05}}},
     {3.0000000002768813e-05, 4.0000000000000003e-05, 5.0000000001659828e-05, 36.869897648387024,
      53.130102351623442, 90, 0}},
    {"hypotenuse and leg of 5.5e-12 degrees",
     {{{side_cc, 89.99999999999439}, {side_a, 5.5388686789280326e-12}}},
     {5.5388686789280326e-12, 9.1100580584855384e-13, 5.6132876125047915e-12, 80.65989659759623,
      9.3401034024037646, 90, 0}},
    {"hypotenuse with an angle 1e-9 past 90",
     {{{side_cc, -34.9}, {angle_bc, -1e-9}}},
     {1.4334663832052839e-09, 124.90000000000001, 124.90000000000001, 1.7478060166333214e-09,
      90.000000001000004, 90, 0}},
    {"circular parts of 1e-14",
     {{{angle_ac, 1e-14}, {side_b, 1e-14}}},
     {45, 1e-14, 45, 89.999999999999986, 1.414213562373095e-14, 90, 0}},
    {"subnormal legs",
     {{{side_a, 5e-324}, {side_b, 5e-324}}},
     {4.9406564584124654e-324, 4.9406564584124654e-324, 4.9406564584124654e-324, 45, 45, 90, 0}},
};

// Within 1e-9 degrees, and values below 1 degree to 1e-9 of themselves.
void expect_close(double got, double want) {
  const double allowed = std::fabs(want) < 1 ? 1e-9 * std::fabs(want) : 1e-9;
  EXPECT_NEAR(got, want, allowed);
}

TEST(triangle, lines_once_wrong_give_the_exact_triangle) {
  for (const reference_case& c : reference_cases) {
    SCOPED_TRACE(c.name);
    const triangle_set set = solve_right(c.given);
    ASSERT_EQ(set.count, 1) << reason_text(set.reason);
    const triangle& t = set.triangles[0];
    expect_close(t.a, c.want.a);
    expect_close(t.b, c.want.b);
    expect_close(t.c, c.want.c);
    expect_close(t.A, c.want.A);
    expect_close(t.B, c.want.B);
    EXPECT_EQ(t.C, 90);
  }
}

TEST(triangle, over_determined_parts_give_the_triangles_that_have_them_all) {
  // A = 90, a = 90, b = 30: the legs' triangle has A = 90.
  const given_part three[] = {{angle_ac, 0}, {side_a, 90}, {side_b, 30}};
  const triangle_set right = solve_right(three);
  ASSERT_EQ(right.count, 1) << reason_text(right.reason);
  EXPECT_EQ(right.triangles[0].A, 90);
  EXPECT_EQ(right.triangles[0].c, 90);
  // a = 30, A = 45 has two triangles; only the first has b = 35.26...
  const given_part one_of_two[] = {{angle_ac, 45}, {side_a, 30}, {side_b, 35.26438968275465}};
  const triangle_set kept = solve_right(one_of_two);
  ASSERT_EQ(kept.count, 1);
  EXPECT_NEAR(kept.triangles[0].b, 35.26438968275465, 1e-12);
  // Parts that no triangle has: the reason says so, the disagreement stays.
  const given_part apart[] = {{angle_ac, 30}, {side_cc, 40}, {angle_bc, 50}};
  const triangle_set none = solve_right(apart);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.reason.code, reason_code::disagree);
  EXPECT_TRUE(is_inconsistent(disagreement(apart)));
}

TEST(triangle, the_window_part_words_and_the_general_words_give_one_triangle) {
  // C = 90 by the general words is the triangle of the circular parts; a
  // right angle at A or B, relettered, the same to 1e-10.
  const double legs[][2] = {{30, 45}, {5, 170}, {100, 135}, {89.5, 0.001}, {60, 1e-6}};
  for (const auto& l : legs) {
    SCOPED_TRACE(std::to_string(l[0]) + ", " + std::to_string(l[1]));
    const triangle want = triangle_from_legs(l[0], l[1]);
    const given_element at_c[] = {{element::a, l[0]}, {element::b, l[1]}, {element::C, 90}};
    const given_element at_a[] = {{element::b, l[0]}, {element::c, l[1]}, {element::A, 90}};
    const given_element at_b[] = {{element::c, l[0]}, {element::a, l[1]}, {element::B, 90}};
    const triangle_set c = solve_general(at_c), a = solve_general(at_a), b = solve_general(at_b);
    ASSERT_EQ(c.count, 1);
    ASSERT_EQ(a.count, 1);
    ASSERT_EQ(b.count, 1);
    const triangle& tc = c.triangles[0];
    const triangle& ta = a.triangles[0];
    const triangle& tb = b.triangles[0];
    for (auto [got, expected] :
         std::initializer_list<std::pair<double, double>>{{tc.c, want.c},
                                                          {tc.A, want.A},
                                                          {tc.B, want.B},
                                                          {tc.excess, want.excess},
                                                          {ta.a, want.c},
                                                          {ta.B, want.A},
                                                          {ta.C, want.B},
                                                          {ta.excess, want.excess},
                                                          {tb.b, want.c},
                                                          {tb.C, want.A},
                                                          {tb.A, want.B},
                                                          {tb.excess, want.excess}}) {
      EXPECT_NEAR(got, expected, 1e-10);
    }
  }
}

struct general_case_row {
  const char* name;
  std::array<given_element, 3> given;
  int count;
  reason_code code;  // when count is 0
  const char* text;  // the reason's text with its numbers, when count is 0
};

using enum element;

const general_case_row general_rows[] = {
    {"SSA: two triangles", {{{a, 50}, {b, 60}, {A, 40}}}, 2, reason_code::none, ""},
    {"SSS: a side too long",
     {{{a, 100}, {b, 30}, {c, 40}}},
     0,
     reason_code::a_too_long,
     "side a = 100 is at least the sum of the others, b + c = 70"},
    {"SSS: perimeter of 360",
     {{{a, 170}, {b, 100}, {c, 90}}},
     0,
     reason_code::perimeter,
     "the perimeter a + b + c = 360 is 360 or more"},
    {"AAA: angles summing to 180",
     {{{A, 60}, {B, 60}, {C, 60}}},
     0,
     reason_code::angle_sum,
     "the angles sum to A + B + C = 180, 180 or less"},
    {"AAA: an angle too small",
     {{{A, 10}, {B, 100}, {C, 100}}},
     0,
     reason_code::A_too_small,
     "B + C = 200 is at least 180 + A = 190"},
    {"AAA: the last angle too small",
     {{{A, 100}, {B, 100}, {C, 10}}},
     0,
     reason_code::C_too_small,
     "A + B = 200 is at least 180 + C = 190"},
    {"SSA: sine above 1",
     {{{a, 20}, {b, 60}, {A, 40}}},
     0,
     reason_code::ssa_sine_A_b,
     "sin B = sin b sin A / sin a = 1.62759536269875 is above 1"},
    {"SSA: both candidates break a rule",
     {{{a, 10}, {b, 10}, {A, 100}}},
     0,
     reason_code::ssa_rule_A_b,
     "both candidates for B, 100 and 100, break a rule: the larger side lies opposite the larger "
     "angle, and a + b, A + B lie on the same side of 180"},
    {"AAS: sine above 1",
     {{{A, 10}, {B, 20}, {a, 40}}},
     0,
     reason_code::aas_sine_a_B,
     "sin b = sin a sin B / sin A = 1.26604444311898 is above 1"},
    {"AAS: both candidates break a rule",
     {{{A, 10}, {B, 10}, {a, 100}}},
     0,
     reason_code::aas_rule_a_B,
     "both candidates for b, 100 and 80, break a rule: the larger side lies opposite the larger "
     "angle, and a + b, A + B lie on the same side of 180"},
    {"SSA: not determined", {{{a, 90}, {b, 90}, {A, 90}}}, 0, reason_code::ssa_open_A_b, nullptr},
    {"AAS: not determined", {{{A, 90}, {B, 90}, {a, 90}}}, 0, reason_code::aas_open_a_B, nullptr},
    {"a value outside (0, 180)",
     {{{a, 200}, {b, 30}, {c, 40}}},
     0,
     reason_code::a_outside,
     "a = 200 lies outside (0, 180)"},
    {"SSA: equal sides other than 90 with a right angle",
     {{{a, 30}, {b, 30}, {A, 90}}},
     0,
     reason_code::ssa_rule_A_b,
     "both candidates for B, 90 and 90, break a rule: the larger side lies opposite the larger "
     "angle, and a + b, A + B lie on the same side of 180"},
    {"a side of exactly 180",
     {{{a, 180}, {b, 30}, {c, 40}}},
     0,
     reason_code::a_outside,
     "a = 180 lies outside (0, 180)"},
    {"an angle of exactly 180",
     {{{b, 30}, {c, 40}, {A, 180}}},
     0,
     reason_code::A_outside,
     "A = 180 lies outside (0, 180)"},
    {"SAS: always one", {{{b, 170}, {c, 175}, {A, 179}}}, 1, reason_code::none, ""},
    {"ASA: always one", {{{B, 1e-9}, {C, 179}, {a, 3}}}, 1, reason_code::none, ""},
    {"the octant: three right angles", {{{A, 90}, {B, 90}, {C, 90}}}, 1, reason_code::none, ""},
};

TEST(triangle, general_cases_and_their_reasons) {
  for (const general_case_row& row : general_rows) {
    SCOPED_TRACE(row.name);
    const triangle_set set = solve_general(row.given);
    ASSERT_EQ(set.count, row.count) << reason_text(set.reason);
    if (row.count == 0) {
      EXPECT_EQ(set.reason.code, row.code) << reason_text(set.reason);
      if (row.text) {
        EXPECT_EQ(reason_text(set.reason), row.text);
      }
    }
    for (int t = 0; t < set.count; ++t) {
      const triangle& x = set.triangles[t];
      for (double v : {x.a, x.b, x.c, x.A, x.B, x.C}) {
        EXPECT_GT(v, 0);
        EXPECT_LT(v, 180);
      }
      EXPECT_GT(x.excess, 0);
    }
  }
}

// a + b = 180 needs A + B = 180: B is exactly 180 - A, one triangle.
TEST(triangle, ssa_with_sides_summing_to_180_gives_the_supplement) {
  const std::array<given_element, 3> given{{{a, 60}, {b, 120}, {A, 50}}};
  const triangle_set set = solve_general(given);
  ASSERT_EQ(set.count, 1) << reason_text(set.reason);
  EXPECT_EQ(set.triangles[0].B, 130);
  EXPECT_EQ(set.triangles[0].C, 61.57946605766429);
}

TEST(triangle, every_general_case_gives_the_triangle_back) {
  // A triangle from two sides and the angle between them; each of the 20
  // triples of its elements gives it back (among two for SSA and AAS).
  const triangle_set whole = solve_general(
      std::array<given_element, 3>{{{element::a, 50}, {element::b, 70}, {element::C, 100}}});
  ASSERT_EQ(whole.count, 1);
  const triangle& t = whole.triangles[0];
  const double e[6] = {t.a, t.b, t.c, t.A, t.B, t.C};
  for (int i = 0; i < 6; ++i) {
    for (int j = i + 1; j < 6; ++j) {
      for (int k = j + 1; k < 6; ++k) {
        SCOPED_TRACE(std::to_string(i) + std::to_string(j) + std::to_string(k));
        const given_element three[] = {{static_cast<element>(i), e[i]},
                                       {static_cast<element>(j), e[j]},
                                       {static_cast<element>(k), e[k]}};
        const triangle_set set = solve_general(three);
        ASSERT_GE(set.count, 1) << reason_text(set.reason);
        bool found = false;
        for (int n = 0; n < set.count; ++n) {
          const triangle& g = set.triangles[n];
          found = found || (std::fabs(g.a - t.a) < 1e-9 && std::fabs(g.b - t.b) < 1e-9 &&
                            std::fabs(g.c - t.c) < 1e-9 && std::fabs(g.A - t.A) < 1e-9 &&
                            std::fabs(g.B - t.B) < 1e-9 && std::fabs(g.C - t.C) < 1e-9 &&
                            std::fabs(g.excess - t.excess) < 1e-9);
        }
        EXPECT_TRUE(found);
      }
    }
  }
  // All six agree; one moved by 1e-3 makes them disagree, by that much.
  const given_element six[] = {{element::a, e[0]}, {element::b, e[1]}, {element::c, e[2]},
                               {element::A, e[3]}, {element::B, e[4]}, {element::C, e[5]}};
  EXPECT_EQ(solve_general(six).count, 1);
  for (const auto& d : general_disagreement(six)) {
    ASSERT_TRUE(d.has_value());
    EXPECT_NEAR(*d, 0, 1e-9);
  }
  given_element moved[6];
  std::copy(std::begin(six), std::end(six), moved);
  moved[2].degrees += 1e-3;
  const triangle_set none = solve_general(moved);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.reason.code, reason_code::disagree);
  const auto apart = general_disagreement(moved);
  ASSERT_TRUE(apart[2].has_value());
  EXPECT_NEAR(*apart[2], 1e-3, 1e-9);
}

TEST(triangle, excess_keeps_its_relative_precision) {
  // The equilateral triangle of side 0.001 degrees: E = 3 A - 180 with
  // cos A = cos s / (1 + cos s); from mpmath at 60 digits.
  const given_element sides[] = {{element::a, 0.001}, {element::b, 0.001}, {element::c, 0.001}};
  const triangle_set set = solve_general(sides);
  ASSERT_EQ(set.count, 1);
  EXPECT_NEAR(set.triangles[0].excess / 7.5574973512636762e-09, 1, 1e-9);
}

// Published worked examples, each at the precision its source gives.
TEST(triangle, published_worked_examples) {
  // Mathalino, Spherical Trigonometry review, "Problem 01 | Right Spherical
  // Triangle": a = 73, b = 62, C = 90 give A = 74.89, c = 82.11, B = 63.05.
  const triangle t = triangle_from_legs(73, 62);
  EXPECT_NEAR(t.A, 74.89, 0.005);
  EXPECT_NEAR(t.c, 82.11, 0.005);
  EXPECT_NEAR(t.B, 63.05, 0.005);
}

TEST(triangle, work_shows_the_perpendicular_and_its_right_triangles) {
  const given_element given[] = {{element::a, 50}, {element::b, 60}, {element::A, 40}};
  const triangle_set set = solve_general(given);
  ASSERT_EQ(set.count, 2);
  for (int n = 0; n < 2; ++n) {
    const triangle& t = set.triangles[n];
    const triangle_work w = work_of(t);
    ASSERT_EQ(w.count, 2);
    // Each right triangle has the height as a leg and a side of t as its
    // hypotenuse; the angles at A and B are t's or their supplements.
    EXPECT_NEAR(w.right[0][3], w.height, 1e-12);
    EXPECT_NEAR(w.right[1][3], w.height, 1e-12);
    EXPECT_NEAR(90 - w.right[0][1], t.b, 1e-9);
    EXPECT_NEAR(90 - w.right[1][1], t.a, 1e-9);
    const bool inside = w.foot > 0 && w.foot < t.c;
    EXPECT_NEAR(90 - w.right[0][0], inside || w.foot > 0 ? t.A : 180 - t.A, 1e-9);
    // The legs along c add up to c when the foot is on the side, differ by
    // it when outside.
    if (inside) {
      EXPECT_NEAR(w.right[0][4] + w.right[1][4], t.c, 1e-9);
    } else {
      EXPECT_NEAR(std::fabs(w.right[0][4] - w.right[1][4]), t.c, 1e-9);
    }
  }
  // A right angle at A: the foot is A and one right triangle is made.
  const triangle at_a = solve_general(std::array<given_element, 3>{
                                          {{element::A, 90}, {element::b, 30}, {element::c, 40}}})
                            .triangles[0];
  const triangle_work one = work_of(at_a);
  EXPECT_EQ(one.count, 1);
  EXPECT_EQ(one.foot, 0);
  EXPECT_NEAR(one.height, 30, 1e-12);
  // A = B = 90: C is the pole of side c, and no foot is nearer than another.
  const triangle pole = solve_general(std::array<given_element, 3>{
                                          {{element::A, 90}, {element::B, 90}, {element::C, 50}}})
                            .triangles[0];
  const triangle_work none = work_of(pole);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.height, 90);
}

TEST(triangle, every_reason_has_a_text) {
  for (int k = 1; k <= static_cast<int>(reason_code::not_finite); ++k) {
    const std::string_view t = reason_template(static_cast<reason_code>(k));
    EXPECT_FALSE(t.empty()) << k;
  }
  EXPECT_EQ(reason_template(reason_code::ssa_sine_B_c),
            "sin C = sin c sin B / sin b = {0} is above 1");
  EXPECT_EQ(reason_template(reason_code::aas_sine_c_A),
            "sin a = sin c sin A / sin C = {0} is above 1");
  EXPECT_EQ(reason_template(reason_code::right_open_b_c),
            "b = c = 90 fit every a: the triangle is not determined");
  // A number past the last code has no text.
  const auto past = static_cast<reason_code>(static_cast<int>(reason_code::not_finite) + 1);
  EXPECT_TRUE(reason_template(past).empty());
  EXPECT_EQ(reason_text(no_triangle{past}), "");
  // Nor has any other value the code's byte can hold, up to the last; the
  // last code keeps its own.
  EXPECT_EQ(reason_template(reason_code::not_finite), "a given value is not a finite number");
  for (int k = static_cast<int>(reason_code::not_finite) + 1; k <= 255; ++k) {
    const auto code = static_cast<reason_code>(k);
    EXPECT_EQ(reason_template(code), "") << k;
    EXPECT_EQ(reason_text(no_triangle{code}), "") << k;
  }
}

}  // namespace
}  // namespace spheric

namespace spheric {
namespace {

// The reasons whose numbers once contradicted their words or were not
// finite: two angles of a right triangle (both spellings, with A + B above
// 270 among them, where a square root of a negative once made a NaN) and a
// subnormal angle whose sine ratio lies beyond double's range.
struct reason_row {
  const char* name;
  std::vector<given_part> right;
  std::vector<given_element> general;
  reason_code code;
  const char* text;
};

TEST(triangle, reasons_say_what_their_numbers_say) {
  using P = circular_part;
  using E = element;
  const std::string angles =
      " is not below 1: A + B must exceed 90 and A and B lie less than 90 apart";
  const reason_row rows[] = {
      {"A = B = 45 as elements",
       {},
       {{E::A, 45}, {E::B, 45}, {E::C, 90}},
       reason_code::right_angles,
       "cos^2 A + cos^2 B = 1"},
      {"A = B = 45 as parts",
       {{P::angle_ac, 45}, {P::angle_bc, 45}},
       {},
       reason_code::right_angles,
       "cos^2 A + cos^2 B = 1"},
      {"A + B above 270",
       {},
       {{E::A, 150}, {E::B, 123.5}, {E::C, 90}},
       reason_code::right_angles,
       "cos^2 A + cos^2 B = 1.05463443575536"},
      {"A + B above 270 as parts",
       {{P::angle_ac, -60}, {P::angle_bc, -33.5}},
       {},
       reason_code::right_angles,
       "cos^2 A + cos^2 B = 1.05463443575536"},
      {"A + B near 360",
       {},
       {{E::A, 141}, {E::B, 172}, {E::C, 90}},
       reason_code::right_angles,
       "cos^2 A + cos^2 B = 1.58458669337804"},
      {"A + B just 270",
       {},
       {{E::A, 135}, {E::B, 135}, {E::C, 90}},
       reason_code::right_angles,
       "cos^2 A + cos^2 B = 1"},
      {"A and B 90 apart",
       {{P::angle_ac, 80}, {P::angle_bc, -10}},
       {},
       reason_code::right_angles,
       "cos^2 A + cos^2 B = 1"},
  };
  for (const reason_row& row : rows) {
    SCOPED_TRACE(row.name);
    const triangle_set set =
        row.right.empty() ? solve_general(row.general) : solve_right(row.right);
    ASSERT_EQ(set.count, 0);
    EXPECT_EQ(set.reason.code, row.code);
    EXPECT_EQ(reason_text(set.reason), row.text + angles);
  }
}

TEST(triangle, reason_numbers_are_finite) {
  // sin c = sin a sin C / sin A with A = 1e-320: far beyond the largest
  // double, which the reason writes instead of inf.
  const given_element given[] = {{element::A, 1e-320}, {element::C, 152.1}, {element::a, 114.2}};
  const triangle_set set = solve_general(given);
  ASSERT_EQ(set.count, 0);
  EXPECT_EQ(set.reason.code, reason_code::aas_sine_a_C);
  EXPECT_EQ(reason_text(set.reason),
            "sin c = sin a sin C / sin A = 1.79769313486232e+308 is above 1");
  for (int k = 0; k < set.reason.count; ++k)
    EXPECT_TRUE(std::isfinite(set.reason.numbers[k].value));
}

}  // namespace
}  // namespace spheric
