// The window's parts beside the true triangles: which triangle they describe,
// and when they describe none, how far they lie from the nearest.
//
// The window's five parts come from its own rules, which can land on the
// other side of a circle (angle_bc 270 where B is 30 makes angle_bc 60 of the
// true triangle) or, with three or more given parts, keep a part the others
// contradict. Both comparisons are taken part by part around the circle
// (angle_difference) against the triangle's circular parts, in degrees.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "spheric/triangle.h"

namespace spheric {

// The index of the triangle of `set` whose circular parts all lie within
// tolerance_degrees of `parts` (circle order, degrees), or nothing. The first
// such triangle when both do.
std::optional<int> matching_triangle(const triangle_set& set, const std::array<double, 5>& parts);

// How the window's parts lie from a triangle: the part farthest from it.
struct window_mismatch {
  int triangle = 0;            // index in the set
  std::size_t part_index = 0;  // in circle order (index_of)
  double window_value = 0;     // the window's value of that part
  double triangle_value = 0;   // the triangle's value of that part
  double distance = 0;         // |window - triangle| around the circle, in [0, 180]
};

// The triangle of `set` nearest to `parts`, nearest meaning that its
// farthest part lies nearest (the smaller largest distance; the first
// triangle on a tie), with that farthest part (the first in circle order on
// a tie). Nothing for an empty set, and always a triangle when it has one.
std::optional<window_mismatch> nearest_mismatch(const triangle_set& set,
                                                const std::array<double, 5>& parts);

// What the command line says about the window's parts: the triangle they
// describe, or (when triangles exist and they describe none) the mismatch
// with the nearest.
struct window_match {
  std::optional<int> triangle;
  std::optional<window_mismatch> mismatch;
};

window_match match_window(const triangle_set& set, const std::array<double, 5>& parts);

}  // namespace spheric
