// Which rule of circular parts gives each part from two known ones, of
// triangle.h.
#include <cstddef>

#include "spheric/triangle.h"

namespace spheric {
namespace {

bool is_part(circular_part p) {
  return static_cast<std::size_t>(p) >= 1 && static_cast<std::size_t>(p) <= 5;
}

// Neighbours on the circle of five.
bool adjacent(std::size_t i, std::size_t j) {
  return (i + 1) % 5 == j || (j + 1) % 5 == i;
}

// The rule relating the three distinct places i, j, k of the circle: three
// neighbours make the tangents rule of the one between the other two; two
// neighbours and a third opposite both, the cosines rule of the third.
part_derivation rule_of(std::size_t i, std::size_t j, std::size_t k) {
  const std::size_t places[3] = {i, j, k};
  part_derivation d;
  for (std::size_t m = 0; m < 3; ++m) {
    const std::size_t mid = places[m];
    const std::size_t x = places[(m + 1) % 3];
    const std::size_t y = places[(m + 2) % 3];
    const bool tangents = adjacent(mid, x) && adjacent(mid, y);
    const bool cosines = !adjacent(mid, x) && !adjacent(mid, y);
    if (!tangents && !cosines) continue;
    d.rule = tangents ? part_rule::tangents : part_rule::cosines;
    d.middle = circle_order[mid];
    d.with = {circle_order[x < y ? x : y], circle_order[x < y ? y : x]};
    return d;
  }
  return d;  // unreachable: every three places of five fit one of the two
}

}  // namespace

std::optional<std::array<part_derivation, 5>> rules_of_parts(circular_part first,
                                                             circular_part second) {
  if (!is_part(first) || !is_part(second) || first == second) return std::nullopt;
  const std::size_t p = index_of(first);
  const std::size_t q = index_of(second);
  std::array<part_derivation, 5> rules{};
  for (std::size_t i = 0; i < 5; ++i) {
    if (i == p || i == q) {
      rules[i].known = true;
    } else {
      rules[i] = rule_of(i, p, q);
    }
    rules[i].part = circle_order[i];
  }
  return rules;
}

}  // namespace spheric
