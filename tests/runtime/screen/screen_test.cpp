#include "runtime/screen/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace spheric {
namespace {

// A small window makes the edges easy to reach: 3 rows of 20 columns.
constexpr int test_rows = 3;
constexpr int test_columns = 20;

screen make_window(const std::vector<std::string>& rows) {
  screen s(test_rows, test_columns);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    s.set_cursor({static_cast<std::int16_t>(r), 0});
    for (char ch : rows[r]) s.put(static_cast<std::uint8_t>(ch));
  }
  return s;
}

std::vector<std::string> rows_of(const screen& s) {
  std::vector<std::string> rows;
  for (int r = 0; r < s.rows(); ++r) rows.push_back(s.row_text(r));
  return rows;
}

struct write_case {
  const char* name;
  std::vector<std::string> before;  // row texts written first
  position start;
  std::string text;
  std::vector<std::string> rows;  // expected
  position cursor;                // expected
};

// 20 columns: tab stops at 0, 8 and 16; the next stop after 16 is the edge.
const write_case write_cases[] = {
    {"glyphs_advance", {}, {0, 0}, "abc", {"abc", "", ""}, {0, 3}},
    {"newline_blanks_to_the_edge",
     {"0123456789", "keep"},
     {0, 4},
     "x\n",
     {"0123x", "keep", ""},
     {1, 0}},
    // The old last row moves up with its right part already blanked.
    {"newline_on_last_row_scrolls_and_keeps_the_row",
     {"top", "mid", "bottom row"},
     {2, 6},
     "\n",
     {"mid", "bottom", ""},
     {2, 0}},
    {"carriage_return_is_ignored", {"abcdef"}, {0, 2}, "\rX", {"abXdef", "", ""}, {0, 3}},
    {"tab_at_column_0_writes_8_blanks",
     {"abcdefghij"},
     {0, 0},
     "\tZ",
     {"        Zj", "", ""},
     {0, 9}},
    {"tab_mid_stop", {"abcdefghij"}, {0, 3}, "\tZ", {"abc     Zj", "", ""}, {0, 9}},
    {"tab_on_a_stop_writes_a_full_stop", {}, {0, 8}, "\tZ", {"                Z", "", ""}, {0, 17}},
    // The stop after 16 is past the edge: blanks up to the edge, then the
    // wrap lands on column 0, which ends the tab.
    {"tab_near_the_right_edge_wraps",
     {"abcdefghijklmnopqrst", "next"},
     {0, 18},
     "\tZ",
     {"abcdefghijklmnopqr", "Zext", ""},
     {1, 1}},
    {"tab_at_bottom_right_scrolls", {"a", "b", "c"}, {2, 19}, "\t", {"b", "c", ""}, {2, 0}},
    {"wrap_after_the_last_column", {}, {0, 19}, "XY", {"                   X", "Y", ""}, {1, 1}},
    {"wrap_at_bottom_right_scrolls",
     {"a", "b", "c"},
     {2, 19},
     "XY",
     {"b", "c                  X", "Y"},
     {2, 1}},
    {"last_column_write_waits_on_the_next_row",
     {"a", "b", "c"},
     {1, 19},
     "X",
     {"a", "b                  X", "c"},
     {2, 0}},
};

class write_rules : public testing::TestWithParam<write_case> {};

TEST_P(write_rules, rows_and_cursor) {
  const write_case& c = GetParam();
  screen s = make_window(c.before);
  s.set_cursor(c.start);
  for (char ch : c.text) s.put(static_cast<std::uint8_t>(ch));
  EXPECT_EQ(rows_of(s), c.rows);
  EXPECT_EQ(s.cursor(), c.cursor);
}

INSTANTIATE_TEST_SUITE_P(screen, write_rules, testing::ValuesIn(write_cases),
                         [](const testing::TestParamInfo<write_case>& info) {
                           return std::string(info.param.name);
                         });

