#include "command_line/window_match.h"

#include <cmath>

namespace spheric {
namespace {

// The part of `t` farthest from `parts`, and how far.
window_mismatch farthest_part(const triangle& t, int index, const std::array<double, 5>& parts) {
  const std::array<double, 5> theirs = circular_parts(t);
  window_mismatch farthest{index, 0, parts[0], theirs[0], -1};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const double d = std::fabs(angle_difference(parts[i], theirs[i]));
    if (d > farthest.distance) farthest = {index, i, parts[i], theirs[i], d};
  }
  return farthest;
}

}  // namespace

std::optional<int> matching_triangle(const triangle_set& set, const std::array<double, 5>& parts) {
  for (int t = 0; t < set.count; ++t) {
    const std::array<double, 5> theirs = circular_parts(set.triangles[t]);
    bool all = true;
    for (std::size_t i = 0; all && i < parts.size(); ++i) {
      all = std::fabs(angle_difference(parts[i], theirs[i])) <= tolerance_degrees;
    }
    if (all) return t;
  }
  return std::nullopt;
}

std::optional<window_mismatch> nearest_mismatch(const triangle_set& set,
                                                const std::array<double, 5>& parts) {
  std::optional<window_mismatch> nearest;
  for (int t = 0; t < set.count; ++t) {
    const window_mismatch farthest = farthest_part(set.triangles[t], t, parts);
    // A triangle none of whose parts compare (a NaN part) counts as farthest.
    if (!nearest || nearest->distance < 0 || farthest.distance < nearest->distance) {
      nearest = farthest;
    }
  }
  return nearest;
}

window_match match_window(const triangle_set& set, const std::array<double, 5>& parts) {
  window_match match;
  match.triangle = matching_triangle(set, parts);
  if (!match.triangle) match.mismatch = nearest_mismatch(set, parts);
  return match;
}

}  // namespace spheric
