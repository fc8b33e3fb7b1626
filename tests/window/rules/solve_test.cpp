/*
 * Checks solve against the two circle rules: an unknown part is the arcsine of the product of its
 * opposite parts' cosines or of its adjacent parts' tangents. The tests fill a store with givens
 * in degrees, let solve add the missing parts in place, and read it back as a newest-first list,
 * which shows the order of derivation, or part by part. The table of pairs fixes that order and
 * the sources of each step; the later tests cover inconsistent, negative, zero, extreme and too
 * few givens.
 */
#include "window/rules/solve.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/faults/fault.h"
#include "tests/support/expect_fault.h"
#include "window/rules/trig/trig.h"

namespace spheric::window {
namespace {

using trig::deg_to_rad;
using trig::rad_to_deg;

std::vector<std::pair<part, double>> facts_of(const known& store) {
  std::vector<std::pair<part, double>> facts;
  store.for_each_known([&](part p, double r) { facts.emplace_back(p, r); });
  return facts;
}

// Inserts in list order, so the last entry is the newest fact. A part listed twice is stored
// twice, which the test of too few parts relies on.
known store_with(std::initializer_list<std::pair<part, double>> degrees) {
  known store;
  for (const auto& [p, d] : degrees) store.insert_known(p, deg_to_rad(d));
  return store;
}

enum class rule { cosines = 1, tangents = 2 };

// One expected step: middle is the arcsine of the product of the cosines (r1) or tangents (r2) of
// first and second, each of which is a given or was derived by an earlier step.
struct derivation {
  part middle;
  rule by;
  part first;
  part second;
};

struct pair_case {
  part given_first;   // entered as 30 degrees
  part given_second;  // entered as 45 degrees
  int repetitions;
  derivation derived[3];  // in the order derived
};

using enum circular_part;
constexpr rule r1 = rule::cosines;
constexpr rule r2 = rule::tangents;

// Neighbours on the circle take two repetitions: the first can only use the
// cosines of the part both are opposite to; the rest follow by tangents.
const pair_case pair_cases[] = {
    {angle_ac,
     side_cc,
     2,
     {{side_a, r1, angle_ac, side_cc},
      {angle_bc, r2, side_cc, side_a},
      {side_b, r2, side_a, angle_ac}}},
    {angle_ac,
     angle_bc,
     1,
     {{side_cc, r2, angle_ac, angle_bc},
      {side_a, r1, angle_ac, side_cc},
      {side_b, r1, side_cc, angle_bc}}},
    {angle_ac,
     side_a,
     1,
     {{side_b, r2, side_a, angle_ac},
      {side_cc, r1, side_a, side_b},
      {angle_bc, r1, side_b, angle_ac}}},
    {angle_ac,
     side_b,
     2,
     {{angle_bc, r1, side_b, angle_ac},
      {side_cc, r2, angle_ac, angle_bc},
      {side_a, r2, angle_bc, side_b}}},
    {side_cc,
     angle_bc,
     2,
     {{side_b, r1, side_cc, angle_bc},
      {angle_ac, r2, side_b, side_cc},
      {side_a, r2, angle_bc, side_b}}},
    {side_cc,
     side_a,
     1,
     {{angle_bc, r2, side_cc, side_a},
      {angle_ac, r1, angle_bc, side_a},
      {side_b, r1, side_cc, angle_bc}}},
    {side_cc,
     side_b,
     1,
     {{angle_ac, r2, side_b, side_cc},
      {angle_bc, r1, side_b, angle_ac},
      {side_a, r1, angle_ac, side_cc}}},
    {angle_bc,
     side_a,
     2,
     {{angle_ac, r1, angle_bc, side_a},
      {side_cc, r2, angle_ac, angle_bc},
      {side_b, r2, side_a, angle_ac}}},
    {angle_bc,
     side_b,
     1,
     {{side_a, r2, angle_bc, side_b},
      {angle_ac, r1, angle_bc, side_a},
      {side_cc, r1, side_a, side_b}}},
    {side_a,
     side_b,
     2,
     {{side_cc, r1, side_a, side_b},
      {angle_ac, r2, side_b, side_cc},
      {angle_bc, r2, side_cc, side_a}}},
};

TEST(solve, every_pair_derives_the_rest_in_table_order) {
  for (const pair_case& c : pair_cases) {
    SCOPED_TRACE(std::string(name_text(c.given_first)) + ", " +
                 std::string(name_text(c.given_second)));
    known store = store_with({{c.given_first, 30.0}, {c.given_second, 45.0}});
    solve(store);

    // Newest first: the derived parts in reverse order, then the givens.
    const auto facts = facts_of(store);
    ASSERT_EQ(facts.size(), 5u);
    EXPECT_EQ(facts[0].first, c.derived[2].middle);
    EXPECT_EQ(facts[1].first, c.derived[1].middle);
    EXPECT_EQ(facts[2].first, c.derived[0].middle);
    // Exact equality holds because store_with made the same deg_to_rad call; a given that solve
    // recomputed or replaced would show here.
    EXPECT_EQ(facts[3], (std::pair{c.given_second, deg_to_rad(45.0)}));
    EXPECT_EQ(facts[4], (std::pair{c.given_first, deg_to_rad(30.0)}));

    for (const derivation& d : c.derived) {
      SCOPED_TRACE(std::string(name_text(d.middle)));
      // The sources can be read after solve has finished, because a stored fact keeps its value
      // while later ones are added.
      const double x = *store.find_known(d.first);
      const double y = *store.find_known(d.second);
      const double product = d.by == r1 ? cos_product(x, y) : tan_product(x, y);
      // Compares bits, not values, so even a last-digit difference or a zero of the other sign
      // fails: solve must use this same product and arcsine.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*store.find_known(d.middle)),
                std::bit_cast<std::uint64_t>(trig::arcsin(product)));
    }
  }
}

TEST(solve, two_legs_give_the_worked_triangle) {
  known store = store_with({{side_a, 30.0}, {side_b, 45.0}});
  solve(store);
  // cos 30 * cos 45 = 0.6124, whose arcsine is 37.76 degrees. The tangent of that, 0.7746, then
  // gives angle_ac with tan 45 and angle_bc with tan 30.
  EXPECT_NEAR(rad_to_deg(*store.find_known(side_cc)), 37.7612439, 1e-6);
  EXPECT_NEAR(rad_to_deg(*store.find_known(angle_ac)), 50.7684795, 1e-6);
  EXPECT_NEAR(rad_to_deg(*store.find_known(angle_bc)), 26.5650512, 1e-6);
}

TEST(solve, three_inconsistent_givens_stay_and_one_cosine_pass_ends_it) {
  known store = store_with({{angle_ac, 30.0}, {side_cc, 40.0}, {angle_bc, 50.0}});
  solve(store);
  const auto facts = facts_of(store);
  ASSERT_EQ(facts.size(), 5u);
  EXPECT_EQ(facts[0].first, side_b);
  EXPECT_EQ(facts[1].first, side_a);
  // side_b comes from cos 40 * cos 50 = 0.4924 and side_a from cos 30 * cos 40 = 0.6634. The
  // givens disagree, as tan 30 * tan 50 would make side_cc about 43.5 degrees, yet the 40 entered
  // must stay.
  EXPECT_NEAR(rad_to_deg(facts[0].second), 29.4987, 1e-4);
  EXPECT_NEAR(rad_to_deg(facts[1].second), 41.5608, 1e-4);
  EXPECT_EQ(facts[2], (std::pair{angle_bc, deg_to_rad(50.0)}));
  EXPECT_EQ(facts[3], (std::pair{side_cc, deg_to_rad(40.0)}));
  EXPECT_EQ(facts[4], (std::pair{angle_ac, deg_to_rad(30.0)}));
}

TEST(solve, negative_leg_gives_an_angle_past_270_degrees) {
  known store = store_with({{side_a, -30.0}, {side_b, 45.0}});
  solve(store);
  // tan(-30) turns the product into -0.4472. Its arcsine, -26.57 degrees, is expected a full turn
  // higher, as 360 - 26.57 = 333.43.
  EXPECT_NEAR(rad_to_deg(*store.find_known(angle_bc)), 333.43, 0.005);
}

TEST(solve, zero_given_is_an_ordinary_value) {
  // tan 0 makes the product an exact zero, which is no fault: angle_bc is 0.
  known store = store_with({{side_a, 0.0}, {side_b, 45.0}});
  solve(store);
  // All five parts are there, including angle_ac, whose product tan 45 * tan 45 lies at the very
  // edge of the arcsine's range.
  EXPECT_EQ(store.size(), 5u);
  EXPECT_EQ(*store.find_known(angle_bc), 0.0);
  EXPECT_NEAR(rad_to_deg(*store.find_known(side_cc)), 45.0, 1e-9);
}

TEST(solve, extreme_entries_fault_where_the_product_or_arcsin_fails) {
  struct case_row {
    const char* name;
    known store;
    testing::expected_fault fault;
  };
  // 1e-160 degrees is about 1.7e-162 radians, so the product of two such tangents, or the square
  // of one such sine, is near 3e-324, below the normal range of a double. The huge leg fails in
  // the first step for two legs, the cosine product for side_cc.
  case_row cases[] = {
      {"two tiny angles: tangent product underflows",
       store_with({{angle_ac, 1e-160}, {angle_bc, 1e-160}}),
       {1023, sites::tan_product}},
      {"tiny with moderate: the sine squared underflows",
       store_with({{angle_ac, 1e-160}, {angle_bc, 45.0}}),
       {1023, trig::sites::sine_squared}},
      {"huge leg: cosine has no value",
       store_with({{side_a, 4000000.0}, {side_b, 45.0}}),
       {1023, sites::cos_product}},
  };
  for (case_row& c : cases) {
    SCOPED_TRACE(c.name);
    testing::expect_fault([&] { solve(c.store); }, c.fault);
  }
}

TEST(solve, fewer_than_two_distinct_parts_returns_with_the_store_unchanged) {
  struct case_row {
    const char* name;
    known store;
  };
  case_row cases[] = {
      {"empty", known{}},
      {"one part", store_with({{side_cc, 45.0}})},
      {"one part twice", store_with({{side_a, 30.0}, {side_a, 45.0}})},
  };
  for (case_row& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = facts_of(c.store);
    // Returning at all is part of the check: with one distinct part no rule has both its sources,
    // so repeating until five parts are known would never end. Two facts for side_a still count as
    // one part.
    solve(c.store);
    EXPECT_EQ(facts_of(c.store), before);
  }
}

}  // namespace
}  // namespace spheric::window
