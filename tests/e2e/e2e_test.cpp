// The whole program on a real terminal (tmux): what a user sees on the
// screen, where the cursor stands, how the program ends, and that the
// terminal is given back as it was.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/tmux_session.h"

namespace spheric::e2e {
namespace {

constexpr char title[] = "LORD KADREN'S SOLUTION TO SPHERIC RIGHT-TRIANGLES";
constexpr char first_prompt[] = "complement angle_ac° :";
constexpr char second_prompt[] = "complement side_cc° :";
constexpr char hint[] = "press Esc to quit";
constexpr int first_prompt_row = 18;
constexpr cursor_place at_first_answer{18, 22};
constexpr cursor_place after_hint{24, 17};

// Answers Enter, Enter, Enter, 30, 45 (side_a 30°, side_b 45°) give this
// report over the prompts, newest fact first.
const std::vector<std::string> worked_report = {
    "        angle_bc = 26.57°", "        angle_ac = 50.77°", "        side_cc = 37.76°",
    "        side_b = 45.00°",   "        side_a = 30.00°",
};

class program : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmux_session::tmux_available()) GTEST_SKIP() << "tmux is not installed";
  }

  // Starts the program and waits for its first prompt.
  void start_at_first_prompt(const launch& how = {}) {
    tty.start(how);
    ASSERT_TRUE(tty.wait_for_row(first_prompt_row, first_prompt));
  }

  void answer_worked_cycle() {
    tty.press({"Enter", "Enter", "Enter"});
    tty.type("30");
    tty.press({"Enter"});
    tty.type("45");
    tty.press({"Enter"});
  }

  void expect_worked_report() {
    std::vector<std::string> rows = tty.rows();
    ASSERT_EQ(rows.size(), 25u) << tty.dump();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rows[18 + i], worked_report[i]) << "row " << 18 + i;
  }

  // The terminal is as the shell had it: settings, cursor shown, autowrap on.
  void expect_terminal_given_back() {
    EXPECT_EQ(tty.stty_after(), tty.stty_before());
    EXPECT_EQ(tty.pane_format("#{cursor_flag}"), "1") << "the cursor is hidden";
    EXPECT_EQ(tty.pane_format("#{wrap_flag}"), "1") << "autowrap is still off";
  }

  tmux_session tty;
};

TEST_F(program, starts_on_a_cleared_screen_with_the_first_prompt_below_the_introduction) {
  // A screen full of the shell's output, the cursor on its last row.
  launch how;
  how.preface = "seq 1 40";
  start_at_first_prompt(how);
  std::vector<std::string> rows = tty.rows();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0], title);
  EXPECT_EQ(rows[18], first_prompt);
  for (int row = 19; row < 25; ++row)
    EXPECT_EQ(rows[row], "") << "row " << row << "\n" << tty.dump();
  EXPECT_EQ(tty.cursor(), at_first_answer);
}

TEST_F(program, reports_the_worked_cycle_over_the_prompts_and_starts_again_there) {
  start_at_first_prompt();
  answer_worked_cycle();
  ASSERT_TRUE(tty.wait_for_row(24, hint));
  expect_worked_report();
  EXPECT_EQ(tty.rows()[23], "");
  EXPECT_EQ(tty.cursor(), after_hint);

  tty.type("q");
  ASSERT_TRUE(tty.wait_for_row(first_prompt_row, first_prompt));
  EXPECT_EQ(tty.cursor(), at_first_answer);
  EXPECT_EQ(tty.rows()[19], worked_report[1]) << "the next prompts reuse the report's lines";
}

TEST_F(program, esc_at_the_hint_ends_with_status_0_and_leaves_the_last_screen) {
  start_at_first_prompt();
  answer_worked_cycle();
  ASSERT_TRUE(tty.wait_for_row(24, hint));
  tty.press({"Escape"});
  EXPECT_EQ(tty.exit_status(), 0);
  expect_terminal_given_back();
  expect_worked_report();
  EXPECT_EQ(tty.rows()[0], title);
  EXPECT_EQ(tty.cursor(), (cursor_place{18, 0})) << "the cursor stays at the cycle's start";
}

