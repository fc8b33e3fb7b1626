// The tolerances of the triangle's solvers (library/tolerances.h and
// tolerance_degrees), each pinned by lines on either side of it: moving any
// of them changes the answer to one of these lines. Exact values are from
// mpmath at 60 digits (tests/library/reference gives the method).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "library/triangle_solver.h"
#include "spheric/triangle.h"

namespace {

using namespace spheric;

triangle_set general(std::vector<given_element> given) {
  return solve_general(given);
}

// |x - exact| in units of the last place of `exact`.
double ulps(double x, double exact) {
  if (exact == 0) return x == 0 ? 0 : std::numeric_limits<double>::infinity();
  const double unit = std::nextafter(std::fabs(exact), INFINITY) - std::fabs(exact);
  return std::fabs(x - exact) / unit;
}

std::vector<double> values_of(const triangle& t) {
  return {t.a, t.b, t.c, t.A, t.B, t.C, t.excess};
}

// The largest difference of an element between the two triangles.
double gap(const triangle_set& set) {
  double g = 0;
  const std::vector<double> x = values_of(set.triangles[0]), y = values_of(set.triangles[1]);
  for (int k = 0; k < 6; ++k) g = std::max(g, std::fabs(x[k] - y[k]));
  return g;
}

// a = 40, b = 40 + 1 unit, A a hair below 90: sin B = sin b sin A / sin a a
// hair below 1, where both terms of cos^2 B are tiny, so that A sets the two
// roots B = 90 -+ x as close as it likes. The two triangles' exact distance
// (their largest difference of an element) is from the reference;
// triangles closer than 1e-9 degrees are one.
struct merge_case {
  double b, A;
  double exact_gap;
  int count;
  double gap_within;  // relative: the rounding of the computed gap
};

const merge_case merge_cases[] = {
    {40.00000000000001, 89.99999901493553, 4.287e-10, 1, 0},
    {40.00000000000001, 89.99999901493548, 8.697e-10, 1, 0},
    {40.00000000000001, 89.99999901493544, 1.153e-9, 2, 0.01},
    {40.00000000000001, 89.99999901492785, 1.016e-8, 2, 0.01},
    // B = 89.999999266268 and 90.000000733732, 1.5e-6 apart: a looser
    // merge would make them one. Here cos^2 B is the difference of terms
    // near 1, within double's rounding of them: long double decides it, and
    // its rounding moves the roots by far less than a thousandth of the gap.
    {47.921485933296935, 60, 1.916e-6, 2, 1e-3},
};

TEST(tolerances, ambiguous_triangles_within_1e_9_degrees_are_one) {
  for (const merge_case& m : merge_cases) {
    SCOPED_TRACE(testing::Message() << "b=" << m.b << " A=" << m.A);
    const triangle_set set = general({{element::a, 40}, {element::b, m.b}, {element::A, m.A}});
    ASSERT_EQ(set.count, m.count);
    // Two triangles are the two exact ones, not rounding apart.
    if (set.count == 2) {
      EXPECT_NEAR(gap(set), m.exact_gap, m.exact_gap * m.gap_within);
    }
  }
}

struct exact_case {
  const char* what;
  std::vector<given_element> general;  // or, when empty, the right triangle's legs
  double leg_a, leg_b;
  double exact[7];  // a b c A B C excess, the nearest doubles
  double within;    // units in the last place, every value
};

// A given value below 1e-30 degrees is solved in long double, and its
// triangle is the exact one rounded to double; in double's arithmetic the
// first line's excess would be 3 units off, and the legs' angle B would be
// wrong in its fourth digit (its products fall among the subnormals). Just
// above 1e-30 the double arithmetic answers, to within 5 units (A is 1.3,
// the excess 4.9 units from the exact 4.621405551133546e-31 and
// 1.8366095494349148e-31): this line pins that its answer is double's.
const exact_case long_double_cases[] = {
    {"a 9.2e-31 below",
     {{element::a, 9.224999812516141e-31},
      {element::b, 17.962870566043716},
      {element::C, 95.3955875028256}},
     0,
     0,
     {9.224999812516141e-31, 17.962870566043716, 17.962870566043716, 2.9779855502675913e-30,
      84.6044124971744, 95.3955875028256, 1.4515723277687967e-31},
     1},
    {"legs 8.6e-160 and 1.4e-185 below",
     {},
     8.588798330456923e-160,
     1.4136587879096083e-185,
     {8.588798330456923e-160, 1.4136587879096083e-185, 8.588798330456923e-160, 90,
      9.430502277783848e-25, 90, 0},
     1},
    {"a 1.19e-30 above, in double",
     {{element::a, 1.1885405963134842e-30},
      {element::b, 52.94464170659965},
      {element::C, 18.07775809192975}},
     0,
     0,
     {1.1885405963134842e-30, 52.94464170659965, 52.94464170659965, 4.6214055511335454e-31,
      161.92224190807025, 18.07775809192975, 1.8366095494349137e-31},
     0},
};

TEST(tolerances, values_below_1e_30_degrees_are_solved_in_long_double) {
  for (const exact_case& e : long_double_cases) {
    SCOPED_TRACE(e.what);
    const triangle_set set = e.general.empty() ? solve_right({circular_part::side_a, e.leg_a},
                                                             {circular_part::side_b, e.leg_b})
                                               : solve_general(e.general);
    ASSERT_EQ(set.count, 1) << reason_text(set.reason);
    const std::vector<double> got = values_of(set.triangles[0]);
    for (int k = 0; k < 7; ++k) EXPECT_LE(ulps(got[k], e.exact[k]), e.within) << "value " << k;
  }
}

// No line reaches these (the products of the given values stay far above
// 1e-280 when none is below 1e-30, and no known line's count rests on
// double's rounding the way the made-up one does): the fallback is shown on
// made-up answers, whose double side a is just below or just above the
// threshold, and whose count is or is not marked as resting on rounding.
TEST(tolerances, an_answer_below_1e_280_degrees_or_at_an_edge_is_solved_again_in_long_double) {
  struct row {
    double side;
    bool at_edge;
    bool solved_again;
  };
  for (const row r : {row{0.9e-280, false, true}, row{1.1e-280, false, false},
                      row{1.1e-280, true, true}, row{45, true, true}, row{45, false, false}}) {
    const triangle_set set = detail::solve_double_or_wide(false, [r](auto zero) {
      using R = decltype(zero);
      detail::exact_set<R> answer;
      answer.count = 1;
      const bool wide = sizeof zero > sizeof(double);
      answer.t[0] = {{wide ? 1 : static_cast<R>(r.side), 90, 90, 1, 90, 90}, 1};
      answer.at_edge = !wide && r.at_edge;
      return answer;
    });
    ASSERT_EQ(set.count, 1);
    EXPECT_EQ(set.triangles[0].a, r.solved_again ? 1 : r.side) << r.side << " " << r.at_edge;
  }
}

// The equilateral triangles of sides 0.38 and 0.34: excesses of 1.09e-3 and
// 8.7e-4 degrees. Above 1e-3 the excess is the angles' sum less 180, exact
// to the rounding of 180 (5e-13 relative here); below, the side form keeps
// it to 1e-16 relative, where the sum would be 8e-12 off.
TEST(tolerances, an_excess_above_1e_3_degrees_is_the_sum_of_the_angles) {
  const triangle_set above = general({{element::a, 0.38}, {element::b, 0.38}, {element::c, 0.38}});
  ASSERT_EQ(above.count, 1);
  const triangle& t = above.triangles[0];
  // Three angles near 60 and 180 add exactly in long double's 64 bits.
  const long double sum = static_cast<long double>(t.A) + t.B + t.C - 180;
  EXPECT_EQ(t.excess, static_cast<double>(sum));
  EXPECT_NEAR(t.excess, 0.001091308617873778, 1e-12 * t.excess);

  const triangle_set below = general({{element::a, 0.34}, {element::b, 0.34}, {element::c, 0.34}});
  ASSERT_EQ(below.count, 1);
  EXPECT_LE(ulps(below.triangles[0].excess, 8.7365053934049468e-4), 1);
}

// A sine of the ambiguous case a hair from 1: its sign is decided in the
// given doubles' exact terms, far below double's rounding of the sines
// (mpmath gives each line's exact sine less 1). Exactly 1, the one tangent
// triangle; above, none, whose reason prints a number above 1; below, two.
TEST(tolerances, a_sine_a_hair_from_1_counts_in_the_given_doubles_exact_terms) {
  struct row {
    const char* what;
    std::vector<given_element> given;
    int count;
    element tangent;  // the element that is 90 when count is 1
  };
  const row rows[] = {
      {"SSA, b = 90 and a = A: sin B - 1 = 0",
       {{element::a, 30}, {element::b, 90}, {element::A, 30}},
       1,
       element::B},
      {"SSA, a = 30 and b = A = 45: sin B - 1 = 0",
       {{element::a, 30}, {element::b, 45}, {element::A, 45}},
       1,
       element::B},
      {"its polar, AAS: sin b - 1 = 0",
       {{element::a, 135}, {element::A, 150}, {element::B, 135}},
       1,
       element::b},
      {"AAS from a = 90 rounded to doubles: sin a - 1 = +2.0e-17",
       {{element::b, 83.76577684921357},
        {element::A, 93.51759157017264},
        {element::B, 82.84527375346292}},
       0,
       element::a},
      {"AAS from a = 90 rounded to doubles: sin a - 1 = +3.3e-17",
       {{element::b, 82.9071403614302},
        {element::A, 78.1692300197752},
        {element::B, 76.23199301574083}},
       0,
       element::a},
      {"SSA: sin B - 1 = +1.07e-15, within double's rounding of the sines",
       {{element::a, 30.46800999840468},
        {element::b, 128.1378419105895},
        {element::A, 40.14157072318436}},
       0,
       element::B},
      {"SSA: sin B - 1 = -8.2e-17, B = 90 -+ 7.3376e-7",
       {{element::a, 40}, {element::b, 47.921485933296935}, {element::A, 60}},
       2,
       element::B},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    const triangle_set set = general(r.given);
    ASSERT_EQ(set.count, r.count) << reason_text(set.reason);
    if (r.count == 0) {
      ASSERT_EQ(set.reason.count, 1);
      EXPECT_GT(set.reason.numbers[0].value, 1);
    }
    if (r.count == 1) {
      EXPECT_EQ(detail::element_of(set.triangles[0], static_cast<int>(r.tangent)), 90);
    }
    if (r.count == 2) {
      // B from mpmath, 89.999999266268239603: long double's rounding of
      // cos^2 B moves the roots by about 2e-11 here (double's by 7e-8).
      EXPECT_NEAR(set.triangles[0].B, 89.999999266268239603, 1e-9);
      EXPECT_NEAR(set.triangles[1].B, 90.000000733731760397, 1e-9);
    }
  }
}

// The right triangle's leg with its opposite angle, a hair apart: sin b =
// tan a / tan A is exactly 1 for a = A (the other leg 90), above 1 for A a
// unit below a (none), below for a unit above (two, b = 90 -+ 9.6963e-7
// by mpmath). For a = A = 45 the computed square comes out 7.7e-20 in long
// double (the sine and cosine of 45 differ in its last place), still one.
TEST(tolerances, a_right_leg_a_hair_from_its_opposite_angle_counts_exactly) {
  struct row {
    double side_a, angle_ac;
    int count;
    double b;  // the first triangle's
  };
  for (const row r : {row{60, 30, 1, 90}, row{45, 45, 1, 90}, row{60, 30.000000000000004, 0, 0},
                      row{60, 29.999999999999996, 2, 89.999999030369874655}}) {
    SCOPED_TRACE(testing::Message() << r.side_a << " " << r.angle_ac);
    const triangle_set set =
        solve_right({circular_part::side_a, r.side_a}, {circular_part::angle_ac, r.angle_ac});
    ASSERT_EQ(set.count, r.count) << reason_text(set.reason);
    if (r.count == 0) {
      EXPECT_EQ(set.reason.code, reason_code::right_sine_a);
      EXPECT_GT(set.reason.numbers[0].value, 1);
    } else {
      EXPECT_NEAR(set.triangles[0].b, r.b, 1e-9);
    }
  }
}

// A further given part off its triangle by 0.9e-5 and by 1.1e-5 degrees,
// either side of tolerance_degrees: the first keeps the triangle, the second
// disagrees.
TEST(tolerances, given_parts_within_1e_5_degrees_of_the_triangle_are_its) {
  const triangle legs = triangle_from_legs(30, 45);
  for (double off : {0.9e-5, 1.1e-5}) {
    SCOPED_TRACE(off);
    const given_part right[] = {{circular_part::side_cc, 90 - legs.c + off},
                                {circular_part::side_a, 30},
                                {circular_part::side_b, 45}};
    const triangle_set r = solve_right(right);
    EXPECT_EQ(r.count, off < 1e-5 ? 1 : 0);
    const triangle_set g =
        general({{element::a, 30}, {element::b, 45}, {element::C, 90}, {element::c, legs.c + off}});
    EXPECT_EQ(g.count, off < 1e-5 ? 1 : 0);
  }
}

}  // namespace
