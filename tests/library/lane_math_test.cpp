// The lanes' arithmetic in degrees (library/lane_math.inc) on the route's one
// lane of doubles (library/scalar_lane.inc), against the C library's sines,
// cosines and arctangents: its sines and cosines over the whole of
// (-360, 360) (the kernels call it with far less), its arctangent in every
// octant, on the axes and at signed zeros, the exact sum, and the azimuth's
// and the longitude's ranges at their ends. The kernels and the route take
// these on trust; their own tests see a slip here only where a family
// reaches it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace spheric {
namespace {
namespace lane {

#include "library/scalar_lane.inc"

#include "library/lane_math.inc"

}  // namespace lane

constexpr double radian = std::numbers::pi / 180;

TEST(lane_math, sine_and_cosine_of_degrees_in_every_quarter) {
  // Every 0.75 degrees across (-360, 360), and a hair either side of each
  // multiple of 45.
  for (int k = -479; k <= 479; ++k) {
    for (double x : {k * 0.75, k * 0.75 + 1e-9, k * 0.75 - 1e-9}) {
      if (!(std::fabs(x) < 360)) continue;
      const lane::pair p = lane::sincos_degrees({x});
      EXPECT_NEAR(p.s.v, std::sin(x * radian), 2e-15) << x;
      EXPECT_NEAR(p.c.v, std::cos(x * radian), 2e-15) << x;
    }
  }
}

TEST(lane_math, multiples_of_ninety_give_exact_zeros_and_ones) {
  struct row {
    double x, s, c;
  };
  const row rows[] = {{0, 0, 1},
                      {90, 1, 0},
                      {180, 0, -1},
                      {270, -1, 0},
                      {-90, -1, 0},
                      {-180, 0, -1},
                      {-270, 1, 0},
                      {45, std::sqrt(0.5), std::sqrt(0.5)},
                      {-135, -std::sqrt(0.5), -std::sqrt(0.5)}};
  for (const row& r : rows) {
    const lane::pair p = lane::sincos_degrees({r.x});
    if (r.s == 0 || r.c == 0 || std::fabs(r.s) == 1) {
      EXPECT_EQ(p.s.v, r.s) << r.x;
      EXPECT_EQ(p.c.v, r.c) << r.x;
    } else {
      EXPECT_NEAR(p.s.v, r.s, 2.5e-16) << r.x;
      EXPECT_NEAR(p.c.v, r.c, 2.5e-16) << r.x;
    }
  }
}

TEST(lane_math, arctangent_in_degrees_in_every_octant) {
  // Points all round the circle, on and off the diagonals, near and far.
  for (int k = 0; k < 720; ++k) {
    const double t = (k * 0.5 + 0.125) * radian;
    for (double r : {1e-300, 1e-5, 1.0, 3e7}) {
      const double y = r * std::sin(t), x = r * std::cos(t);
      const double got = lane::atan2_degrees({y}, {x}).v;
      EXPECT_NEAR(got, std::atan2(y, x) / radian, 1e-12) << y << " " << x;
      EXPECT_TRUE(got > -180 && got <= 180) << y << " " << x;
    }
  }
}

TEST(lane_math, arctangent_on_the_axes_and_at_signed_zeros) {
  struct row {
    const char* name;
    double y, x, angle;
  };
  const row rows[] = {
      {"east", 0.0, 1.0, 0.0},
      {"north", 1.0, 0.0, 90.0},
      {"south", -1.0, 0.0, -90.0},
      {"west", 0.0, -1.0, 180.0},
      {"west below the axis: -0 still 180, the range is (-180, 180]", -0.0, -1.0, 180.0},
      {"north of a negative zero", 1.0, -0.0, 90.0},
      {"south of a negative zero", -1.0, -0.0, -90.0},
      {"zero over negative zero", 0.0, -0.0, 180.0},
      {"zero over zero", 0.0, 0.0, 0.0},
      {"a hair above west", 1e-300, -1.0, 180.0},
      {"a hair below west", -1e-300, -1.0, -180.0},
  };
  for (const row& r : rows) {
    EXPECT_EQ(lane::atan2_degrees({r.y}, {r.x}).v, r.angle) << r.name;
  }
  EXPECT_NEAR(lane::atan2_degrees({1.0}, {1.0}).v, 45, 1e-14);
  EXPECT_NEAR(lane::atan2_degrees({-1.0}, {-1.0}).v, -135, 1e-13);
}

TEST(lane_math, sum_and_its_rounding_error_are_exact) {
  struct row {
    double x, y, sum, error;
  };
  const row rows[] = {{1.0, 0x1p-60, 1.0, 0x1p-60},   {0x1p-60, 1.0, 1.0, 0x1p-60},
                      {1.0, -0x1p-60, 1.0, -0x1p-60}, {90.0, 1e-20, 90.0, 1e-20},
                      {1e16, 1.0, 1e16, 1.0},         {0.5, 0.25, 0.75, 0.0}};
  for (const row& r : rows) {
    const lane::two_sum t = lane::sum_of({r.x}, {r.y});
    EXPECT_EQ(t.sum.v, r.sum) << r.x << " + " << r.y;
    EXPECT_EQ(t.error.v, r.error) << r.x << " + " << r.y;
  }
}

TEST(lane_math, azimuths_and_longitudes_taken_into_their_ranges) {
  struct row {
    double x, azimuth;
  };
  for (const row& r : {row{0, 0}, row{360, 0}, row{359.5, 359.5}, row{-0.5, 359.5}, row{365, 5},
                       row{-360, 0}, row{180, 180}}) {
    EXPECT_EQ(lane::true_azimuth({r.x}).v, r.azimuth) << r.x;
  }
  for (const row& r : {row{180, 180}, row{-180, 180}, row{190, -170}, row{-190, 170}, row{360, 0},
                       row{-360, 0}, row{-540 / 2.0, 90}, row{179.5, 179.5}, row{-179.5, -179.5}}) {
    EXPECT_EQ(lane::longitude_of({r.x}).v, r.azimuth) << r.x;
  }
}

TEST(lane_math, arithmetic_and_comparisons_with_a_double_on_either_side) {
  const lane::vd v{3.0};
  EXPECT_EQ((2.0 - v).v, -1.0);
  EXPECT_EQ((v - 2.0).v, 1.0);
  EXPECT_EQ((2.0 + v).v, 5.0);
  EXPECT_EQ((v + 2.0).v, 5.0);
  EXPECT_EQ((2.0 * v).v, 6.0);
  EXPECT_EQ((v * 2.0).v, 6.0);
  EXPECT_EQ((v / 2.0).v, 1.5);
  EXPECT_TRUE((v <= 3.0).m);
  EXPECT_TRUE((v >= 3.0).m);
  EXPECT_TRUE((v == 3.0).m);
  EXPECT_FALSE((v < 3.0).m);
  EXPECT_FALSE((v > 3.0).m);
  EXPECT_EQ(lane::select(lane::vm{true}, 7.0, v).v, 7.0);
  EXPECT_EQ(lane::select(lane::vm{false}, 7.0, v).v, 3.0);
  EXPECT_EQ(lane::select(lane::vm{true}, 7.0, 8.0).v, 7.0);
  EXPECT_EQ(lane::select(lane::vm{false}, 7.0, 8.0).v, 8.0);
}

}  // namespace
}  // namespace spheric