// Ways to end the program other than Esc, each from an answer being edited
// or from the hint.
struct ending {
  const char* name;
  bool at_hint;
  const char* key;  // a key to press, or nullptr to send `signal`
  int signal;
  int status;  // as the shell reports it: 128 + n for death by signal n
  friend void PrintTo(const ending& e, std::ostream* out) { *out << e.name; }
};

class program_ends : public program, public ::testing::WithParamInterface<ending> {};

TEST_P(program_ends, with_its_status_the_screen_kept_and_the_terminal_restored) {
  const ending& e = GetParam();
  start_at_first_prompt();
  cursor_place end_cursor{18, 24};
  if (e.at_hint) {
    answer_worked_cycle();
    ASSERT_TRUE(tty.wait_for_row(24, hint));
    end_cursor = after_hint;
  } else {
    tty.type("12");
    ASSERT_TRUE(tty.wait_for_row(18, std::string(first_prompt) + "12"));
  }
  if (e.key) {
    tty.press({e.key});
  } else {
    tty.send_signal(e.signal);
  }
  EXPECT_EQ(tty.exit_status(), e.status);
  expect_terminal_given_back();
  EXPECT_EQ(tty.rows()[0], title) << "the screen is never cleared at the end";
  EXPECT_EQ(tty.cursor(), end_cursor);
}

INSTANTIATE_TEST_SUITE_P(
    e2e, program_ends,
    ::testing::Values(
        // Ctrl-C reaches the program as a key (raw mode): Ctrl-Break.
        ending{"ctrl_c_while_editing", false, "C-c", 0, 0},
        ending{"ctrl_c_at_the_hint", true, "C-c", 0, 0},
        // SIGINT from outside is Ctrl-Break too.
        ending{"sigint_while_editing", false, nullptr, SIGINT, 0},
        // The ending signals: the terminal back first, then death by the signal.
        ending{"sigterm_at_the_hint", true, nullptr, SIGTERM, 128 + SIGTERM},
        ending{"sighup_while_editing", false, nullptr, SIGHUP, 128 + SIGHUP},
        ending{"sigquit_at_the_hint", true, nullptr, SIGQUIT, 128 + SIGQUIT},
        // A crash: its handler gives the terminal back and dies by the same signal.
        ending{"sigsegv_at_the_hint", true, nullptr, SIGSEGV, 128 + SIGSEGV},
        ending{"sigabrt_while_editing", false, nullptr, SIGABRT, 128 + SIGABRT}),
    [](const ::testing::TestParamInfo<ending>& info) { return std::string(info.param.name); });

TEST_F(program, leaves_the_keys_it_has_not_read_to_the_shell) {
  launch how;
  how.collect_leftover = true;
  start_at_first_prompt(how);
  tty.press({"C-c", "ls", "Enter"});  // in one write: Ctrl-Break, and more keys behind it
  EXPECT_EQ(tty.exit_status(), 0);
  EXPECT_EQ(tty.read("leftover"), "ls\n") << "Enter goes back as the line end a shell expects";
}

TEST_F(program, ends_as_if_by_sighup_when_its_terminal_goes_away) {
  // The wrapper ignores SIGHUP, and so does the program it starts: the
  // program learns of the hang-up from its read of the terminal.
  launch how;
  how.preface = "trap '' HUP";
  how.keep_open = false;
  start_at_first_prompt(how);
  tty.kill_pane();
  EXPECT_EQ(tty.exit_status(), 128 + SIGHUP);
}

TEST_F(program, ends_with_status_1_when_memory_is_short_at_start) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer cannot run under a limit on address space";
#endif
  // What the program holds on an 80 x 25 terminal, and 4 MiB more: enough
  // for it to start there, not for a window of 2000 x 1000 cells.
  long limit = 0;
  {
    tmux_session small;
    small.start();
    ASSERT_TRUE(small.wait_for_row(first_prompt_row, first_prompt));
    limit = small.program_peak_kib() + 4096;
    ASSERT_GT(limit, 4096);
  }
  launch how;
  how.before_exec = "ulimit -v " + std::to_string(limit);
  how.rows = 1000;
  how.columns = 2000;
  tty.start(how);
  EXPECT_EQ(tty.exit_status(), 1);
  EXPECT_EQ(tty.stty_after(), tty.stty_before());
  std::vector<std::string> rows = tty.rows();
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Insufficient memory"), rows.end()) << tty.dump();
}

