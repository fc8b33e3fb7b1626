// The whole conversation on a virtual 80 x 25 window with scripted keys:
// whole rows and the cursor, as the user sees them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/console/fault_report.h"
#include "runtime/faults/interrupt.h"
#include "tests/support/expect_fault.h"
#include "tests/support/scripted_device.h"
#include "window/main_loop.h"
#include "window/rules/solve.h"
#include "window/rules/trig/trig.h"

namespace spheric::window {
namespace {

using testing::pause;
using testing::typed;
using testing::operator+=;

// `text` starting at `column`.
std::string at(int column, const std::string& text) {
  return std::string(column, ' ') + text;
}
// A report line: the tab from column 0 gives eight blanks.
std::string line(const std::string& text) {
  return at(8, text);
}

class conversation : public ::testing::Test {
 protected:
  void SetUp() override { clear_requests(); }

  // Runs the conversation over `script`; true when it ended by Esc, false
  // when it was still waiting for a key at the end of the script.
  bool run(const std::vector<key>& script) {
    device.add(script);
    try {
      main_loop(con, store);
      return true;
    } catch (const testing::script_ended&) {
      return false;
    }
  }

  const testing::scripted_device::snapshot& shown(std::size_t i) {
    EXPECT_LT(i, device.snapshots().size());
    return device.snapshots().at(i);
  }

