#include "window/rules/known.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "runtime/faults/interrupt.h"

namespace spheric::window {
namespace {

using visit_list = std::vector<std::pair<part, double>>;

visit_list walk(const known& store) {
  visit_list seen;
  store.for_each_known([&](part p, double r) { seen.emplace_back(p, r); });
  return seen;
}

TEST(known, empty_store_knows_nothing) {
  const known store;
  for (const circle_row& row : adjacent) EXPECT_FALSE(store.find_known(row.middle));
  EXPECT_TRUE(walk(store).empty());
}

TEST(known, walk_visits_newest_first) {
  known store;
  store.insert_known(part::side_a, 0.5);
  store.insert_known(part::side_b, 0.75);
  store.insert_known(part::angle_ac, -0.0);
  EXPECT_EQ(walk(store),
            (visit_list{{part::angle_ac, -0.0}, {part::side_b, 0.75}, {part::side_a, 0.5}}));
  EXPECT_EQ(store.find_known(part::side_a), 0.5);
  EXPECT_FALSE(store.find_known(part::side_cc));
}

TEST(known, find_gives_the_frontmost_fact) {
  // The store does not keep one fact per part itself; a repeated part shows
  // its newest value.
  known store;
  store.insert_known(part::side_cc, 1.0);
  store.insert_known(part::side_a, 2.0);
  store.insert_known(part::side_cc, 3.0);
  EXPECT_EQ(store.find_known(part::side_cc), 3.0);
  EXPECT_EQ(store.size(), 3u);
  // both facts stay: a walk visits each, the newest first
  std::vector<double> side_cc_values;
  store.for_each_known([&](part p, double radians) {
    if (p == part::side_cc) side_cc_values.push_back(radians);
  });
  EXPECT_EQ(side_cc_values, (std::vector<double>{3.0, 1.0}));
}

TEST(known, clear_empties_a_full_store_and_it_fills_again) {
  known store;
  for (const circle_row& row : adjacent) store.insert_known(row.middle, 1.0);
  store.clear_known();
  EXPECT_EQ(store.size(), 0u);
  EXPECT_FALSE(store.find_known(part::angle_ac));
  EXPECT_TRUE(walk(store).empty());

  store.insert_known(part::side_b, 0.25);
  EXPECT_EQ(walk(store), (visit_list{{part::side_b, 0.25}}));
}

TEST(known, fact_inserted_during_a_walk_waits_for_the_next_walk) {
  // Five inserts during one walk of one fact: the vector regrows under the
  // walk, which must neither visit the new facts nor lose its place.
  known store;
  store.insert_known(part::side_a, 0.5);
  store.insert_known(part::side_b, 0.75);
  visit_list first;
  store.for_each_known([&](part p, double r) {
    first.emplace_back(p, r);
    if (p == part::side_b) {
      for (int i = 0; i < 5; ++i) store.insert_known(part::side_cc, i);
    }
  });
  EXPECT_EQ(first, (visit_list{{part::side_b, 0.75}, {part::side_a, 0.5}}));
  const visit_list later = walk(store);
  ASSERT_EQ(later.size(), 7u);
  EXPECT_EQ(later.front(), (std::pair{part::side_cc, 4.0}));
}

TEST(known, walk_ends_when_the_visitor_empties_the_store_and_fills_it_again) {
  known store;
  store.insert_known(part::side_a, 0.5);
  store.insert_known(part::side_b, 0.75);
  visit_list seen;
  store.for_each_known([&](part p, double r) {
    seen.emplace_back(p, r);
    store.clear_known();
    store.insert_known(part::angle_ac, 1.0);  // inserted during the walk: not visited
  });
  EXPECT_EQ(seen, (visit_list{{part::side_b, 0.75}}));
  EXPECT_EQ(walk(store), (visit_list{{part::angle_ac, 1.0}}));
}

TEST(known, insert_is_a_keyboard_check) {
  // A pending Ctrl-Break ends the program before the fact is stored.
  known store;
  request_break();
  EXPECT_THROW(store.insert_known(part::side_a, 0.5), break_request);
  clear_requests();
  EXPECT_EQ(store.size(), 0u);
}

}  // namespace
}  // namespace spheric::window
