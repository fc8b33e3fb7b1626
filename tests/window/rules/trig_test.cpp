/*
 * Exercises the angle conversions and the arcsine on both sides of their contract: the exact
 * doubles they return, and the fault number and site they raise at the ends of the range. Value
 * tests compare doubles with plain equality where the result must match to the last bit, and use a
 * tolerance or two printed decimals where rounding may show. Fault tests run tables of inputs
 * through fault_of and hand the outcome to expect_fault, with an empty optional for inputs that
 * must pass. Rows run under SCOPED_TRACE, so a failure names its row.
 */
#include "window/rules/trig/trig.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include "runtime/faults/fault.h"
#include "tests/support/expect_fault.h"

namespace spheric::window::trig {
namespace {

// Tells 0.0 from -0.0, which compare equal as doubles.
std::uint64_t bits(double x) {
  return std::bit_cast<std::uint64_t>(x);
}

// The buffer is ample for the angles used here, up to 720 in size; snprintf would cut a longer
// text short.
std::string two_decimals(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", x);
  return text;
}

using testing::expect_fault;
using testing::expected_fault;
using testing::fault_of;

// The program's pi is not the nearest double to the true one: it lies a
// little above it, within the ten decimals it was known to, and the half and
// the double of it are that same value scaled (no separate rounding).
TEST(trig, constants_are_one_pi_scaled) {
  EXPECT_GT(pi, std::numbers::pi);
  // The bound is half a unit in the tenth decimal place.
  EXPECT_LT(pi - std::numbers::pi, 5e-11);
  EXPECT_NE(pi, 3.1415926536);  // the decimal text rounds to another double
  EXPECT_EQ(half_pi * 2, pi);
  EXPECT_EQ(two_pi, pi * 2);
}

TEST(trig, deg_to_rad_gives_the_constants_exactly) {
  // Compared by bits because a result of -0.0 would pass an ordinary equality check.
  EXPECT_EQ(bits(deg_to_rad(0.0)), bits(0.0));
  EXPECT_EQ(deg_to_rad(90.0), half_pi);
  EXPECT_EQ(deg_to_rad(180.0), pi);
  EXPECT_EQ(deg_to_rad(360.0), two_pi);
  EXPECT_EQ(deg_to_rad(-90.0), -half_pi);
}

TEST(trig, conversions_multiply_first_and_divide_second) {
  // A factor pi/180 worked out once rounds differently for some of these.
  for (int d = -720; d <= 720; ++d) {
    // A quarter is exact in binary, so the inputs, from -719.75 to 720.25, carry no rounding of
    // their own.
    const double degrees = d + 0.25;
    ASSERT_EQ(deg_to_rad(degrees), degrees * pi / 180.0) << degrees;
    ASSERT_EQ(rad_to_deg(degrees), degrees * 180.0 / pi) << degrees;
  }
}

TEST(trig, whole_degrees_come_back_to_two_decimals) {
  for (int d = -720; d <= 720; ++d) {
    // Going there and back rounds several times and may miss the last bits, so only the printed
    // text has to agree.
    ASSERT_EQ(two_decimals(rad_to_deg(deg_to_rad(d))), two_decimals(d)) << d;
  }
}

TEST(trig, deg_to_rad_faults_only_at_the_ends_of_the_range) {
  struct case_row {
    const char* name;
    double degrees;
    std::optional<expected_fault> fault;
  };
  // Overflow belongs to the product and underflow to the quotient. 5.7e307 x pi is about
  // 1.791e308, just under the largest double, 1.798e308. 1e-307 x pi / 180 is about 1.7e-309,
  // below the smallest normal, 2.225e-308, while 1.3e-306 gives about 2.27e-308 and passes.
  const case_row cases[] = {
      {"d x pi overflows", 1e308, expected_fault{1023, sites::degrees_times_pi}},
      {"negative overflow", -1e308, expected_fault{1023, sites::degrees_times_pi}},
      {"largest that fits", 5.7e307, std::nullopt},
      {"infinity is invalid", std::numeric_limits<double>::infinity(),
       expected_fault{1023, sites::degrees_times_pi}},
      {"NaN is invalid", std::numeric_limits<double>::quiet_NaN(),
       expected_fault{1023, sites::degrees_times_pi}},
      {"quotient underflows", 1e-307, expected_fault{1014, unit}},
      {"smallest normal underflows", std::numeric_limits<double>::min(),
       expected_fault{1014, unit}},
      {"just above the underflow", 1.3e-306, std::nullopt},
      {"a subnormal counts as zero", 1e-310, std::nullopt},
  };
  for (const case_row& c : cases) {
    SCOPED_TRACE(c.name);
    expect_fault(fault_of([&] { deg_to_rad(c.degrees); }), c.fault);
  }
}

// No stored value reaches these faults, but a value from elsewhere can: they
// name rad_to_deg's own site, not deg_to_rad's.
TEST(trig, rad_to_deg_faults_at_its_own_site) {
  struct case_row {
    const char* name;
    double radians;
    std::optional<expected_fault> fault;
  };
  // 1e307 x 180 is 1.8e309, past the largest double.
  const case_row cases[] = {
      {"r x 180 overflows", 1e307, expected_fault{1023, sites::radians_times_180}},
      {"NaN is invalid", std::numeric_limits<double>::quiet_NaN(),
       expected_fault{1023, sites::radians_times_180}},
      {"a full turn", two_pi, std::nullopt},
  };
  for (const case_row& c : cases) {
    SCOPED_TRACE(c.name);
    expect_fault(fault_of([&] { rad_to_deg(c.radians); }), c.fault);
  }
}

TEST(trig, arcsin_exact_values) {
  struct case_row {
    const char* name;
    double sine;
    double radians;
  };
  // The expected values are built from the unit's own constants, so equality can be exact.
  const case_row cases[] = {
      {"zero", 0.0, 0.0},
      {"negative zero takes the first case, not a full turn", -0.0, 0.0},
      {"one is a right angle", 1.0, half_pi},
      {"above one is clamped", 1.5, half_pi},
      {"minus one is 270 degrees", -1.0, two_pi - half_pi},
      {"below minus one is clamped", -2.0, two_pi - half_pi},
  };
  for (const case_row& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(arcsin(c.sine), c.radians);
  }
}

TEST(trig, arcsin_of_a_negative_sine_counts_back_from_a_full_turn) {
  // The angle for -0.5 is 360 - 30 = 330 degrees, not -30.
  EXPECT_EQ(arcsin(-0.5), two_pi - arcsin(0.5));
  EXPECT_NEAR(rad_to_deg(arcsin(-0.5)), 330.0, 1e-6);
}

TEST(trig, arcsin_uses_the_true_arctangent_against_the_unit_pi) {
  // Doubles near 0.52 lie about 1.1e-16 apart, so this tolerance admits no neighbouring value.
  EXPECT_NEAR(arcsin(0.5), 0.5235987755982989, 1e-16);
  // The unit's pi is a little large, so the true 30 degrees reads below 30.
  const double degrees = rad_to_deg(arcsin(0.5));
  EXPECT_LT(degrees, 30.0);
  EXPECT_GT(degrees, 29.9999);
  EXPECT_EQ(two_decimals(degrees), "30.00");
}

TEST(trig, arcsin_just_below_one_is_not_a_right_angle) {
  // This sine is 1 - 2^-53, whose angle falls short of a right angle by about 2^-26 radians, or
  // 8.5e-7 degrees.
  const double degrees = rad_to_deg(arcsin(std::nextafter(1.0, 0.0)));
  EXPECT_NEAR(degrees, 89.9999991, 1e-7);
  EXPECT_LT(degrees, 90.0);
}

TEST(trig, arcsin_faults_only_where_the_square_underflows) {
  const double boundary = std::ldexp(1.0, -511);  // its square is the smallest normal
  struct case_row {
    const char* name;
    double sine;
    std::optional<expected_fault> fault;
  };
  // The sine's square decides: 1e-160 squares to 1e-320, which is subnormal and faults, while
  // 1e-150 squares to 1e-300 and passes. NaN is reported at the negation, before any squaring.
  const case_row cases[] = {
      {"tiny sine", 1e-160, expected_fault{1023, sites::sine_squared}},
      {"tiny negative sine, through 0 - x", -1e-160, expected_fault{1023, sites::sine_squared}},
      {"just below 2^-511", std::nextafter(boundary, 0.0),
       expected_fault{1023, sites::sine_squared}},
      {"2^-512", std::ldexp(1.0, -512), expected_fault{1023, sites::sine_squared}},
      {"smallest normal", std::numeric_limits<double>::min(),
       expected_fault{1023, sites::sine_squared}},
      {"2^-511 squares to a normal", boundary, std::nullopt},
      {"just above 2^-511", std::nextafter(boundary, 1.0), std::nullopt},
      {"small but safe", 1e-150, std::nullopt},
      {"a subnormal counts as zero", 1e-310, std::nullopt},
      {"NaN is invalid for 0 - x", std::numeric_limits<double>::quiet_NaN(),
       expected_fault{1023, sites::negated_sine}},
  };
  for (const case_row& c : cases) {
    SCOPED_TRACE(c.name);
    expect_fault(fault_of([&] { arcsin(c.sine); }), c.fault);
  }
  // For so small a sine the angle equals the sine; the tolerance is one part in 1e15.
  EXPECT_NEAR(arcsin(1e-150), 1e-150, 1e-165);
}

}  // namespace
}  // namespace spheric::window::trig
