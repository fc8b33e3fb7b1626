// The console on a virtual 80 x 25 window with scripted keys: the answer line
// editor, key reads, and the cursor bound.
#include "runtime/console/console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "runtime/faults/interrupt.h"
#include "tests/support/expect_fault.h"
#include "tests/support/scripted_device.h"

namespace spheric {
namespace {

using testing::typed;
using testing::operator+=;

class console_test : public ::testing::Test {
 protected:
  void SetUp() override { clear_requests(); }
  void TearDown() override { clear_requests(); }

  // Edits one answer line starting at `at`, with `keys`.
  std::optional<double> edit(position at, std::vector<key> keys) {
    window.set_cursor(at);
    device.add(keys);
    return con.read_real_line();
  }

  screen window{25, 80};
  testing::scripted_device device;
  console con{window, device};
};

constexpr key left = extended_key(scans::left);
constexpr key right = extended_key(scans::right);
constexpr key home = extended_key(scans::home);
constexpr key end = extended_key(scans::end);
constexpr key del = extended_key(scans::del);
constexpr key f10 = extended_key(scans::f10);
constexpr key up = extended_key(scans::up);

struct edit_case {
  const char* name;
  std::vector<key> keys;
  const char* shown;             // row 5 after the edit (the answer starts at column 4)
  std::optional<double> result;  // nothing: the read fails
  int cursor_row;
  int cursor_column;
};

std::vector<key> operator+(std::vector<key> a, const std::vector<key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(console_test, edits_one_answer_line) {
  const std::vector<edit_case> cases = {
      {"digits then Enter", typed("12\r"), "    12", 12.0, 6, 0},
      {"insert before the cursor", typed("13") + std::vector{left} + typed("2\r"), "    123", 123.0,
       6, 0},
      {"Home then a sign", typed("5") + std::vector{home} + typed("-\r"), "    -5", -5.0, 6, 0},
      {"Backspace removes before the cursor", typed("129\b\r"), "    12", 12.0, 6, 0},
      {"Backspace at the start does nothing", std::vector{home} + typed("\b4\r"), "    4", 4.0, 6,
       0},
      {"Del removes at the cursor", typed("192") + std::vector{left, left, del} + typed("\r"),
       "    12", 12.0, 6, 0},
      {"Del at the end does nothing", typed("7") + std::vector{del} + typed("\r"), "    7", 7.0, 6,
       0},
      {"Ctrl-Y empties the line",
       typed("999\x19"
             "8\r"),
       "    8", 8.0, 6, 0},
      {"End after Home", typed("34") + std::vector{home, end} + typed("5\r"), "    345", 345.0, 6,
       0},
      {"Right stops at the end", typed("6") + std::vector{right, right} + typed("1\r"), "    61",
       61.0, 6, 0},
      {"F10 accepts", typed("2.5") + std::vector{f10}, "    2.5", 2.5, 6, 0},
      {"Enter in the middle accepts the whole line", typed("45") + std::vector{left} + typed("\r"),
       "    45", 45.0, 6, 0},
      {"other cursor keys do nothing", typed("3") + std::vector{up} + typed("\r"), "    3", 3.0, 6,
       0},
      {"control codes are not typed",
       typed("1\x01\x02"
             "2\r"),
       "    12", 12.0, 6, 0},
      {"a blank is typed and shown", typed(" 47\r"), "     47", 47.0, 6, 0},
      {"an empty line holds no number", typed("\r"), "", std::nullopt, 6, 0},
      {"a word is no number", typed("abc\r"), "    abc", std::nullopt, 6, 0},
      {"Esc abandons the line where the cursor stands, erasing nothing",
       typed("123") + std::vector{left} + typed("\x1b"),
       "    123                       old report line", std::nullopt, 5, 6},
      {"degree sign is shown as a glyph", typed("\xF8\r"), "    \u00B0", std::nullopt, 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window.clear();
    window.set_cursor({5, 30});
    con.write_text("old report line");  // Enter's newline erases it, Esc leaves it
    window.set_cursor({6, 0});
    con.write_text("next row");
    auto value = edit({5, 4}, c.keys);
    EXPECT_EQ(value, c.result);
    EXPECT_EQ(window.row_text(5), c.shown);
    EXPECT_EQ(window.row_text(6), "next row");
    EXPECT_EQ(window.cursor(), (position{static_cast<std::int16_t>(c.cursor_row),
                                         static_cast<std::int16_t>(c.cursor_column)}));
  }
}

TEST_F(console_test, answer_is_at_most_127_characters) {
  auto value = edit({2, 0}, typed(std::string(130, '1') + "\r"));
  EXPECT_EQ(value, std::stod(std::string(127, '1')));
  EXPECT_EQ(window.row_text(2), std::string(80, '1'));
  EXPECT_EQ(window.row_text(3), std::string(47, '1'));
  EXPECT_EQ(window.cursor(), (position{4, 0}));
}

// An answer that runs past the right edge wraps, and at the bottom row it
// scrolls the window; editing follows the text to its new rows.
TEST_F(console_test, long_answer_wraps_and_scrolls_at_the_bottom) {
  window.set_cursor({23, 0});
  con.write_text("row above");
  std::vector<key> keys = typed("1234567890123");  // from column 70: the 11th wraps and scrolls
  for (int i = 0; i < 13; ++i) keys.push_back(left);
  keys += typed("-");  // now in front of the first digit, on the row that scrolled up
  auto value = edit({24, 70}, keys + typed("\r"));
  EXPECT_EQ(value, -1234567890123.0);
  EXPECT_EQ(window.scrolls(), 2u) << "one scroll for the wrap at the bottom, one for Enter";
  EXPECT_EQ(window.row_text(21), "row above");
  EXPECT_EQ(window.row_text(22), std::string(70, ' ') + "-123456789");
  EXPECT_EQ(window.row_text(23), "0123");
  EXPECT_EQ(window.row_text(24), "");
  EXPECT_EQ(window.cursor(), (position{24, 0}));
}

TEST_F(console_test, deleting_across_the_wrap_blanks_the_freed_cell) {
  auto value = edit({0, 75}, typed("123456789") + std::vector{home, del, del} + typed("\x1b"));
  EXPECT_EQ(value, std::nullopt);
  EXPECT_EQ(window.row_text(0), std::string(75, ' ') + "34567");
  EXPECT_EQ(window.row_text(1), "89");
  EXPECT_EQ(window.cursor(), (position{0, 75}));
}

TEST_F(console_test, read_key_gives_codes_and_scan_codes) {
  device.add(typed("a\x1b"));
  device.add({up});
  device.add(typed("\x1a"));
  EXPECT_EQ(con.read_key(), std::optional<std::uint8_t>('a'));
  EXPECT_EQ(con.read_key(), std::optional<std::uint8_t>(27));
  EXPECT_EQ(con.read_key(), std::optional<std::uint8_t>(0));
  EXPECT_EQ(con.read_key(), std::optional<std::uint8_t>(scans::up));
  EXPECT_EQ(con.read_key(), std::nullopt) << "Ctrl-Z fails the read";
}

TEST_F(console_test, scan_code_left_by_read_key_is_typed_into_the_next_answer) {
  device.add(std::vector{extended_key(scans::home)});
  ASSERT_EQ(con.read_key(), std::optional<std::uint8_t>(0));
  window.set_cursor({3, 0});
  device.add(typed("\r"));
  EXPECT_EQ(con.read_real_line(), std::nullopt);
  EXPECT_EQ(window.row_text(3), "G") << "scan code 71 is the letter G";
}

TEST_F(console_test, ctrl_c_is_ctrl_break) {
  device.add(typed("1\x03"));
  EXPECT_THROW(con.read_real_line(), break_request);
  clear_requests();
  device.add(typed("\x03"));
  EXPECT_THROW(con.read_key(), break_request);
}

TEST_F(console_test, cursor_move_outside_the_window_faults_with_the_callers_site) {
  // A site of a module the console knows nothing about.
  constexpr fault_site site{{"MAIN", "UNIT"}, 4321};
  for (position p : {position{25, 0}, position{0, 80}, position{-1, 0}, position{0, -1}}) {
    SCOPED_TRACE(std::to_string(p.row) + "," + std::to_string(p.column));
    testing::expect_fault([&] { con.cursor_move(p, site); }, {1001, site});
  }
  con.cursor_move({24, 79}, site);
  EXPECT_EQ(window.cursor(), (position{24, 79}));
}

TEST_F(console_test, a_report_is_not_interrupted_by_a_break_but_ends_by_a_signal) {
  console::report_writer out = con.start_report();
  request_break();
  EXPECT_THROW(con.write_text("x"), break_request) << "an ordinary write is a keyboard check";
  out.go_to_bottom_left();
  out.write("report ");
  out.write("bright", attr_bright);
  EXPECT_EQ(window.row_text(24), "report bright");
  EXPECT_EQ(window.at(24, 0).attr, attr_normal);
  EXPECT_EQ(window.at(24, 7).attr, attr_bright);
  EXPECT_EQ(window.attribute(), attr_normal);
  EXPECT_EQ(out.room(), 79 - 13);

  // A waiting Ctrl-Break is spent on the wait, as the key Ctrl-C; the next
  // wait gets the next key.
  device.add(typed("a"));
  EXPECT_EQ(out.read_key().code, codes::ctrl_c);
  EXPECT_FALSE(break_requested());
  EXPECT_EQ(out.read_key().code, 'a');

  // Keys typed ahead go, and a break with them; a signal's request stays.
  device.add(typed("bc"));
  request_break();
  out.drop_typed_ahead();
  EXPECT_FALSE(break_requested());
  EXPECT_EQ(device.keys_left(), 0u);
  request_end(SIGTERM);
  out.drop_typed_ahead();
  device.add(typed("d"));
  EXPECT_THROW(out.read_key(), end_signal);
}

TEST_F(console_test, write_formatted_writes_the_value_then_the_rest_of_the_format) {
  window.set_cursor({0, 8});
  con.write_formatted("%5.2\xF8\n", 26.565051176942);
  EXPECT_EQ(window.row_text(0), "        26.57\u00B0");
  EXPECT_EQ(window.cursor(), (position{1, 0}));
}

}  // namespace
}  // namespace spheric
