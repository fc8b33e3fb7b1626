// The known store when memory runs short: fault 1007, never a bare
// bad_alloc, and a store that keeps what it had.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/support/expect_fault.h"
#include "tests/support/short_of_memory.h"
#include "window/rules/known.h"
#include "window/rules/main_module.h"

namespace spheric::window {
namespace {

using testing::expect_fault;
using testing::expected_fault;
using testing::fault_of;

using testing::short_of_memory;

using visit_list = std::vector<std::pair<part, double>>;

// Copies the facts out newest first, the order of the store's own walk, so that a whole store
// compares with one expected list.
visit_list walk(const known& store) {
  visit_list seen;
  store.for_each_known([&](part p, double r) { seen.emplace_back(p, r); });
  return seen;
}

// The parts in circle order, as the input stores them.
constexpr part parts[] = {part::angle_ac, part::side_cc, part::angle_bc, part::side_a,
                          part::side_b};

TEST(known_memory, the_first_fact_without_memory_is_fault_1007_and_the_store_stays_empty) {
  known store;
  expect_fault(fault_of([&] {
                 // Lives only inside the lambda: the fault unwinds it, so memory is back before
                 // the store is examined and filled again below.
                 short_of_memory short_now;
                 store.insert_known(part::side_a, 0.5);
               }),
               expected_fault{fault_numbers::store_exhausted, main_module});
  EXPECT_EQ(store.size(), 0u);
  store.insert_known(part::side_a, 0.5);  // memory back: the store works
  EXPECT_EQ(walk(store), (visit_list{{part::side_a, 0.5}}));
}

TEST(known_memory, the_first_fact_makes_room_for_a_whole_triangle) {
  known store;
  store.insert_known(parts[0], 1.0);
  // Starts after the first insert, so only that one may allocate; the next four succeed only if it
  // already made room for five facts.
  short_of_memory short_now;
  for (int k = 1; k < 5; ++k) {
    EXPECT_FALSE(fault_of([&] { store.insert_known(parts[k], 1.0 + k); })) << "fact " << k + 1;
  }
  EXPECT_EQ(store.size(), 5u);
}

TEST(known_memory, a_sixth_fact_without_memory_is_fault_1007_and_the_five_stay) {
  known store;
  for (int k = 0; k < 5; ++k) store.insert_known(parts[k], 1.0 + k);
  expect_fault(fault_of([&] {
                 short_of_memory short_now;
                 store.insert_known(part::side_a, 9.0);
               }),
               expected_fault{fault_numbers::store_exhausted, main_module});
  EXPECT_EQ(store.size(), 5u);
  // side_a is parts[3], stored as 1.0 + 3 = 4.0. Had the failed insert left its fact behind, the
  // newest would be found first and give 9.0.
  EXPECT_EQ(store.find_known(part::side_a), 4.0);
}

TEST(known_memory, later_cycles_need_no_memory) {
  known store;
  for (int k = 0; k < 5; ++k) store.insert_known(parts[k], 1.0 + k);
  // From here the store must live on the room it has: if clear_known released it, the next insert
  // would fault.
  short_of_memory short_now;
  for (int cycle = 0; cycle < 3; ++cycle) {
    store.clear_known();
    for (int k = 0; k < 5; ++k) {
      EXPECT_FALSE(fault_of([&] { store.insert_known(parts[k], 2.0 + k); }))
          << "cycle " << cycle << ", fact " << k + 1;
    }
  }
  EXPECT_EQ(store.size(), 5u);
}

}  // namespace
}  // namespace spheric::window
