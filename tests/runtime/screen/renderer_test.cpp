#include "runtime/screen/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <random>
#include <string>
#include <string_view>

#include "runtime/screen/cp437.h"
#include "runtime/screen/screen.h"
#include "tests/support/short_of_memory.h"
#include "tests/support/vt_emulator.h"

namespace spheric {
namespace {

using testing::vt_emulator;

using testing::largest_allocation;
using testing::short_of_memory;

// A window, the renderer that shows it and the terminal it shows it on.
struct rig {
  screen model;
  renderer shown;
  vt_emulator term;
  std::string bytes;  // of the last render

  rig(int rows, int columns) : rig(rows, columns, rows, columns) {}
  rig(int rows, int columns, int term_rows, int term_columns, position start = {})
      : model(rows, columns), shown(term_rows, term_columns, start), term(term_rows, term_columns) {
    term.feed(renderer::enter_sequence());
    // The terminal's cursor stands where the renderer is told it stands.
    term.feed("\x1b[" + std::to_string(start.row + 1) + ";" + std::to_string(start.column + 1) +
              "H");
    model.set_cursor(position{std::min<std::int16_t>(start.row, rows - 1),
                              std::min<std::int16_t>(start.column, columns - 1)});
  }

  // Writes a text given in UTF-8: ASCII as its codes (\n and \t included),
  // other characters as their code page 437 glyphs.
  void write(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
      std::size_t end = i + 1;
      if (static_cast<unsigned char>(utf8[i]) >= 0x80) {
        while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) >= 0x80) ++end;
      }
      for (char ch : cp437::text_from_utf8(utf8.substr(i, end - i))) {
        model.put(static_cast<std::uint8_t>(ch));
      }
      i = end;
    }
  }

  std::size_t render() {
    bytes.clear();
    shown.render(model, bytes);
    term.feed(bytes);
    return bytes.size();
  }

  // The terminal was resized: it comes back with leftovers in it.
  void resize_terminal(int rows, int columns) {
    shown.resize(rows, columns);
    term = vt_emulator(rows, columns);
    term.feed(renderer::enter_sequence());
    term.feed("\x1b[44mleftover text of another program\r\n\n  more of it\x1b[0m");
  }
};

// The ANSI colours a DOS attribute should show as.
std::pair<int, int> ansi_colours(std::uint8_t attr) {
  constexpr std::array<int, 8> order{0, 4, 2, 6, 1, 5, 3, 7};
  int fg = order[attr & 7] + ((attr & 8) ? 8 : 0);
  return {fg, order[(attr >> 4) & 7]};
}

// The terminal shows the window's rows from `top` on, from its top-left
// corner, in the window's colours, with the cursor in its place; everything
// beyond the window is blank.
void expect_shows_rows_from(const rig& t, int top, const char* when) {
  SCOPED_TRACE(when);
  const screen& m = t.model;
  const vt_emulator& term = t.term;
  EXPECT_EQ(term.faults(), std::vector<std::string>{});
  EXPECT_EQ(term.pending(), "");
  const int columns = std::min(m.columns(), term.columns());
  for (int r = 0; r < term.rows(); ++r) {
    const bool in_window = top + r < m.rows();
    std::string expected;
    if (in_window) {
      int end = columns;
      while (end > 0 && cp437::to_unicode(m.at(top + r, end - 1).code) == U' ') --end;
      for (int c = 0; c < end; ++c) expected += cp437::to_utf8(m.at(top + r, c).code);
      for (int c = 0; c < columns; ++c) {
        auto [fg, bg] = ansi_colours(m.at(top + r, c).attr);
        const auto& shown = term.at(r, c);
        ASSERT_EQ(std::make_pair(shown.foreground, shown.background), std::make_pair(fg, bg))
            << "colours of row " << r << " column " << c;
      }
    }
    ASSERT_EQ(term.row_text(r), expected)
        << "terminal row " << r << " (window row " << top + r << ")";
    for (int c = in_window ? columns : 0; c < term.columns(); ++c) {
      const int bg = term.at(r, c).background;
      ASSERT_TRUE(bg == 0 || bg == vt_emulator::default_colour)
          << "beyond the window, row " << r << " column " << c << " has background " << bg;
    }
  }
  const position cursor{static_cast<std::int16_t>(m.cursor().row - top),
                        std::min<std::int16_t>(m.cursor().column, term.columns() - 1)};
  EXPECT_EQ(term.cursor(), cursor);
}