TEST_F(program, keeps_keys_typed_before_it_started) {
  launch how;
  how.delay_seconds = 1;
  tty.start(how);
  ASSERT_GT(tty.program_pid(), 0);
  // The wrapper still sleeps: the terminal echoes these, and the program
  // reads them as its first answer.
  tty.type("30");
  tty.press({"Enter"});
  ASSERT_TRUE(tty.wait_for_row(19, second_prompt));
  std::vector<std::string> rows = tty.rows();
  EXPECT_EQ(rows[0], title) << "the early echo is cleared away";
  EXPECT_EQ(rows[18], std::string(first_prompt) + "30");
  EXPECT_EQ(tty.cursor(), (cursor_place{19, 21}));
}

// True when `text` in the captured row `coloured` (with its SGR escapes) is
// shown in a bright foreground: colour 97, 38;5;15, or bold.
bool shown_bright(const std::string& coloured, const std::string& text) {
  std::size_t at = coloured.find(text);
  if (at == std::string::npos) return false;
  bool bright = false;
  for (std::size_t i = 0; i < at; ++i) {
    if (coloured[i] != '\x1b' || i + 1 >= at || coloured[i + 1] != '[') continue;
    std::size_t end = coloured.find('m', i);
    if (end == std::string::npos || end > at) break;
    std::vector<int> params;
    std::string body = coloured.substr(i + 2, end - i - 2);
    for (std::size_t p = 0; p <= body.size();) {
      std::size_t q = body.find_first_of(";:", p);
      if (q == std::string::npos) q = body.size();
      params.push_back(q > p ? std::stoi(body.substr(p, q - p)) : 0);
      p = q + 1;
    }
    for (std::size_t k = 0; k < params.size(); ++k) {
      int v = params[k];
      if (v == 0 || v == 22 || v == 39 || (v >= 30 && v <= 37)) bright = false;
      if (v == 1 || (v >= 90 && v <= 97)) bright = true;
      if (v == 38 && k + 2 < params.size() && params[k + 1] == 5) {
        bright = params[k + 2] >= 8 && params[k + 2] <= 15;
        k += 2;
      }
    }
    i = end;
  }
  return bright;
}

struct fault_case {
  const char* name;
  const char* answer;
  int number;
  int status;  // the fault number modulo 256
  friend void PrintTo(const fault_case& f, std::ostream* out) { *out << f.name; }
};

class program_faults : public program, public ::testing::WithParamInterface<fault_case> {};

TEST_P(program_faults, show_the_report_at_the_bottom_and_end_with_the_number_mod_256) {
  const fault_case& f = GetParam();
  start_at_first_prompt();
  tty.type(f.answer);
  tty.press({"Enter"});
  ASSERT_TRUE(tty.wait_for_row(24, "Press the SPACE bar"));
  std::string message = "Message:" + std::to_string(f.number) + message_file_line(f.number);
  EXPECT_EQ(tty.rows()[23], message) << tty.dump();
  std::vector<std::string> coloured = tty.rows_with_colours();
  EXPECT_TRUE(shown_bright(coloured[24], "Press the SPACE bar")) << coloured[24];
  EXPECT_FALSE(shown_bright(coloured[23], "Message:")) << coloured[23];

  tty.press({"Space"});
  EXPECT_EQ(tty.exit_status(), f.status);
  expect_terminal_given_back();
}

INSTANTIATE_TEST_SUITE_P(e2e, program_faults,
                         ::testing::Values(
                             // Too large to turn into radians: the multiplication overflows.
                             fault_case{"overflow_of_1e308", "1e308", 1023, 255},
                             // So small that the radians fall below the smallest normal double.
                             fault_case{"underflow_of_1e_307", "1e-307", 1014, 246}),
                         [](const ::testing::TestParamInfo<fault_case>& info) {
                           return std::string(info.param.name);
                         });

// A stop from outside and the continue after it.
struct stop_case {
  const char* name;
  int signal;
  bool gives_back;  // the program gives the terminal back before it stops
  friend void PrintTo(const stop_case& c, std::ostream* out) { *out << c.name; }
};