  screen window{25, 80};
  testing::scripted_device device;
  console con{window, device};
  known store;
};

const std::string prompt_ac = "complement angle_ac\u00B0 :";
const std::string prompt_cc = "complement side_cc\u00B0 :";
const std::string prompt_bc = "complement angle_bc\u00B0 :";
const std::string prompt_a = "side_a\u00B0 :";
const std::string prompt_b = "side_b\u00B0 :";

TEST_F(conversation, introduction_fills_rows_0_to_17_and_the_first_prompt_is_on_row_18) {
  EXPECT_FALSE(run({}));
  const std::vector<std::string> expected = {
      "LORD KADREN'S SOLUTION TO SPHERIC RIGHT-TRIANGLES",
      "worked at the console, in degrees, by the rules of circular parts",
      "",
      "  A" + at(13, "to compute all 3 unknown components from any two knowns"),
      "  \u2502\\",
      "  \u2502 \\" + at(11, "rule 1: unknown sine is the product of opposite cosines"),
      "b \u2502  \\c" + at(9, "rule 2: unknown sine is the product of adjacent tangents"),
      "  \u2502   \\",
      "  \u2502    \\" + at(8, "according to Kadren's 5 part clock (Ac cc Bc a b)"),
      "  \u2514\u2500\u2500\u2500\u2500\u2500\\" +
          at(7, "where the sine of an angle = cosine of the complement"),
      "C    a    B",
      "",
      at(16, "Ac means the 90\u00B0 complement of A, all angles in degrees"),
      at(16, "i.e. if A = 60\u00B0, Ac is 30\u00B0"),
      at(16, "enter <cr> for unknown angles"),
      "",
      at(16, "first set down for the text screen; this edition 2026"),
      "",
      prompt_ac,
  };
  for (std::size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(window.row_text(static_cast<int>(row)), expected[row]) << "row " << row;
  }
  for (int row = 19; row < 25; ++row) EXPECT_EQ(window.row_text(row), "") << "row " << row;
  EXPECT_EQ(window.cursor(), (position{18, 22}));
  EXPECT_EQ(window.scrolls(), 0u);
}

TEST_F(conversation, worked_cycle_reports_over_the_prompts_then_starts_again_in_place) {
  std::vector<key> script = typed("\r\r\r30\r45\r");
  script += pause;
  script += typed("x");  // any key but Esc: the next cycle
  script += pause;
  script += typed("\x1b");  // abandons the first answer
  script += pause;
  script += typed("\r\r30\r45\r");
  script += pause;
  script += typed("\x1b");
  EXPECT_TRUE(run(script));

  const auto& report = shown(0);
  EXPECT_EQ(report.rows[18], line("angle_bc = 26.57\u00B0"));
  EXPECT_EQ(report.rows[19], line("angle_ac = 50.77\u00B0"));
  EXPECT_EQ(report.rows[20], line("side_cc = 37.76\u00B0"));
  EXPECT_EQ(report.rows[21], line("side_b = 45.00\u00B0"));
  EXPECT_EQ(report.rows[22], line("side_a = 30.00\u00B0"));
  EXPECT_EQ(report.rows[23], "");
  EXPECT_EQ(report.rows[24], "press Esc to quit");
  EXPECT_EQ(report.cursor, (position{24, 17}));

  // The next cycle's first prompt replaces the first report line entirely.
  const auto& again = shown(1);
  EXPECT_EQ(again.rows[18], prompt_ac);
  EXPECT_EQ(again.rows[19], line("angle_ac = 50.77\u00B0"));
  EXPECT_EQ(again.cursor, (position{18, 22}));

  // Esc while editing the first answer: the next prompt follows on the same line.
  const auto& abandoned = shown(2);
  EXPECT_EQ(abandoned.rows[18], prompt_ac + prompt_cc);
  EXPECT_EQ(abandoned.cursor, (position{18, 43}));

  // After the final Esc the cursor is back at the cycle's start, nothing scrolled.
  EXPECT_EQ(window.cursor(), (position{18, 0}));
  EXPECT_EQ(window.scrolls(), 0u);
}

TEST_F(conversation, three_or_more_given_values_stay_as_given) {
  std::vector<key> script = typed("30\r40\r50\r\r\r");
  script += pause;
  EXPECT_FALSE(run(script));
  const auto& report = shown(0);
  EXPECT_EQ(report.rows[18], line("side_b = 29.50\u00B0"));
  EXPECT_EQ(report.rows[19], line("side_a = 41.56\u00B0"));
  EXPECT_EQ(report.rows[20], line("angle_bc = 50.00\u00B0"));
  EXPECT_EQ(report.rows[21], line("side_cc = 40.00\u00B0"));
  EXPECT_EQ(report.rows[22], line("angle_ac = 30.00\u00B0"));
}

TEST_F(conversation, negative_zero_and_large_values_are_accepted) {
  std::vector<key> script = typed("\r\r\r-30\r45\r");
  script += pause;
  script += typed(" \r0\r\r\r400\r");
  script += pause;
  EXPECT_FALSE(run(script));
  EXPECT_EQ(shown(0).rows[18], line("angle_bc = 333.43\u00B0"));
  EXPECT_EQ(shown(0).rows[22], line("side_a = -30.00\u00B0"));
  EXPECT_EQ(shown(1).rows[21], line("side_b = 400.00\u00B0"));
  EXPECT_EQ(shown(1).rows[22], line("side_cc =  0.00\u00B0"));
}

// Each pair of given parts derives the other three in a fixed order; the
// report lists them newest first, before the two given parts.
TEST_F(conversation, every_pair_reports_its_derived_parts_in_derivation_order) {
  struct pair_case {
    int first, second;                 // prompt indexes 0..4 answered with 30 and 45
    std::vector<std::string> derived;  // in the order derived
  };
  const std::vector<pair_case> cases = {
      {0, 1, {"side_a", "angle_bc", "side_b"}},   {0, 2, {"side_cc", "side_a", "side_b"}},
      {0, 3, {"side_b", "side_cc", "angle_bc"}},  {0, 4, {"angle_bc", "side_cc", "side_a"}},
      {1, 2, {"side_b", "angle_ac", "side_a"}},   {1, 3, {"angle_bc", "angle_ac", "side_b"}},
      {1, 4, {"angle_ac", "angle_bc", "side_a"}}, {2, 3, {"angle_ac", "side_cc", "side_b"}},
      {2, 4, {"side_a", "angle_ac", "side_cc"}},  {3, 4, {"side_cc", "angle_ac", "angle_bc"}},
  };
  std::vector<key> script;
  for (const auto& c : cases) {
    for (int prompt = 0; prompt < 5; ++prompt) {
      script += typed(prompt == c.first ? "30\r" : prompt == c.second ? "45\r" : "\r");
    }
    script += pause;
    script += typed(" ");
  }
  EXPECT_FALSE(run(script));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& rows = shown(i).rows;
    for (int k = 0; k < 3; ++k) {
      std::string name = cases[i].derived[2 - k];  // newest first
      EXPECT_EQ(rows[18 + k].substr(0, 8 + name.size() + 3), line(name + " = "));
    }
  }
}

TEST_F(conversation, five_empty_answers_give_the_message_and_the_next_cycle_scrolls) {
  std::vector<key> script = typed("\r\r\r\r\r");
  EXPECT_FALSE(run(script));
  // The message is written on row 24; the next cycle starts right after it.
  // Its first prompt's erase step scrolls, so "complement " ends the line
  // above and the name stands on the new last line, at the column it reached.
  EXPECT_EQ(window.row_text(17), prompt_ac);
  EXPECT_EQ(window.row_text(18), prompt_cc);
  EXPECT_EQ(window.row_text(19), prompt_bc);
  EXPECT_EQ(window.row_text(20), prompt_a);
  EXPECT_EQ(window.row_text(21), prompt_b);
  EXPECT_EQ(window.row_text(22), "");
  EXPECT_EQ(window.row_text(23), "must specify at least 2 components!complement");
  EXPECT_EQ(window.row_text(24), at(46, "angle_ac\u00B0 :"));
  EXPECT_EQ(window.cursor(), (position{24, 57}));
  EXPECT_EQ(window.scrolls(), 1u);
}

// One answer is not two: whichever part it is, the cycle ends with the
// message, exactly as five empty answers do, and nothing is reported.
TEST_F(conversation, one_answer_alone_gives_the_message) {
  struct one_case {
    const char* name;
    std::string keys;
    int row;  // the answered prompt's row after the scroll
    std::string shown;
  };
  const std::vector<one_case> cases = {
      {"angle_ac", "30\r\r\r\r\r", 17, prompt_ac + "30"},
      {"side_cc", "\r30\r\r\r\r", 18, prompt_cc + "30"},
      {"angle_bc", "\r\r30\r\r\r", 19, prompt_bc + "30"},
      {"side_a", "\r\r\r30\r\r", 20, prompt_a + "30"},
      {"side_b", "\r\r\r\r30\r", 21, prompt_b + "30"},
  };
  for (const one_case& c : cases) {
    SCOPED_TRACE(c.name);
    screen fresh{25, 80};
    testing::scripted_device keys;
    console one{fresh, keys};
    known facts;
    keys.add(typed(c.keys));
    EXPECT_THROW(main_loop(one, facts), testing::script_ended);
    EXPECT_EQ(fresh.row_text(c.row), c.shown);
    EXPECT_EQ(fresh.row_text(22), "");
    EXPECT_EQ(fresh.row_text(23), "must specify at least 2 components!complement");
    EXPECT_EQ(fresh.row_text(24), at(46, "angle_ac\u00B0 :"));
    EXPECT_EQ(fresh.scrolls(), 1u);
  }
}

TEST_F(conversation, empty_cycle_then_a_full_cycle_at_the_bottom) {
  std::vector<key> script = typed("\r\r\r\r\r");  // message on row 24
  script += typed("\r\r\r30\r45\r");              // prompts scroll the window
  script += pause;
  EXPECT_FALSE(run(script));
  const auto& s = shown(0);
  // Start position (24, 35); the report goes back there even though the
  // prompts scrolled away (its tab then reaches column 40), and each line's
  // newline scrolls once more, as does the hint's.
  EXPECT_EQ(s.rows[18], at(40, "angle_bc = 26.57\u00B0"));
  EXPECT_EQ(s.rows[19], line("angle_ac = 50.77\u00B0"));
  EXPECT_EQ(s.rows[22], line("side_a = 30.00\u00B0"));
  EXPECT_EQ(s.rows[23], "");
  EXPECT_EQ(s.rows[24], "press Esc to quit");
  EXPECT_EQ(s.cursor, (position{24, 17}));
}

TEST_F(conversation, ctrl_z_at_the_hint_starts_the_next_cycle_after_the_hint) {
  std::vector<key> script = typed("\r\r\r30\r45\r\x1a");
  EXPECT_FALSE(run(script));
  EXPECT_EQ(window.row_text(23), "press Esc to quitcomplement");
  EXPECT_EQ(window.row_text(24), at(28, "angle_ac\u00B0 :"));
  EXPECT_EQ(window.cursor(), (position{24, 39}));
}

TEST_F(conversation, cursor_key_at_the_hint_types_its_scan_code_into_the_first_answer) {
  std::vector<key> script = typed("\r\r\r30\r45\r");
  script += extended_key(scans::up);
  EXPECT_FALSE(run(script));
  EXPECT_EQ(window.row_text(18), prompt_ac + "H") << "Up's scan code 72 is the letter H";
  EXPECT_EQ(window.cursor(), (position{18, 23}));
}

TEST_F(conversation, extreme_entries_end_through_a_fault) {
  struct fault_case {
    const char* name;
    const char* keys;
    testing::expected_fault fault;
  };
  const std::vector<fault_case> cases = {
      {"conversion overflows", "1e308\r", {1023, trig::sites::degrees_times_pi}},
      {"conversion underflows", "1e-307\r", {1014, trig::unit}},
      {"tangent product underflows", "1e-160\r\r1e-160\r\r\r", {1023, sites::tan_product}},
      {"arcsine of a tiny sine", "1e-160\r\r45\r\r\r", {1023, trig::sites::sine_squared}},
      {"cosine of a huge angle", "\r\r\r4000000\r45\r", {1023, sites::cos_product}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::scripted_device keys(typed(c.keys));
    console each{window, keys};
    // A script that runs out ends the call another way: no fault.
    testing::expect_fault([&] { main_loop(each, store); }, c.fault);
  }
}

// The report's title names what the program's sites carry: a fault in the
// trigonometric unit names it as the main module's include file.
TEST_F(conversation, a_fault_report_names_the_module_and_position_of_its_site) {
  struct title_case {
    const char* name;
    const char* keys;
    const char* title;
  };
  const title_case cases[] = {
      {"in trig", "1e308\r", "Run-time error  Module:SPHERIC  Include file:TRIG  Pos:868"},
      {"in the solver", "1e-160\r\r1e-160\r\r\r", "Run-time error  Module:SPHERIC  Pos:3207"},
      {"a division shows no position", "1e-307\r", "Run-time error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    screen each_window{25, 80};
    testing::scripted_device keys(typed(c.keys));
    console each{each_window, keys};
    std::optional<runtime_fault> fault = testing::fault_of([&] { main_loop(each, store); });
    ASSERT_TRUE(fault);
    keys.add({pause, ordinary_key(' ')});  // after the report is shown
    show_fault_report(each, *fault, "/nonexistent/spheric.msg");
    EXPECT_EQ(each_window.row_text(22), c.title);
  }
}

}  // namespace
}  // namespace spheric::window
