// From the given parts to the triangles: the public solve_right and
// solve_general, and the disagreement of over-determined parts.
//
// The given parts are checked first (each once, finite, in range). Two
// circular parts or three elements are solved as they are. With more, the
// triangles are those of the first pair (right_pairs) or subset of three
// (general_subsets) in the order of preference that the given parts hold
// and that does not leave the triangle open, kept when every given part lies
// within tolerance_degrees of them. The disagreement of a given part is its
// value less what the same rule makes of the other parts.
#include <cmath>
#include <optional>
#include <span>

#include "library/triangle_math.h"
#include "library/triangle_solver.h"
#include "spheric/triangle.h"

namespace spheric {
namespace {

using namespace detail;
using triangle_math::offset;

// The element of a circular part, and whether the part is its complement.
int element_of_part(circular_part p) {
  switch (p) {
    case circular_part::angle_ac:
      return angle_A;
    case circular_part::side_cc:
      return side_c;
    case circular_part::angle_bc:
      return angle_B;
    case circular_part::side_a:
      return side_a;
    case circular_part::side_b:
      break;
  }
  return side_b;
}

bool is_complement(circular_part p) {
  return p == circular_part::angle_ac || p == circular_part::side_cc ||
         p == circular_part::angle_bc;
}

// The given parts, checked and gathered by element.
struct right_given {
  bool has[5] = {};
  double value[5] = {};     // the element's value
  double circular[5] = {};  // the part's value as given
  int count = 0;
  no_triangle problem;
};

right_given gather(std::span<const given_part> given) {
  right_given g;
  for (const given_part& x : given) {
    const int e = element_of_part(x.part);
    if (g.has[e]) {
      g.problem = reason_of(reason_code::repeated);
      return g;
    }
    if (!std::isfinite(x.degrees)) {
      g.problem = reason_of(reason_code::not_finite);
      return g;
    }
    g.has[e] = true;
    g.circular[e] = x.degrees;
    g.value[e] = is_complement(x.part) ? 90 - x.degrees : x.degrees;
    ++g.count;
  }
  for (const given_part& x : given) {
    const int e = element_of_part(x.part);
    // A complement lies in (-90, 90) exactly when its element lies in (0, 180).
    const bool inside = is_complement(x.part) ? (x.degrees > -90 && x.degrees < 90)
                                              : (x.degrees > 0 && x.degrees < 180);
    if (inside) continue;
    reason_code code = reason_code::a_outside;
    switch (x.part) {
      case circular_part::angle_ac:
        code = reason_code::angle_ac_outside;
        break;
      case circular_part::side_cc:
        code = reason_code::side_cc_outside;
        break;
      case circular_part::angle_bc:
        code = reason_code::angle_bc_outside;
        break;
      case circular_part::side_a:
        code = reason_code::a_outside;
        break;
      case circular_part::side_b:
        code = reason_code::b_outside;
        break;
    }
    g.problem = reason_of(code, {angle(g.value[e])});
    return g;
  }
  if (g.count < 2) g.problem = reason_of(reason_code::too_few);
  return g;
}

// Keeps the triangles that have every given part.
void keep_matching_right(triangle_set& set, const right_given& g) {
  int kept = 0;
  for (int k = 0; k < set.count; ++k) {
    const std::array<double, 5> parts = circular_parts(set.triangles[k]);
    bool all = true;
    for (circular_part p : circle_order) {
      const int e = element_of_part(p);
      if (g.has[e] &&
          !(std::fabs(angle_difference(g.circular[e], parts[index_of(p)])) <= tolerance_degrees)) {
        all = false;
      }
    }
    if (all) set.triangles[kept++] = set.triangles[k];
  }
  if (set.count > 0 && kept == 0) set.reason = reason_of(reason_code::disagree);
  set.count = kept;
}

// The general elements, checked.
struct general_given {
  bool has[6] = {};
  double value[6] = {};
  int count = 0;
  no_triangle problem;
};

general_given gather(std::span<const given_element> given) {
  general_given g;
  for (const given_element& x : given) {
    const int e = static_cast<int>(x.element);
    if (e < 0 || e > 5 || g.has[e]) {
      g.problem = reason_of(reason_code::repeated);
      return g;
    }
    if (!std::isfinite(x.degrees)) {
      g.problem = reason_of(reason_code::not_finite);
      return g;
    }
    g.has[e] = true;
    g.value[e] = x.degrees;
    ++g.count;
  }
  for (const given_element& x : given) {
    if (!is_proper(x.degrees)) {
      g.problem = reason_of(offset(reason_code::a_outside, static_cast<int>(x.element)),
                            {angle(x.degrees)});
      return g;
    }
  }
  if (g.count < 3) g.problem = reason_of(reason_code::too_few);
  return g;
}

triangle_set solve_subset(const general_given& g, const general_subset& s) {
  bool has[6] = {};
  for (int e : s.e) has[e] = true;
  return solve_general_three(has, g.value);
}

void keep_matching_general(triangle_set& set, const general_given& g) {
  int kept = 0;
  for (int k = 0; k < set.count; ++k) {
    bool all = true;
    for (int e = 0; e < 6; ++e) {
      if (g.has[e] &&
          !(std::fabs(g.value[e] - element_of(set.triangles[k], e)) <= tolerance_degrees)) {
        all = false;
      }
    }
    if (all) set.triangles[kept++] = set.triangles[k];
  }
  if (set.count > 0 && kept == 0) set.reason = reason_of(reason_code::disagree);
  set.count = kept;
}

}  // namespace

triangle_set solve_right(given_part first, given_part second) {
  const given_part pair[] = {first, second};
  return solve_right(pair, 2);
}

triangle_set solve_right(const given_part* parts, std::size_t count) {
  const std::span<const given_part> given(parts, count);
  triangle_set set;
  const right_given g = gather(given);
  if (g.problem.code != reason_code::none) {
    set.reason = g.problem;
    return set;
  }
  for (right_pair p : right_pairs) {
    if (!holds(g.has, p)) continue;
    set = solve_right_pair(g.has, g.value, g.circular, p);
    if (set.count == 0 && is_open(set.reason.code) && g.count > 2) continue;
    break;
  }
  if (g.count > 2) keep_matching_right(set, g);
  return set;
}

double angle_difference(double x, double y) {
  // Within a half turn the remainder is the difference itself: only the
  // rest (and NaN) goes through std::remainder.
  double d = x - y;
  if (!(std::fabs(d) <= 180)) d = std::remainder(d, 360.0);  // in [-180, 180]
  if (d == -180) d = 180;
  return d;
}

std::array<std::optional<double>, 5> disagreement(const given_part* parts, std::size_t count) {
  const std::span<const given_part> given(parts, count);
  std::array<std::optional<double>, 5> differences;
  const right_given all = gather(given);
  if (all.problem.code != reason_code::none || all.count < 3) return differences;
  for (std::size_t i = 0; i < given.size() && i < differences.size(); ++i) {
    right_given others = all;
    others.has[element_of_part(given[i].part)] = false;
    for (right_pair p : right_pairs) {
      if (differences[i]) break;
      if (!holds(others.has, p)) continue;
      const triangle_set set = solve_right_pair(others.has, others.value, others.circular, p);
      for (int t = 0; t < set.count; ++t) {
        const double implied = circular_parts(set.triangles[t])[index_of(given[i].part)];
        const double d = angle_difference(given[i].degrees, implied);
        if (!differences[i] || std::fabs(d) < std::fabs(*differences[i])) differences[i] = d;
      }
    }
  }
  return differences;
}

bool is_inconsistent(const std::optional<double>* values, std::size_t count) {
  const std::span<const std::optional<double>> differences(values, count);
  for (const std::optional<double>& d : differences) {
    if (d && !(std::fabs(*d) <= tolerance_degrees)) return true;
  }
  return false;
}

triangle_set solve_general(const given_element* elements, std::size_t count) {
  const std::span<const given_element> given(elements, count);
  triangle_set set;
  const general_given g = gather(given);
  if (g.problem.code != reason_code::none) {
    set.reason = g.problem;
    return set;
  }
  if (g.count == 3) return solve_general_three(g.has, g.value);
  for (const general_subset& s : general_subsets) {
    if (!holds(g.has, s)) continue;
    set = solve_subset(g, s);
    if (set.count == 0 && is_open(set.reason.code)) continue;
    break;
  }
  keep_matching_general(set, g);
  return set;
}

std::array<std::optional<double>, 6> general_disagreement(const given_element* elements,
                                                          std::size_t count) {
  const std::span<const given_element> given(elements, count);
  std::array<std::optional<double>, 6> differences;
  const general_given all = gather(given);
  if (all.problem.code != reason_code::none || all.count < 4) return differences;
  for (std::size_t i = 0; i < given.size() && i < differences.size(); ++i) {
    general_given others = all;
    const int judged = static_cast<int>(given[i].element);
    others.has[judged] = false;
    for (const general_subset& s : general_subsets) {
      if (differences[i]) break;
      if (!holds(others.has, s)) continue;
      const triangle_set set = solve_subset(others, s);
      for (int t = 0; t < set.count; ++t) {
        const double d = given[i].degrees - element_of(set.triangles[t], judged);
        if (!differences[i] || std::fabs(d) < std::fabs(*differences[i])) differences[i] = d;
      }
    }
  }
  return differences;
}

}  // namespace spheric