// A terminal at least as tall as the window shows it from its first row.
void expect_shows_model(const rig& t, const char* when) {
  expect_shows_rows_from(t, 0, when);
}

// Whatever the terminal's height: it shows a band of the window's rows that
// holds the cursor's row and reaches the window's last row, unless the
// cursor stands above that and the band starts at the cursor's row.
void expect_shows_rows_holding_the_cursor(const rig& t, const char* when) {
  const int top = t.model.cursor().row - t.term.cursor().row;
  const bool reaches_last_row = top + t.term.rows() >= t.model.rows();
  const bool starts_at_cursor = t.term.cursor().row == 0;
  const bool inside = top >= 0 && top <= std::max(0, t.model.rows() - t.term.rows());
  ASSERT_TRUE(inside && (reaches_last_row || starts_at_cursor))
      << when << ": the terminal's cursor on row " << t.term.cursor().row << " has window row "
      << t.model.cursor().row << " on it";
  if (t.term.rows() >= t.model.rows()) {
    ASSERT_EQ(top, 0) << when;
  }
  expect_shows_rows_from(t, top, when);
}

const char* const intro_like =
    "SPHERICAL RIGHT TRIANGLES\n"
    "a credit line\n"
    "\n"
    "  A       \tto compute all 3 unknown components from any two knowns\n"
    "  │\\\n"
    "  │ \\    \trule 1: unknown sine is the product of opposite cosines\n"
    "b │  \\c  \trule 2: unknown sine is the product of adjacent tangents\n"
    "  │   \\ \n"
    "  │    \\ \tthe five parts of the circle\n"
    "  └─────\\\twhere the sine of an angle = cosine of the complement\n"
    "C    a    B\n"
    "\n\t\tAc means the 90° complement of A, all angles in degrees\n"
    "\t\ti.e. if A = 60°, Ac is 30°\n"
    "\t\tenter <cr> for unknown angles\n"
    "\n\t\ta dating line\n\n";

TEST(renderer, shows_text_written_from_a_start_cursor) {
  rig t(25, 80, 25, 80, position{7, 12});
  t.render();
  expect_shows_model(t, "before anything is written");
  t.model.clear();
  t.write(intro_like);
  t.write("complement angle_ac° :");
  t.render();
  expect_shows_model(t, "after the introduction");
  t.write("12.5\nside_cc° :");
  t.render();
  expect_shows_model(t, "after an answer");
}

TEST(renderer, echo_and_idle_cost_almost_nothing) {
  rig t(25, 80);
  t.model.clear();
  t.write(intro_like);
  t.write("side_a° :");
  t.render();
  t.write("3");
  EXPECT_EQ(t.render(), 1u) << "a digit typed at the end of the answer is its glyph alone";
  t.write("0");
  EXPECT_EQ(t.render(), 1u);
  EXPECT_EQ(t.render(), 0u) << "nothing changed";
  expect_shows_model(t, "after the echo");
}

// The renderer skips rows it takes as shown already; a window saved, written
// over and put back, then written on as the other was, must still show.
TEST(renderer, shows_a_window_put_back_and_written_again) {
  rig t(25, 80);
  t.write("first line\n");
  const screen saved = t.model;
  t.write("an overlay");
  t.render();
  t.model = saved;
  t.write("the answer");
  t.render();
  expect_shows_model(t, "after the window was put back and written");
}

// Bytes for one edit of a full screen, against a repaint of the result.
struct cost_case {
  const char* name;
  void (*edit)(screen&);
  std::size_t at_most;
};

void put_text(screen& s, std::string_view text) {
  for (char ch : text) s.put(static_cast<std::uint8_t>(ch));
}

const cost_case cost_cases[] = {
    // One LF on the last row, then the hint on the new row.
    {"newline_at_the_bottom_scrolls_one_row",
     [](screen& s) {
       s.set_cursor({24, 30});
       put_text(s, "\npress Esc to quit");
     },
     40},
    {"three_rows_scrolled",
     [](screen& s) {
       s.set_cursor({24, 0});
       put_text(s, "\n\n\nlast");
     },
     40},
    // The row's old text goes with one EL.
    {"line_erased_by_a_newline",
     [](screen& s) {
       s.set_cursor({10, 4});
       s.put('\n');
     },
     16},
    {"cursor_moved_only",
     [](screen& s) {
       s.set_cursor({3, 40});
     },
     7},
};

class render_cost : public ::testing::TestWithParam<cost_case> {};

