// How far each of three or more given parts lies from what the others imply,
// where the others make two triangles and where four or five are given.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "spheric/triangle.h"

namespace spheric {
namespace {

using enum circular_part;

constexpr double rad = std::numbers::pi / 180;
double deg(double radians) {
  return radians / rad;
}

// The triangle of legs 30 and 45, by the closed forms: cos c = cos a cos b,
// tan A = tan a / sin b, tan B = tan b / sin a.
const double c_30_45 = deg(std::acos(std::cos(30 * rad) * std::cos(45 * rad)));
const double A_30_45 = deg(std::atan(std::tan(30 * rad) / std::sin(45 * rad)));
const double B_30_45 = deg(std::atan(std::tan(45 * rad) / std::sin(30 * rad)));

// a = 30 and A = 45 fit b = asin(tan a / tan A) and 180 minus it.
const double b_near = deg(std::asin(std::tan(30 * rad) / std::tan(45 * rad)));
const double b_far = 180 - b_near;

struct disagreement_case {
  const char* name;
  std::vector<given_part> given;  // in circle order
  std::array<std::optional<double>, 5> want;
};

const disagreement_case cases[] = {
    // side_b against the two triangles of a and A: the nearer one counts,
    // whichever of the two it is.
    {"two triangles, the first nearer",
     {{angle_ac, 45}, {side_a, 30}, {side_b, 50}},
     {45 - (90 - deg(std::atan(std::tan(30 * rad) / std::sin(50 * rad)))),
      30 - deg(std::atan(std::sin(50 * rad) * std::tan(45 * rad))), 50 - b_near}},
    {"two triangles, the second nearer",
     {{angle_ac, 45}, {side_a, 30}, {side_b, 140}},
     {45 - (90 - deg(std::atan(std::tan(30 * rad) / std::sin(140 * rad)))),
      30 - deg(std::atan(std::sin(140 * rad) * std::tan(45 * rad))), 140 - b_far}},
    {"two triangles, exactly the second's leg",
     {{angle_ac, 45}, {side_a, 30}, {side_b, b_far}},
     {0, 0, 0}},
    {"four parts of one triangle",
     {{angle_ac, 90 - A_30_45}, {side_cc, 90 - c_30_45}, {side_a, 30}, {side_b, 45}},
     {0, 0, 0, 0}},
    // The pair that judges each part is the first of a b, A B, a B, ... among
    // the others: a and b judge c, and A and B judge a and b, so c alone is off.
    {"five parts, side_cc off by 1",
     {{angle_ac, 90 - A_30_45},
      {side_cc, 90 - c_30_45 + 1},
      {angle_bc, 90 - B_30_45},
      {side_a, 30},
      {side_b, 45}},
     {0, 1, 0, 0, 0}},
};

TEST(disagreement, two_triangles_and_more_than_three_parts) {
  for (const disagreement_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::array<std::optional<double>, 5> got = disagreement(c.given);
    for (std::size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(got[i].has_value(), c.want[i].has_value());
      if (got[i]) {
        EXPECT_NEAR(*got[i], *c.want[i], 1e-9);
      }
    }
  }
}

}  // namespace
}  // namespace spheric