class program_stops : public program, public ::testing::WithParamInterface<stop_case> {};

TEST_P(program_stops, and_the_continue_takes_the_terminal_again_repaints_and_keeps_keys) {
  const stop_case& c = GetParam();
  start_at_first_prompt();
  tty.type("12");
  ASSERT_TRUE(tty.wait_for_row(18, std::string(first_prompt) + "12"));
  std::string raw = tty.pane_settings();
  tty.send_signal(c.signal);
  ASSERT_TRUE(tty.wait_until([&] { return tty.program_state() == 'T'; }, "the program stopped"));
  if (c.gives_back) {
    EXPECT_EQ(tty.pane_settings(), tty.stty_before());
  } else {
    tty.set_pane_settings("sane");  // as a shell does when it takes the terminal
  }
  // Meanwhile the screen is cleared and a key is typed (the terminal echoes it).
  tty.write_to_terminal("\x1b[H\x1b[2J");
  tty.type("3");
  ASSERT_TRUE(tty.wait_for_row(0, "3"));
  tty.send_signal(SIGCONT);
  ASSERT_TRUE(tty.wait_for_row(18, std::string(first_prompt) + "123"));
  EXPECT_EQ(tty.rows()[0], title);
  EXPECT_EQ(tty.cursor(), (cursor_place{18, 25}));
  EXPECT_EQ(tty.pane_settings(), raw) << "raw mode again";
  tty.press({"Enter"});
  EXPECT_TRUE(tty.wait_for_row(19, second_prompt));
}

INSTANTIATE_TEST_SUITE_P(
    e2e, program_stops,
    ::testing::Values(
        // Ctrl-Z's signal: caught, so the terminal goes back to the shell first.
        stop_case{"sigtstp", SIGTSTP, true},
        // Cannot be caught: the terminal stays raw until a shell takes it.
        stop_case{"sigstop", SIGSTOP, false}),
    [](const ::testing::TestParamInfo<stop_case>& info) { return std::string(info.param.name); });

TEST_F(program, repaints_after_the_terminal_is_resized) {
  start_at_first_prompt();
  // Larger: the window stays 80 x 25, drawn from the top-left corner.
  tty.resize(30, 100);
  ASSERT_TRUE(tty.wait_until([&] { return tty.pane_format("#{pane_height}") == "30"; },
                             "the pane has 30 rows"));
  ASSERT_TRUE(tty.wait_for_row(0, title));
  EXPECT_TRUE(tty.wait_for_row(18, first_prompt));
  EXPECT_EQ(tty.cursor(), at_first_answer);
  // Smaller: the lowest 20 rows are shown, so the prompt's row 18 is row 13.
  tty.resize(20, 60);
  ASSERT_TRUE(tty.wait_for_row(13, first_prompt));
  EXPECT_EQ(tty.cursor(), (cursor_place{13, 22}));
  tty.type("7");
  EXPECT_TRUE(tty.wait_for_row(13, std::string(first_prompt) + "7"));
}

// A terminal with fewer rows than 25: the window keeps 80 x 25 (or the
// terminal's width, if wider) and the terminal shows its rows 1 to 24, so
// every cycle starts on the same row and each report stands alone.
struct short_terminal {
  const char* name;
  int columns;
  friend void PrintTo(const short_terminal& s, std::ostream* out) { *out << s.name; }
};

class program_on_24_rows : public program, public ::testing::WithParamInterface<short_terminal> {};

