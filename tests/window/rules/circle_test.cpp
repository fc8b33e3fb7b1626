#include "window/rules/circle.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace spheric::window {
namespace {

// The part `steps` places after `p` along the circle (after side_b comes angle_ac).
part along_circle(part p, int steps) {
  const int number = static_cast<int>(index_of(p));
  return circle_order[static_cast<std::size_t>(((number + steps) % 5 + 5) % 5)];
}

// The order is the one the prompts and every output follow, and a part's
// index is its place in it.
TEST(circle, order_and_index) {
  EXPECT_EQ(circle_order, (std::array<part, 5>{part::angle_ac, part::side_cc, part::angle_bc,
                                               part::side_a, part::side_b}));
  for (std::size_t i = 0; i < circle_order.size(); ++i) EXPECT_EQ(index_of(circle_order[i]), i);
}

TEST(circle, middle_column_lists_the_parts_in_circle_order) {
  for (std::size_t row = 0; row < 5; ++row) {
    EXPECT_EQ(adjacent[row].middle, circle_order[row]) << "row " << row + 1;
    EXPECT_EQ(opposite[row].middle, circle_order[row]) << "row " << row + 1;
  }
}

TEST(circle, rows_follow_the_circle_rule) {
  for (const circle_row& row : adjacent) {
    SCOPED_TRACE(std::string(name_text(row.middle)));
    EXPECT_EQ(row.first, along_circle(row.middle, -1));   // the one before
    EXPECT_EQ(row.second, along_circle(row.middle, +1));  // the one after
  }
  for (const circle_row& row : opposite) {
    SCOPED_TRACE(std::string(name_text(row.middle)));
    EXPECT_EQ(row.first, along_circle(row.middle, +2));
    EXPECT_EQ(row.second, along_circle(row.middle, +3));
  }
}

TEST(circle, partners_of_a_part_are_the_four_others) {
  for (std::size_t i = 0; i < 5; ++i) {
    const circle_row& adj = adjacent[i];
    const circle_row& opp = opposite[i];
    SCOPED_TRACE(std::string(name_text(adj.middle)));
    EXPECT_EQ((std::set<part>{adj.middle, adj.first, adj.second}).size(), 3u);
    EXPECT_EQ((std::set<part>{opp.middle, opp.first, opp.second}).size(), 3u);
    const std::set<part> all{adj.middle, adj.first, adj.second, opp.first, opp.second};
    EXPECT_EQ(all.size(), 5u);
  }
}

// The names themselves are read and written by the command line and checked
// there (an unknown part lists them); here, that each part has its own.
TEST(circle, each_part_has_a_name_of_its_own) {
  std::set<std::string> names;
  for (part p : circle_order) names.insert(std::string(name_text(p)));
  EXPECT_EQ(names.size(), 5u);
}

}  // namespace
}  // namespace spheric::window
