#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "spheric/triangle.h"

namespace spheric {
namespace {

using enum circular_part;

// The ten rules of circular parts, one for each three parts of the circle
// angle_ac side_cc angle_bc side_a side_b, written out by hand: three
// neighbours give the tangents rule of the one between them; two neighbours
// and the part opposite both, the cosines rule of that part.
struct triple_rule {
  std::array<circular_part, 3> parts;  // in circle order
  const char* text;                    // "sin middle = tan x tan y", x y in circle order
};
constexpr triple_rule all_rules[] = {
    {{angle_ac, side_cc, angle_bc}, "sin side_cc = tan angle_ac tan angle_bc"},
    {{side_cc, angle_bc, side_a}, "sin angle_bc = tan side_cc tan side_a"},
    {{angle_bc, side_a, side_b}, "sin side_a = tan angle_bc tan side_b"},
    {{angle_ac, side_a, side_b}, "sin side_b = tan angle_ac tan side_a"},
    {{angle_ac, side_cc, side_b}, "sin angle_ac = tan side_cc tan side_b"},
    {{angle_ac, angle_bc, side_a}, "sin angle_ac = cos angle_bc cos side_a"},
    {{side_cc, side_a, side_b}, "sin side_cc = cos side_a cos side_b"},
    {{angle_ac, angle_bc, side_b}, "sin angle_bc = cos angle_ac cos side_b"},
    {{angle_ac, side_cc, side_a}, "sin side_a = cos angle_ac cos side_cc"},
    {{side_cc, angle_bc, side_b}, "sin side_b = cos side_cc cos angle_bc"},
};

std::string text_of(const part_derivation& d) {
  const char* f = d.rule == part_rule::tangents ? "tan " : "cos ";
  return "sin " + std::string(part_name(d.middle)) + " = " + f + std::string(part_name(d.with[0])) +
         " " + f + std::string(part_name(d.with[1]));
}

bool in_triple(const triple_rule& r, circular_part p) {
  return r.parts[0] == p || r.parts[1] == p || r.parts[2] == p;
}

// The hand-written rule of the three parts x, p, q.
std::string expected_rule(circular_part x, circular_part p, circular_part q) {
  for (const triple_rule& r : all_rules) {
    if (in_triple(r, x) && in_triple(r, p) && in_triple(r, q)) return r.text;
  }
  return "(no rule)";
}

constexpr double rad = std::numbers::pi / 180;

// The rule's two sides for the circular parts `parts` (circle order,
// degrees): sin middle, and the product of tangents or cosines.
std::pair<double, double> sides_of(const part_derivation& d, const std::array<double, 5>& parts) {
  const double m = parts[index_of(d.middle)] * rad;
  const double x = parts[index_of(d.with[0])] * rad;
  const double y = parts[index_of(d.with[1])] * rad;
  return {std::sin(m),
          d.rule == part_rule::tangents ? std::tan(x) * std::tan(y) : std::cos(x) * std::cos(y)};
}

// Right triangles, by their legs, with the two known parts taken from them:
// acute, with an obtuse leg, with both legs obtuse.
constexpr std::pair<double, double> legs[] = {{50, 60}, {130, 40}, {110, 150}, {20, 35}};

TEST(part_rules, each_pair_of_known_parts_derives_the_other_three_by_their_one_rule) {
  int pairs = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    for (std::size_t j = i + 1; j < 5; ++j) {
      const circular_part p = circle_order[i];
      const circular_part q = circle_order[j];
      SCOPED_TRACE(std::string(part_name(p)) + " and " + std::string(part_name(q)));
      ++pairs;
      const auto rules = rules_of_parts(p, q);
      ASSERT_TRUE(rules.has_value());
      // The same record whichever of the two comes first.
      const auto swapped = rules_of_parts(q, p);
      ASSERT_TRUE(swapped.has_value());
      for (std::size_t k = 0; k < 5; ++k) {
        const part_derivation& d = (*rules)[k];
        EXPECT_EQ(d.part, circle_order[k]);
        EXPECT_EQ((*swapped)[k].known, d.known);
        if (k == i || k == j) {
          EXPECT_TRUE(d.known) << part_name(circle_order[k]);
          continue;
        }
        EXPECT_FALSE(d.known) << part_name(circle_order[k]);
        EXPECT_EQ(text_of(d), expected_rule(circle_order[k], p, q));
        EXPECT_EQ(text_of((*swapped)[k]), text_of(d));
      }

      // The rule against numbers: each triangle solved from the two known
      // parts satisfies every derived part's rule.
      for (const auto& [a, b] : legs) {
        const std::array<double, 5> truth = circular_parts(triangle_from_legs(a, b));
        const triangle_set set = solve_right(given_part{p, truth[i]}, given_part{q, truth[j]});
        ASSERT_GE(set.count, 1) << "legs " << a << " " << b;
        for (int t = 0; t < set.count; ++t) {
          const std::array<double, 5> parts = circular_parts(set.triangles[t]);
          for (std::size_t k = 0; k < 5; ++k) {
            const part_derivation& d = (*rules)[k];
            if (d.known) continue;
            const auto [left, right] = sides_of(d, parts);
            EXPECT_NEAR(left, right, 1e-12) << text_of(d) << ", legs " << a << " " << b;
          }
        }
      }
    }
  }
  EXPECT_EQ(pairs, 10);
}

TEST(part_rules, the_same_part_twice_or_no_part_has_no_record) {
  EXPECT_FALSE(rules_of_parts(side_a, side_a).has_value());
  EXPECT_FALSE(rules_of_parts(static_cast<circular_part>(0), side_a).has_value());
  EXPECT_FALSE(rules_of_parts(side_b, static_cast<circular_part>(6)).has_value());
  // Nor a name.
  EXPECT_EQ(part_name(static_cast<circular_part>(0)), "");
  EXPECT_EQ(part_name(static_cast<circular_part>(6)), "");
}

}  // namespace
}  // namespace spheric