TEST_P(program_on_24_rows, shows_each_cycles_report_alone_on_the_same_rows) {
  launch how;
  how.rows = 24;
  how.columns = GetParam().columns;
  tty.start(how);
  ASSERT_TRUE(tty.wait_for_row(first_prompt_row - 1, first_prompt));
  EXPECT_EQ(tty.rows()[0], "worked at the console, in degrees, by the rules of circular parts");
  const std::vector<std::pair<std::string, std::string>> sides = {
      {"30", "45"}, {"10", "20"}, {"30", "45"}, {"33", "43"}};
  for (std::size_t n = 0; n < sides.size(); ++n) {
    SCOPED_TRACE("cycle " + std::to_string(n + 1));
    if (n > 0) tty.type("q");
    ASSERT_TRUE(tty.wait_for_row(first_prompt_row - 1, first_prompt));
    EXPECT_EQ(tty.cursor(), (cursor_place{first_prompt_row - 1, 22}));
    tty.press({"Enter", "Enter", "Enter"});
    tty.type(sides[n].first);
    tty.press({"Enter"});
    tty.type(sides[n].second);
    tty.press({"Enter"});
    ASSERT_TRUE(tty.wait_for_row(23, hint));
    std::vector<std::string> rows = tty.rows();
    ASSERT_EQ(rows.size(), 24u) << tty.dump();
    const std::string side_b = "        side_b = " + sides[n].second + ".00°";
    const std::string side_a = "        side_a = " + sides[n].first + ".00°";
    EXPECT_EQ(rows[20], side_b) << tty.dump();
    EXPECT_EQ(rows[21], side_a) << tty.dump();
    if (sides[n].first == "30") {
      for (int k = 0; k < 5; ++k) EXPECT_EQ(rows[17 + k], worked_report[k]) << tty.dump();
    }
    // No report line of an earlier cycle anywhere else.
    for (int row = 0; row < 24; ++row) {
      if (row >= 17 && row < 22) continue;
      EXPECT_EQ(rows[row].rfind("        side_", 0), std::string::npos) << "row " << row;
      EXPECT_EQ(rows[row].rfind("        angle_", 0), std::string::npos) << "row " << row;
    }
    EXPECT_EQ(rows[0], "worked at the console, in degrees, by the rules of circular parts");
  }
  tty.press({"Escape"});
  EXPECT_EQ(tty.exit_status(), 0);
  expect_terminal_given_back();
}

INSTANTIATE_TEST_SUITE_P(e2e, program_on_24_rows,
                         ::testing::Values(short_terminal{"columns_80", 80},
                                           short_terminal{"columns_132", 132}),
                         [](const ::testing::TestParamInfo<short_terminal>& info) {
                           return std::string(info.param.name);
                         });

// With standard input a terminal but not standard output, and no arguments,
// the program refuses to start and leaves the terminal it has alone.
struct no_terminal {
  const char* name;
  const char* redirect;  // OUT and ERR stand for files in the session's directory
  friend void PrintTo(const no_terminal& n, std::ostream* out) { *out << n.name; }
};

class program_without_a_terminal : public program,
                                   public ::testing::WithParamInterface<no_terminal> {};

TEST_P(program_without_a_terminal, ends_with_status_1_and_one_line_on_stderr) {
  std::string redirect = GetParam().redirect;
  for (auto [name, file] : {std::pair{"OUT", "out"}, std::pair{"ERR", "err"}}) {
    for (std::size_t at; (at = redirect.find(name)) != std::string::npos;) {
      redirect.replace(at, 3, tmux_session::quote(tty.path(file)));
    }
  }
  launch how;
  how.redirect = redirect;
  tty.start(how);
  EXPECT_EQ(tty.exit_status(), 1);
  EXPECT_EQ(tty.read("err"), "spheric: standard input and output must be a terminal\n");
  EXPECT_EQ(tty.read("out").value_or(""), "");
  EXPECT_EQ(tty.stty_after(), tty.stty_before());
}

INSTANTIATE_TEST_SUITE_P(e2e, program_without_a_terminal,
                         ::testing::Values(no_terminal{"output_to_a_file", "> OUT 2> ERR"}),
                         [](const ::testing::TestParamInfo<no_terminal>& info) {
                           return std::string(info.param.name);
                         });

// Standard input not a terminal, no arguments: the command line reads its
// lines (here none), writes nothing, ends with status 0 and leaves the
// terminal alone.
TEST_F(program, input_from_dev_null_is_the_command_line_with_no_lines) {
  launch how;
  how.redirect = "< /dev/null 2> " + tmux_session::quote(tty.path("err"));
  tty.start(how);
  EXPECT_EQ(tty.exit_status(), 0);
  EXPECT_EQ(tty.read("err").value_or(""), "");
  EXPECT_EQ(tty.stty_after(), tty.stty_before());
}

}  // namespace
}  // namespace spheric::e2e