TEST_P(render_cost, far_below_a_repaint) {
  rig t(25, 80);
  for (int r = 0; r < 25; ++r) {
    t.model.set_cursor({static_cast<std::int16_t>(r), 0});
    put_text(t.model,
             "row " + std::to_string(r) + " " + std::string(60, static_cast<char>('a' + r)));
  }
  t.render();
  GetParam().edit(t.model);
  const std::size_t cost = t.render();
  expect_shows_model(t, "after the edit");

  rig fresh(25, 80);
  fresh.model = t.model;
  const std::size_t repaint = fresh.render();
  EXPECT_LE(cost, GetParam().at_most) << "a repaint costs " << repaint;
  EXPECT_LT(cost * 20, repaint);
}

INSTANTIATE_TEST_SUITE_P(renderer, render_cost, ::testing::ValuesIn(cost_cases),
                         [](const ::testing::TestParamInfo<cost_case>& info) {
                           return std::string(info.param.name);
                         });

TEST(renderer, scrolls_of_any_length_show_the_model) {
  // A whole screen or more scrolled at once is a repaint; fewer rows are
  // terminal scrolls. Either way the terminal ends equal to the window.
  for (int lines : {1, 2, 24, 25, 26, 60}) {
    rig t(25, 80);
    t.write(intro_like);
    t.render();
    t.model.set_cursor({24, 0});
    t.model.set_attribute(0x1E);  // new rows come blank in the current colours
    for (int k = 0; k < lines; ++k) t.write("line " + std::to_string(k) + "\n");
    t.render();
    expect_shows_model(t, ("after scrolling " + std::to_string(lines)).c_str());
  }
}

// An 80 x 25 window on 80 x 24 shows its lowest rows: its scrolls go out as
// line feeds there too, with no repaint.
TEST(renderer, scrolls_on_a_terminal_one_row_short_go_out_as_line_feeds) {
  for (int lines : {1, 3, 23, 24, 30}) {
    SCOPED_TRACE(std::to_string(lines) + " rows scrolled");
    rig t(25, 80, 24, 80);
    t.write(intro_like);
    t.model.set_cursor({24, 5});
    t.render();
    const int erasures = t.term.screen_erasures();
    t.model.set_attribute(0x1E);
    for (int k = 0; k < lines; ++k) t.write("\nline " + std::to_string(k));
    const std::size_t cost = t.render();
    expect_shows_rows_from(t, 1, "after the scroll");
    if (lines < 24) {
      EXPECT_EQ(t.term.screen_erasures(), erasures) << "a repaint";
      EXPECT_LE(cost, 16u * lines + 24) << "bytes for the scroll";
    }
  }
}

struct size_case {
  const char* name;
  int rows;
  int columns;
  std::int16_t cursor_row;
  // The window row on the terminal's first row after the resize, and after
  // writing on from the cursor (which wraps at the last column and then
  // goes one row further down, scrolling on the last row).
  int first_row = 0;
  int first_row_after_writing = 0;
};

const size_case size_cases[] = {
    // Fewer rows: the lowest ones, unless the cursor stands above them.
    {"shorter_cursor_at_bottom", 10, 80, 24, 15, 15},
    {"shorter_cursor_above_the_lowest_rows", 10, 80, 3, 3, 5},
    {"shorter_cursor_in_the_lowest_rows", 10, 80, 20, 15, 15},
    // One row short, as 80 x 24 against the 80 x 25 window: all rows but the first.
    {"one_row_short_cursor_at_the_prompts", 24, 80, 18, 1, 1},
    // Fewer columns: the leftmost ones; the cursor column is clamped.
    {"narrower", 25, 50, 12, 0, 0},
    {"smaller_both_ways", 6, 20, 24, 19, 19},
    {"one_cell", 1, 1, 9, 9, 11},
    // More room: the window in the top-left corner, the rest blank.
    {"larger", 30, 100, 24, 0, 0},
    {"taller_only", 40, 80, 0, 0, 0},
};

class resized : public ::testing::TestWithParam<size_case> {};