TEST(screen, blanking_uses_the_current_attribute) {
  screen s(2, 10);
  s.set_attribute(0x1E);
  s.put('A');
  s.put('\t');  // blanks columns 1..7
  s.set_attribute(0x2F);
  s.put('\n');  // blanks columns 8..9
  EXPECT_EQ(s.at(0, 0), (cell{'A', 0x1E}));
  EXPECT_EQ(s.at(0, 7), (cell{' ', 0x1E}));
  EXPECT_EQ(s.at(0, 9), (cell{' ', 0x2F}));
  s.set_cursor({1, 9});
  s.set_attribute(0x40);
  s.put('Z');  // wraps at the bottom: the new last row is blank in 0x40
  EXPECT_EQ(s.at(0, 9), (cell{'Z', 0x40}));
  EXPECT_EQ(s.at(1, 0), (cell{' ', 0x40}));
  s.set_attribute(0x30);
  s.clear();
  EXPECT_EQ(s.at(0, 0), (cell{' ', 0x30}));
  EXPECT_EQ(s.at(1, 9), (cell{' ', 0x30}));
  EXPECT_EQ(s.cursor(), (position{0, 0}));
}

// Each extent is at least 1: a window asked for with none still holds a
// cell in each corner it has.
TEST(screen, an_empty_extent_is_one) {
  for (const auto& [rows, columns] : {std::pair{0, 0}, std::pair{-3, 5}, std::pair{2, -1}}) {
    SCOPED_TRACE(::testing::Message() << rows << " x " << columns);
    screen s(rows, columns);
    const auto last_row = static_cast<std::int16_t>(s.rows() - 1);
    const auto last_column = static_cast<std::int16_t>(s.columns() - 1);
    EXPECT_EQ(s.rows(), std::max(rows, 1));
    EXPECT_EQ(s.columns(), std::max(columns, 1));
    s.set_cell(position{last_row, last_column}, 'x');
    EXPECT_EQ(s.row_text(last_row),
              std::string(static_cast<std::size_t>(s.columns() - 1), ' ') + "x");
    EXPECT_TRUE(s.contains(position{last_row, last_column}));
    EXPECT_FALSE(s.contains(position{static_cast<std::int16_t>(s.rows()), 0}));
  }
}

TEST(screen, clear_blanks_everything_and_homes) {
  screen s = make_window({"abc", "def", "ghi"});
  s.set_cursor({2, 5});
  s.clear();
  EXPECT_EQ(rows_of(s), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(s.cursor(), (position{0, 0}));
}

TEST(screen, scroll_count_counts_rows_scrolled) {
  screen s(3, 4);
  EXPECT_EQ(s.scrolls(), 0u);
  for (char ch : std::string("\n\n")) s.put(static_cast<std::uint8_t>(ch));
  EXPECT_EQ(s.scrolls(), 0u) << "moving down to the last row is no scroll";
  for (char ch : std::string("\n\nabcdefgh")) s.put(static_cast<std::uint8_t>(ch));
  // two newlines on the last row, then two wraps at the bottom right
  EXPECT_EQ(s.scrolls(), 4u);
  s.clear();
  EXPECT_EQ(s.scrolls(), 4u) << "clearing is no scroll";
}

// A scroll moves each row's stamp up with its cells; the new blank last row
// gets a stamp no row had. (The newline on the last row blanks the rest of
// it first, which gives "ghi" a new stamp before it moves.)
TEST(screen, row_stamps_move_with_a_scroll) {
  screen s = make_window({"abc", "def", "ghi"});
  const std::uint64_t before[] = {s.row_version(0), s.row_version(1), s.row_version(2)};
  s.put('\n');
  EXPECT_EQ(rows_of(s), (std::vector<std::string>{"def", "ghi", ""}));
  EXPECT_EQ(s.row_version(0), before[1]);
  for (std::uint64_t old : before) EXPECT_NE(s.row_version(1), old);
  for (std::uint64_t old : before) EXPECT_NE(s.row_version(2), old);
  EXPECT_NE(s.row_version(2), s.row_version(1));
}

TEST(screen, row_text_shows_cp437_glyphs) {
  screen s(1, 12);
  for (std::uint8_t code : {0x01, 0xB3, 0xC0, 0xC4, 0xF8, 0x00, 0x7F}) s.put(code);
  // Code 0 draws as a blank in the middle and is trimmed at the end.
  EXPECT_EQ(s.row_text(0), "☺│└─° ⌂");
  screen t(1, 4);
  t.put(0xFF);  // no-break space: a glyph, not trimmed
  EXPECT_EQ(t.row_text(0), "\u00A0");
  t.set_cursor({0, 2});
  t.put(0x00);
  EXPECT_EQ(t.row_text(0), "\u00A0") << "code 0 at the end trims like a blank";
}

}  // namespace
}  // namespace spheric
