// The window's parts against the true triangles: the one they describe, and
// the nearest one with its farthest part when they describe none.
#include "command_line/window_match.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace spheric {
namespace {

using enum circular_part;

// The ambiguous case a = 30, A = 45: b = 35.26 or 144.74, two triangles far
// apart in every part but a and A.
triangle_set two_triangles() {
  return solve_right({side_a, 30}, {angle_ac, 45});
}

TEST(window_match, matching_triangle_by_circular_parts) {
  const triangle_set set = two_triangles();
  ASSERT_EQ(set.count, 2);
  std::array<double, 5> second = circular_parts(set.triangles[1]);
  EXPECT_EQ(matching_triangle(set, second), 1);
  second[2] += 360;  // the window's angles come as 270 to 360 for negatives
  EXPECT_EQ(matching_triangle(set, second), 1);
  second[0] += 0.001;
  EXPECT_EQ(matching_triangle(set, second), std::nullopt);
  EXPECT_EQ(matching_triangle(set, circular_parts(set.triangles[0])), 0);
  std::array<double, 5> last_moved = circular_parts(set.triangles[0]);
  last_moved[4] += 0.001;  // the last part in circle order counts too
  EXPECT_EQ(matching_triangle(set, last_moved), std::nullopt);
}

// The window's parts: one triangle's, with some parts moved by so many
// degrees.
struct mismatch_case {
  const char* name;
  int near;                     // the triangle the parts are taken from
  std::array<double, 5> moves;  // degrees added to each part
  int triangle;                 // the nearest, as reported
  std::size_t part_index;       // its farthest part
  double distance;
};

// Each triangle nearest in turn (the nearer of the two must win, whichever
// comes first), and the farthest of several moved parts (not the first, not
// the last, not the nearest).
const mismatch_case mismatch_cases[] = {
    {"near the first triangle", 0, {0, 0, 5, 0, 0}, 0, 2, 5},
    {"near the second triangle", 1, {0, 0, 5, 0, 0}, 1, 2, 5},
    {"the farthest of three moved parts", 1, {1, -7, 3, 0, 0}, 1, 1, 7},
    {"the farthest part last in circle order", 0, {1, 0, 0, 0, -4}, 0, 4, 4},
    {"moved around the circle: 360 + 2 is 2 away", 1, {0, 0, 362, 0, 0}, 1, 2, 2},
    {"a tie names the first part in circle order", 0, {0, 3, -3, 0, 0}, 0, 1, 3},
};

TEST(window_match, nearest_triangle_and_its_farthest_part) {
  const triangle_set set = two_triangles();
  ASSERT_EQ(set.count, 2);
  for (const mismatch_case& c : mismatch_cases) {
    SCOPED_TRACE(c.name);
    const std::array<double, 5> theirs = circular_parts(set.triangles[c.near]);
    std::array<double, 5> parts = theirs;
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i] += c.moves[i];

    const std::optional<window_mismatch> m = nearest_mismatch(set, parts);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->triangle, c.triangle);
    EXPECT_EQ(m->part_index, c.part_index);
    EXPECT_NEAR(m->distance, c.distance, 1e-9);
    EXPECT_EQ(m->window_value, parts[c.part_index]);
    EXPECT_EQ(m->triangle_value, circular_parts(set.triangles[c.triangle])[c.part_index]);

    // The command line's view: no triangle described, this mismatch.
    const window_match match = match_window(set, parts);
    EXPECT_EQ(match.triangle, std::nullopt);
    ASSERT_TRUE(match.mismatch.has_value());
    EXPECT_EQ(match.mismatch->triangle, c.triangle);
  }
}

TEST(window_match, described_triangle_has_no_mismatch) {
  const triangle_set set = two_triangles();
  const window_match match = match_window(set, circular_parts(set.triangles[1]));
  EXPECT_EQ(match.triangle, 1);
  EXPECT_FALSE(match.mismatch.has_value());
}

TEST(window_match, no_triangle_no_mismatch) {
  const triangle_set none = solve_right({side_a, 50}, {angle_ac, 50});
  ASSERT_EQ(none.count, 0);
  const window_match match = match_window(none, {40, 50, 60, 50, 30});
  EXPECT_EQ(match.triangle, std::nullopt);
  EXPECT_EQ(match.mismatch.has_value(), false);
}

// One triangle (legs 90 and 30): the window's angle_bc 270 where the
// triangle has 60 lies 150 away, around the circle.
TEST(window_match, one_triangle_at_a_right_angle_leg) {
  const triangle_set set = solve_right({side_a, 90}, {side_b, 30});
  ASSERT_EQ(set.count, 1);
  std::array<double, 5> parts = circular_parts(set.triangles[0]);
  parts[2] = 270;
  const std::optional<window_mismatch> m = nearest_mismatch(set, parts);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->part_index, index_of(angle_bc));
  EXPECT_NEAR(m->triangle_value, 60, 1e-12);
  EXPECT_NEAR(m->distance, 150, 1e-12);
}

}  // namespace
}  // namespace spheric