TEST_P(resized, shows_the_window_rows_that_hold_the_cursor) {
  const size_case& c = GetParam();
  rig t(25, 80);
  for (int r = 0; r < 25; ++r) {
    t.model.set_cursor({static_cast<std::int16_t>(r), 0});
    t.model.set_attribute(r % 3 == 0 ? 0x1F : attr_normal);
    std::string text = std::to_string(r) + " ";
    while (text.size() < 80) text += static_cast<char>('A' + (text.size() + r) % 26);
    put_text(t.model, text);  // the last column is written too
  }
  t.model.set_cursor({c.cursor_row, 79});
  t.render();
  t.resize_terminal(c.rows, c.columns);
  t.render();
  expect_shows_rows_from(t, c.first_row, "after the resize");

  // Editing, scrolling and moving the cursor on the resized terminal.
  t.write("more text\n\tafter a tab");
  t.render();
  expect_shows_rows_from(t, c.first_row_after_writing, "after writing");
  t.model.set_cursor({0, 0});
  t.write("top");
  t.render();
  expect_shows_rows_from(t, 0, "after going to the top");
}

INSTANTIATE_TEST_SUITE_P(renderer, resized, ::testing::ValuesIn(size_cases),
                         [](const ::testing::TestParamInfo<size_case>& info) {
                           return std::string(info.param.name);
                         });

// A seeded random walk of edits; the terminal must equal the window after
// every render, whatever the sizes.
class random_edits : public ::testing::TestWithParam<size_case> {};

TEST_P(random_edits, keep_the_terminal_equal_to_the_window) {
  const size_case& c = GetParam();
  rig t(25, 80, c.rows, c.columns);
  std::mt19937 random(20240611u + c.rows * 1000 + c.columns);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  constexpr std::array<std::uint8_t, 7> attrs{0x07, 0x0F, 0x1E, 0x70, 0x4F, 0x87, 0x07};
  for (int step = 0; step < 3000; ++step) {
    for (int ops = 1 + pick(4); ops > 0; --ops) {
      const int what = pick(200);
      if (what < 110) {
        t.model.put(static_cast<std::uint8_t>(pick(3) == 0 ? pick(256) : ' ' + pick(95)));
      } else if (what < 140) {
        t.write("text with a\ttab and a newline\n");
      } else if (what < 165) {
        t.model.set_cursor(
            {static_cast<std::int16_t>(pick(25)), static_cast<std::int16_t>(pick(80))});
      } else if (what < 180) {
        t.model.set_attribute(attrs[pick(attrs.size())]);
      } else if (what < 190) {
        t.model.set_cursor({24, static_cast<std::int16_t>(pick(80))});
        for (int k = pick(4); k >= 0; --k) t.model.put('\n');
      } else if (what < 193) {
        t.model.clear();
      } else if (what < 195) {
        // Stopped and continued: another program wrote over the terminal.
        t.term.feed("\x1b[0;31;42m\x1b[2J\x1b[3;4Hshell prompt $ ");
        t.shown.invalidate();
      } else {
        // A cell stored with no write rule, as erasing does: the renderer
        // must see the row change all the same.
        t.model.set_cell({static_cast<std::int16_t>(pick(25)), static_cast<std::int16_t>(pick(80))},
                         static_cast<std::uint8_t>(pick(2) == 0 ? ' ' : 'a' + pick(26)));
      }
    }
    t.render();
    expect_shows_rows_holding_the_cursor(t, ("step " + std::to_string(step)).c_str());
    if (::testing::Test::HasFailure()) return;
  }
}

const size_case random_sizes[] = {
    {"same_size", 25, 80, 0},
    {"shorter_and_narrower", 10, 50, 0},
    {"one_row_short", 24, 80, 0},
    {"larger", 30, 100, 0},
};

INSTANTIATE_TEST_SUITE_P(renderer, random_edits, ::testing::ValuesIn(random_sizes),
                         [](const ::testing::TestParamInfo<size_case>& info) {
                           return std::string(info.param.name);
                         });

// The renderer tests lean on the emulator's faults list: it must not
// swallow what a terminal would not show as the renderer expects.
TEST(vt_emulator, flags_what_it_does_not_understand) {
  const char* const faulty[] = {
      "\x1b[30;1H",   // CUP below the screen
      "\x1b[1;21H",   // CUP right of the screen
      "\x1b[5D",      // CUB left of the screen
      "\x1b[25C",     // CUF right of the screen
      "\b",           // BS at column 0
      "\x1b[1m",      // bold: not a sequence the renderer sends
      "\x1b[J",       // ED 0
      "\x1b[?1049h",  // alternate screen
      "\x1bM",        // reverse index
      "\t",           // a raw control byte
      "\xC3(",        // malformed UTF-8
  };
  for (const char* bytes : faulty) {
    vt_emulator term(5, 20);
    term.feed(bytes);
    EXPECT_FALSE(term.faults().empty()) << "no fault for " << ::testing::PrintToString(bytes);
  }
  // A sequence and a character split between two feeds are whole again.
  vt_emulator term(5, 20);
  term.feed("\x1b[3;");
  term.feed("5H\xE2\x94");
  EXPECT_EQ(term.pending(), "\xE2\x94");
  term.feed("\x82");
  EXPECT_EQ(term.faults(), std::vector<std::string>{});
  EXPECT_EQ(term.row_text(2), "    │");
  EXPECT_EQ(term.cursor(), (position{2, 5}));
}

