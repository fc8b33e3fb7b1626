// The conversation on terminals of other sizes than its 80 x 25 layout: the
// window is never smaller than 80 x 25, and the renderer shows the part of
// it that holds the cursor. Over several cycles the view stays put, and
// after each the current triangle's five report lines show, no earlier one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/faults/interrupt.h"
#include "runtime/screen/cp437.h"
#include "tests/support/rendering_device.h"
#include "tests/support/scripted_device.h"
#include "window/main_loop.h"

namespace spheric::window {
namespace {

using testing::typed;
using testing::operator+=;

struct cycle {
  std::string keys;  // the answers, then a space at the hint
  std::vector<std::string> report;
};

const std::vector<cycle> cycles = {
    {"\r\r\r30\r45\r ",
     {"        angle_bc = 26.57°", "        angle_ac = 50.77°", "        side_cc = 37.76°",
      "        side_b = 45.00°", "        side_a = 30.00°"}},
    {"\r\r\r10\r20\r ",
     {"        angle_bc = 25.51°", "        angle_ac = 62.73°", "        side_cc = 67.73°",
      "        side_b = 20.00°", "        side_a = 10.00°"}},
    {"50\r\r\r20\r\r ",
     {"        angle_bc = 35.39°", "        side_cc = 57.85°", "        side_b = 25.71°",
      "        side_a = 20.00°", "        angle_ac = 50.00°"}},
    {"\r\r\r33\r43\r ",
     {"        angle_bc = 30.29°", "        angle_ac = 46.40°", "        side_cc = 37.83°",
      "        side_b = 43.00°", "        side_a = 33.00°"}},
    // Five empty answers: the message on the last row, and the next cycle
    // scrolls the window, as it does on 80 x 25; its report stands where
    // the scrolled window puts it.
    {"\r\r\r\r\r\r\r\r30\r45\r ", {}},
};

// A tab, a part's name, " = " and its value.
bool is_report_line(const std::string& text) {
  return text.size() > 8 && text.compare(0, 8, std::string(8, ' ')) == 0 && text[8] != ' ' &&
         text.find(" = ") != std::string::npos;
}

// The first `columns` cells of a window row, as a terminal row reads.
std::string leftmost(const screen& window, int row, int columns) {
  std::string text;
  std::string blanks;
  for (int column = 0; column < std::min(columns, window.columns()); ++column) {
    std::uint8_t code = window.at(row, column).code;
    if (code == ' ') {
      blanks += ' ';
      continue;
    }
    text += blanks;
    text += cp437::to_utf8(code);
    blanks.clear();
  }
  return text;
}

struct size_case {
  const char* name;
  int rows;  // the terminal's
  int columns;
  int window_rows;  // the window the program makes for it
  int window_columns;
  int first_row;                    // the window row on the terminal's first row
  bool repaints_on_scroll = false;  // narrower than the window
};

void PrintTo(const size_case& c, std::ostream* os) {
  *os << c.name;
}

const size_case size_cases[] = {
    // Most terminal emulators open at 80 x 24: all but the title row.
    {"rows_24", 24, 80, 25, 80, 1},
    {"rows_24_columns_132", 24, 132, 25, 132, 1},
    {"rows_20_columns_60", 20, 60, 25, 80, 5, true},
    // 80 x 25 and larger: the window is the terminal.
    {"rows_25", 25, 80, 25, 80, 0},
    {"rows_30_columns_100", 30, 100, 30, 100, 0},
};

class small_terminal : public ::testing::TestWithParam<size_case> {
 protected:
  void SetUp() override { clear_requests(); }
};

TEST_P(small_terminal, shows_each_cycles_report_alone_and_keeps_the_view_still) {
  const size_case& c = GetParam();
  screen window(c.window_rows, c.window_columns);
  // The script ends at each cycle's hint in turn: the conversation is run
  // again from the start with one cycle more each time.
  for (std::size_t n = 0; n < cycles.size(); ++n) {
    SCOPED_TRACE("at the hint of cycle " + std::to_string(n + 1));
    std::string typed_keys;
    for (std::size_t k = 0; k <= n; ++k) typed_keys += cycles[k].keys;
    typed_keys.pop_back();  // the space of the last cycle is not typed yet
    testing::rendering_device device(c.rows, c.columns, typed(typed_keys));
    window = screen(c.window_rows, c.window_columns);
    console con(window, device);
    known store;
    try {
      main_loop(con, store);
      FAIL() << "the conversation ended";
    } catch (const testing::rendered_script_ended&) {
    }

    const testing::vt_emulator& term = device.terminal();
    ASSERT_TRUE(term.faults().empty()) << term.faults().front();
    // The terminal shows the window from its row first_row on.
    for (int row = 0; row < term.rows(); ++row) {
      EXPECT_EQ(term.row_text(row), leftmost(window, c.first_row + row, c.columns))
          << "terminal row " << row;
    }
    // One repaint at the start, none per cycle; a narrower terminal repaints
    // when the window scrolls.
    if (cycles[n].report.empty() && c.repaints_on_scroll) continue;
    EXPECT_EQ(term.screen_erasures(), 1);
    if (cycles[n].report.empty()) continue;
    const int report_row = 18 - c.first_row;
    const int hint_row = 24 - c.first_row;
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(term.row_text(report_row + k), cycles[n].report[k]) << "report line " << k;
    }
    EXPECT_EQ(term.row_text(hint_row), "press Esc to quit");
    for (int row = 0; row < term.rows(); ++row) {
      if (row >= report_row && row < report_row + 5) continue;
      EXPECT_FALSE(is_report_line(term.row_text(row)))
          << "a report line on terminal row " << row << ": " << term.row_text(row);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(conversation, small_terminal, ::testing::ValuesIn(size_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spheric::window