// Memory runs short while the terminal grows: the render throws, and the
// next one, the fault report's, shows the window whole on the new size.
TEST(renderer, a_render_short_of_memory_leaves_the_next_one_whole) {
  rig t(25, 80, 10, 50, position{3, 4});
  t.write(intro_like);
  t.write("complement angle_ac° :");
  t.render();
  t.shown.resize(25, 80);  // allocates nothing
  t.term = vt_emulator(25, 80);
  t.term.feed(renderer::enter_sequence());
  t.term.feed("\x1b[44mleftover text of another program\x1b[0m");
  {
    short_of_memory short_of(25 * 80 * sizeof(cell));  // the new copy of the cells
    std::string lost;
    EXPECT_THROW(t.shown.render(t.model, lost), std::bad_alloc);
  }
  t.model.set_cursor({24, 0});
  t.write("\nRun-time error\nMessage:1003 out of memory\nPress the SPACE bar");
  t.render();
  expect_shows_model(t, "after the report");
}

// Whichever allocation fails (the copy of the cells, the bytes to send, the
// scratch of the cursor moves), the bytes of that render are lost and the
// next render shows the window all the same.
TEST(renderer, any_allocation_failing_leaves_the_next_render_whole) {
  for (std::size_t limit = 1; limit <= (1u << 16); limit *= 2) {
    SCOPED_TRACE("allocations of " + std::to_string(limit) + " bytes or more fail");
    rig t(25, 80, 24, 80);
    t.write(intro_like);
    t.render();
    t.resize_terminal(20, 60);
    t.write("complement angle_ac° :12.5\nside_cc° :");
    std::string bytes;
    try {
      short_of_memory short_of(limit);
      t.shown.render(t.model, bytes);
      t.term.feed(bytes);  // enough memory after all
    } catch (const std::bad_alloc&) {
    }
    t.write("7");
    t.render();
    expect_shows_rows_from(t, 5, "after the failed render");
    if (::testing::Test::HasFailure()) return;
  }
}

// A terminal that claims an absurd size costs no more than the window drawn
// on it: the renderer keeps the window's cells, not the terminal's.
TEST(renderer, memory_is_bounded_by_the_window_not_the_terminal) {
  for (int extent : {32767, 65535, 1 << 30}) {
    SCOPED_TRACE(extent);
    screen model(25, 80);
    for (int k = 0; k < 25; ++k) put_text(model, "a line of text\n");
    largest_allocation = 0;
    renderer shown(extent, extent, position{});
    std::string bytes;
    shown.render(model, bytes);
    shown.resize(extent, extent / 2);
    shown.render(model, bytes);
    EXPECT_LE(largest_allocation, 25 * 80 * sizeof(cell) * 2);
    EXPECT_LE(shown.rows(), renderer::max_extent);
    EXPECT_LE(shown.columns(), renderer::max_extent);
  }
}

// A terminal may report a size of 0 x 0: the renderer takes it as one cell,
// the one that holds the cursor.
TEST(renderer, a_terminal_of_no_size_is_one_cell) {
  rig t(25, 80);
  t.model.set_cursor({9, 0});
  put_text(t.model, "x marks the row");
  t.model.set_cursor({9, 0});
  t.render();
  t.shown.resize(0, 0);
  t.term = vt_emulator(1, 1);
  t.term.feed(renderer::enter_sequence());
  t.render();
  expect_shows_rows_from(t, 9, "on a terminal of no size");
}

TEST(renderer, leaves_with_autowrap_and_cursor_on) {
  rig t(5, 20);
  t.write("hello");
  t.render();
  t.term.feed("\x1b[?25l");
  t.term.feed(renderer::leave_sequence());
  EXPECT_TRUE(t.term.autowrap());
  EXPECT_TRUE(t.term.cursor_visible());
  EXPECT_EQ(t.term.faults(), std::vector<std::string>{});
  EXPECT_EQ(t.term.cursor(), (position{0, 5})) << "leaving does not move the cursor";
}

}  // namespace
}  // namespace spheric
