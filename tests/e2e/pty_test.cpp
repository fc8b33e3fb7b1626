// The whole program on a pseudo-terminal that the test drives byte by byte:
// a terminal that answers the cursor query late, garbled or never, keys
// typed before the program reads, pasted bursts, and what the program leaves
// behind (the terminal's settings, the last screen and the modes).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"

namespace spheric::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::EndsWith;
using ::testing::HasSubstr;

constexpr char title[] = "LORD KADREN'S SOLUTION TO SPHERIC RIGHT-TRIANGLES";
constexpr char first_prompt[] = "complement angle_ac° :";
constexpr char hint[] = "press Esc to quit";
constexpr int first_prompt_row = 18;
constexpr position at_first_answer{18, 22};

// Enter, Enter, Enter, 30, 45 (side_a 30°, side_b 45°) and its report over
// the prompts, newest fact first; the hint stands on the last row.
constexpr char worked_cycle[] = "\r\r\r30\r45\r";
const std::vector<std::string> worked_report = {
    "        angle_bc = 26.57°", "        angle_ac = 50.77°", "        side_cc = 37.76°",
    "        side_b = 45.00°",   "        side_a = 30.00°",
};

class pty_program : public ::testing::Test {
 protected:
  void start(pty_options options = {}) {
    app = std::make_unique<pty_session>(SPHERIC_BINARY, std::move(options));
  }

  void start_at_first_prompt(pty_options options = {}) {
    start(std::move(options));
    ASSERT_TRUE(app->wait_for_row(first_prompt_row, first_prompt)) << app->dump();
  }

  // The worked report on rows 18 to 22, row 23 blank, the hint on row 24.
  void expect_worked_report() {
    ASSERT_TRUE(app->wait_for_row(24, hint)) << app->dump();
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(app->screen().row_text(first_prompt_row + k), worked_report[k]) << "row " << 18 + k;
    }
    EXPECT_EQ(app->screen().row_text(23), "");
  }

  void expect_no_faults() { EXPECT_TRUE(app->screen().faults().empty()) << app->dump(); }

  std::unique_ptr<pty_session> app;
};

pty_options answering(cursor_answer how, std::string garbled_answer = {}) {
  pty_options options;
  options.answer = how;
  options.garbled_answer = std::move(garbled_answer);
  return options;
}

TEST_F(pty_program, starts_and_works_on_a_terminal_that_never_answers_the_cursor_query) {
  start_at_first_prompt(answering(cursor_answer::never));
  EXPECT_EQ(app->screen().cursor_queries().size(), 1u);
  EXPECT_EQ(app->screen().cursor(), at_first_answer);
  app->type(worked_cycle);
  expect_worked_report();
  app->type("\x1b");
  EXPECT_EQ(app->wait_for_exit(), exited_with(0));
  expect_no_faults();
}

struct odd_answer {
  const char* name;
  cursor_answer how;
  std::string garbled_answer;
  friend void PrintTo(const odd_answer& a, std::ostream* out) { *out << a.name; }
};

class pty_cursor_answer : public pty_program, public ::testing::WithParamInterface<odd_answer> {};

TEST_P(pty_cursor_answer, is_swallowed_and_the_cycle_works) {
  start_at_first_prompt(answering(GetParam().how, GetParam().garbled_answer));
  // Once the answer has come and been read, the first answer is still empty.
  ASSERT_TRUE(app->wait_for_quiet(100ms)) << app->dump();
  EXPECT_EQ(app->screen().row_text(first_prompt_row), first_prompt);
  EXPECT_EQ(app->screen().cursor(), at_first_answer);
  app->type(worked_cycle);
  expect_worked_report();
  expect_no_faults();
}

INSTANTIATE_TEST_SUITE_P(e2e, pty_cursor_answer,
                         ::testing::Values(
                             // 600 ms after the query, twice the program's limit: it comes after
                             // the introduction is drawn, and though it reads like F3 with a
                             // modifier (CSI 1 ; 1 R) it is still taken as the awaited report.
                             odd_answer{"late", cursor_answer::late, ""},
                             // Empty fields: no position, and no key either.
                             odd_answer{"empty_fields", cursor_answer::garbled, "\x1b[;R"},
                             // A field too many, as a line noise hit could make it.
                             odd_answer{"three_fields", cursor_answer::garbled, "\x1b[1;1;1R"},
                             // Zero is no 1-based position.
                             odd_answer{"zeros", cursor_answer::garbled, "\x1b[0;0R"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(pty_program, uses_every_key_typed_before_its_first_read_in_order) {
  // The first keys are written right after the fork, most likely while the
  // terminal is still in cooked mode (Enter then arrives as a line feed), the
  // others while the program waits for the cursor report; the report last.
  pty_options options = answering(cursor_answer::never);
  options.typed_ahead = "\r\r";
  start(options);
  ASSERT_TRUE(app->wait_until([&] { return !app->screen().cursor_queries().empty(); }))
      << app->dump();
  app->type("\r30\r45\r");
  app->send_cursor_report();
  expect_worked_report();
  expect_no_faults();
}

// Fifty cycles with several value pairs and one empty cycle, which leaves the
// message on the last row so that the later cycles scroll. Each but the empty
// one ends with a space at the hint.
std::vector<std::string> fifty_cycles() {
  const std::vector<std::string> answers = {
      "\r\r\r30\r45\r ",  // side_a, side_b
      "\r\r\r10\r20\r ",  // side_a, side_b
      "\r50\r\r20\r\r ",  // side_cc, side_a
      "\r\r40\r\r35\r ",  // angle_bc, side_b
      "70\r\r\r\r15\r ",  // angle_ac, side_b
  };
  std::vector<std::string> cycles;
  for (int k = 0; k < 50; ++k) {
    cycles.push_back(k == 23 ? "\r\r\r\r\r" : answers[k % answers.size()]);
  }
  return cycles;
}

struct final_state {
  std::vector<std::string> rows;
  position cursor;
  std::size_t bytes = 0;  // written by the program after the first prompt
};

TEST_F(pty_program, a_pasted_burst_ends_as_typing_one_key_at_a_time_does_with_far_less_output) {
  std::string keys;
  for (const auto& cycle : fifty_cycles()) keys += cycle;
  keys.back() = '\x1b';  // at the last hint: Esc in place of the space

  auto run = [&](bool burst) {
    final_state state;
    start_at_first_prompt();
    std::size_t before = app->output_bytes();
    if (burst) {
      app->type(keys);
    } else {
      for (char key : keys) {
        app->type(std::string(1, key));
        if (!app->wait_for_quiet(20ms)) {
          ADD_FAILURE() << "no quiet after a key\n" << app->dump();
          break;
        }
      }
    }
    EXPECT_EQ(app->wait_for_exit(), exited_with(0));
    expect_no_faults();
    for (int row = 0; row < app->screen().rows(); ++row) {
      state.rows.push_back(app->screen().row_text(row));
    }
    state.cursor = app->screen().cursor();
    state.bytes = app->output_bytes() - before;
    return state;
  };
  final_state one_at_a_time = run(false);
  final_state burst = run(true);

  EXPECT_EQ(burst.rows, one_at_a_time.rows);
  EXPECT_EQ(burst.cursor, one_at_a_time.cursor);
  // About 400 bytes against 13 000: the burst is drawn once, at its end. A
  // redraw per key would cost what the keys one at a time cost.
  EXPECT_LT(burst.bytes, one_at_a_time.bytes / 4)
      << "burst " << burst.bytes << " bytes, one at a time " << one_at_a_time.bytes;
}

struct ending {
  const char* name;
  std::string keys;       // typed at the first prompt
  std::string then_wait;  // text to wait for before the last keys
  std::string last_keys;
  int signal = 0;  // sent instead of the last keys
  process_end end;
  friend void PrintTo(const ending& e, std::ostream* out) { *out << e.name; }
};

class pty_ending : public pty_program, public ::testing::WithParamInterface<ending> {};

TEST_P(pty_ending, gives_the_terminal_back_with_the_settings_it_had) {
  const ending& e = GetParam();
  start_at_first_prompt();
  app->type(e.keys);
  if (!e.then_wait.empty()) {
    ASSERT_TRUE(app->wait_for_text(e.then_wait)) << app->dump();
  }
  if (e.signal != 0) {
    app->send_signal(e.signal);
  } else {
    app->type(e.last_keys);
  }
  EXPECT_EQ(app->wait_for_exit(), e.end);
  EXPECT_EQ(settings_difference(app->settings_at_start(), app->settings_now()), "");
  expect_no_faults();
}

INSTANTIATE_TEST_SUITE_P(
    e2e, pty_ending,
    ::testing::Values(ending{"esc_at_the_hint", worked_cycle, hint, "\x1b", 0, exited_with(0)},
                      // Raw mode reads Ctrl-C as a byte: it is Ctrl-Break.
                      ending{"ctrl_c", "", "", "\x03", 0, exited_with(0)},
                      // Overflow in the conversion to radians: fault 1023,
                      // the report waits for a key.
                      ending{"fault", "1e308\r", "Press the SPACE bar", " ", 0, exited_with(255)},
                      ending{"sigterm", "12", "", "", SIGTERM, killed_by(SIGTERM)}),
    [](const auto& info) { return std::string(info.param.name); });

// An exception that escapes main never unwinds to the terminal's destructor;
// the terminate handler restores the terminal, then the program dies by abort.
TEST(pty_crash, an_uncaught_exception_gives_the_terminal_back_before_the_abort) {
  pty_session crash(SPHERIC_UNCAUGHT_EXCEPTION, pty_options{});
  EXPECT_EQ(crash.wait_for_exit(), killed_by(SIGABRT));
  EXPECT_EQ(settings_difference(crash.settings_at_start(), crash.settings_now()), "");
  EXPECT_TRUE(crash.screen().faults().empty()) << crash.dump();
}

TEST_F(pty_program, leaves_its_last_screen_and_the_terminal_in_its_usual_modes) {
  start_at_first_prompt();
  app->type(worked_cycle);
  ASSERT_TRUE(app->wait_for_row(24, hint)) << app->dump();
  app->type("\x1b");
  EXPECT_EQ(app->wait_for_exit(), exited_with(0));
  expect_worked_report();
  EXPECT_EQ(app->screen().row_text(0), title);
  const vt_emulator& tty = app->screen();
  EXPECT_EQ(tty.cursor(), (position{18, 0}));
  EXPECT_EQ(tty.foreground(), vt_emulator::default_colour);
  EXPECT_EQ(tty.background(), vt_emulator::default_colour);
  EXPECT_TRUE(tty.cursor_visible());
  EXPECT_TRUE(tty.autowrap());
  expect_no_faults();
}

TEST_F(pty_program, shows_typed_control_bytes_and_stray_bytes_only_as_glyphs) {
  start_at_first_prompt();
  // Control bytes, none of them an editing key, Enter, Esc or Ctrl-C.
  std::string controls;
  for (char c = 1; c < 0x20; ++c) {
    if (c != 3 && c != '\b' && c != '\n' && c != '\r' && c != 0x19 && c != 0x1a && c != 0x1b) {
      controls += c;
    }
  }
  std::string high;
  for (int b = 0x80; b <= 0xFF; ++b) high += static_cast<char>(b);
  const std::vector<std::string> answers = {
      controls,
      // Cut, overlong, surrogate and beyond-Unicode UTF-8, C1 controls (CSI,
      // NEL) written as UTF-8, and two good glyphs.
      "\xc3(\xe2\x82 \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \xc2\x9b\xc2\x85\xc3\xa9\xe2\x96\x91",
      high.substr(0, 64),
      high.substr(64),
      std::string("\x7f\x00\x1c", 3),
  };
  for (const auto& answer : answers) app->type(answer + "\r");
  ASSERT_TRUE(app->wait_for_text("must specify at least 2 components!")) << app->dump();
  // The next cycle's first prompt has scrolled the screen by one row.
  EXPECT_THAT(app->screen().row_text(18), HasSubstr("side_cc° :(")) << app->dump();
  EXPECT_THAT(app->screen().row_text(18), EndsWith("é░")) << app->dump();
  app->type("\x03");
  EXPECT_EQ(app->wait_for_exit(), exited_with(0));
  expect_no_faults();
}

// The program copied into a tree of its own, whose message file is whatever a
// case puts there.
class pty_message_file : public pty_program {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "pty_message_file.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    tree = pattern;
    fs::create_directories(tree / "bin");
    fs::create_directories(tree / "share/spheric");
    fs::copy_file(SPHERIC_BINARY, tree / "bin/spheric");
    message_file = tree / "share/spheric/spheric.msg";
  }
  void TearDown() override {
    app.reset();
    std::filesystem::remove_all(tree);
  }

  // Starts the copy and answers 1e308: fault 1023 reads the message file.
  void start_fault() {
    app = std::make_unique<pty_session>((tree / "bin/spheric").string());
    ASSERT_TRUE(app->wait_for_row(first_prompt_row, first_prompt)) << app->dump();
    app->type("1e308\r");
  }

  std::filesystem::path tree;
  std::filesystem::path message_file;
};

struct odd_message_file {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  friend void PrintTo(const odd_message_file& f, std::ostream* out) { *out << f.name; }
};

class pty_odd_message_file : public pty_message_file,
                             public ::testing::WithParamInterface<odd_message_file> {};

TEST_P(pty_odd_message_file, gives_the_report_with_the_missing_file_text) {
  GetParam().make(message_file);
  start_fault();
  ASSERT_TRUE(app->wait_for_row(24, "Press the SPACE bar")) << app->dump();
  EXPECT_EQ(app->screen().row_text(23), "Message:1023 (the error message file is missing)");
  app->type(" ");
  EXPECT_EQ(app->wait_for_exit(), exited_with(255));
  EXPECT_EQ(settings_difference(app->settings_at_start(), app->settings_now()), "");
}

void link_to(const char* target, const std::filesystem::path& at) {
  std::filesystem::create_symlink(target, at);
}

INSTANTIATE_TEST_SUITE_P(
    e2e, pty_odd_message_file,
    ::testing::Values(
        odd_message_file{"dev_zero", [](const auto& at) { link_to("/dev/zero", at); }},
        odd_message_file{"dev_urandom", [](const auto& at) { link_to("/dev/urandom", at); }},
        // The program's own terminal, where a read would wait for a key.
        odd_message_file{"dev_tty", [](const auto& at) { link_to("/dev/tty", at); }},
        // Opening it for reading would wait for a writer.
        odd_message_file{"fifo", [](const auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        odd_message_file{"directory",
                         [](const auto& at) { std::filesystem::create_directory(at); }},
        odd_message_file{"dangling_link", [](const auto& at) { link_to("nothing here", at); }},
        odd_message_file{"a_terabyte_of_zeros",
                         [](const auto& at) {
                           { std::ofstream(at) << "1023 found\n"; }
                           std::filesystem::resize_file(at, std::uintmax_t{1} << 40);
                         }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(pty_message_file, a_read_error_asks_and_cancel_gives_the_missing_file_text) {
  // Read from the program itself, its own memory at address 0 fails (EIO).
  link_to("/proc/self/mem", message_file);
  start_fault();
  ASSERT_TRUE(app->wait_for_row(24, "Retry, Cancel or Ignore (r/c/i):")) << app->dump();
  app->type("c");
  ASSERT_TRUE(app->wait_for_row(24, "Press the SPACE bar")) << app->dump();
  EXPECT_EQ(app->screen().row_text(23), "Message:1023 (the error message file is missing)");
  app->type(" ");
  EXPECT_EQ(app->wait_for_exit(), exited_with(255));
}

TEST_F(pty_message_file, an_ending_signal_at_the_report_ends_the_program_by_it) {
  ASSERT_EQ(::mkfifo(message_file.c_str(), 0600), 0);
  start_fault();
  ASSERT_TRUE(app->wait_for_row(24, "Press the SPACE bar")) << app->dump();
  app->send_signal(SIGTERM);
  EXPECT_EQ(app->wait_for_exit(), killed_by(SIGTERM));
  EXPECT_EQ(settings_difference(app->settings_at_start(), app->settings_now()), "");
}

struct signal_case {
  const char* name;
  int number;
  friend void PrintTo(const signal_case& c, std::ostream* out) { *out << c.name; }
};

std::string name_of(const ::testing::TestParamInfo<signal_case>& info) {
  return info.param.name;
}

// Every signal whose default action ends the process: the terminal is given
// back first, and the program still dies by the signal itself.
class pty_fatal_signal : public pty_program, public ::testing::WithParamInterface<signal_case> {};

TEST_P(pty_fatal_signal, gives_the_terminal_back_and_ends_the_program_by_it) {
  start_at_first_prompt();
  app->type("12");
  ASSERT_TRUE(app->wait_for_row(first_prompt_row, std::string(first_prompt) + "12")) << app->dump();
  app->send_signal(GetParam().number);
  EXPECT_EQ(app->wait_for_exit(), killed_by(GetParam().number));
  EXPECT_EQ(settings_difference(app->settings_at_start(), app->settings_now()), "");
  const vt_emulator& tty = app->screen();
  EXPECT_TRUE(tty.cursor_visible());
  EXPECT_TRUE(tty.autowrap());
  EXPECT_EQ(tty.cursor(), (position{18, 24}));
}

INSTANTIATE_TEST_SUITE_P(
    e2e, pty_fatal_signal,
    ::testing::Values(
        // Sent from outside: acted on at the next keyboard check, as SIGTERM is.
        signal_case{"sigusr1", SIGUSR1}, signal_case{"sigusr2", SIGUSR2},
        signal_case{"sigpipe", SIGPIPE}, signal_case{"sigalrm", SIGALRM},
        signal_case{"sigxfsz", SIGXFSZ}, signal_case{"sigvtalrm", SIGVTALRM},
        signal_case{"sigprof", SIGPROF}, signal_case{"sigstkflt", SIGSTKFLT},
        signal_case{"sigpwr", SIGPWR}, signal_case{"sigrtmin", SIGRTMIN},
        signal_case{"sigrtmin_plus_1", SIGRTMIN + 1}, signal_case{"sigrtmax", SIGRTMAX},
        // Crash-like: restored from the handler at once.
        signal_case{"sigtrap", SIGTRAP}, signal_case{"sigsys", SIGSYS},
        signal_case{"sigxcpu", SIGXCPU}, signal_case{"sigbus", SIGBUS},
        signal_case{"sigfpe", SIGFPE}, signal_case{"sigill", SIGILL}),
    name_of);

TEST_F(pty_program, keeps_a_signal_ignored_that_was_ignored_at_its_start) {
  pty_options options;
  options.ignored_signals = {SIGUSR1, SIGPIPE};
  start_at_first_prompt(options);
  app->send_signal(SIGUSR1);
  app->send_signal(SIGPIPE);
  app->type("\x03");
  EXPECT_EQ(app->wait_for_exit(), exited_with(0));
}

// A signal ignored at the start: an abort is caught all the same (the
// terminal back, then death by it), a trap stays ignored and Ctrl-C ends the
// program as usual.
struct ignored_case {
  const char* name;
  int number;
  process_end end;
  friend void PrintTo(const ignored_case& c, std::ostream* out) { *out << c.name; }
};

class pty_ignored_at_start : public pty_program,
                             public ::testing::WithParamInterface<ignored_case> {};

TEST_P(pty_ignored_at_start, is_caught_only_when_a_crash_needs_it) {
  pty_options options;
  options.ignored_signals = {GetParam().number};
  start_at_first_prompt(options);
  app->type("12");
  ASSERT_TRUE(app->wait_for_row(first_prompt_row, std::string(first_prompt) + "12")) << app->dump();
  app->send_signal(GetParam().number);
  app->type("\x03");
  EXPECT_EQ(app->wait_for_exit(), GetParam().end);
  EXPECT_EQ(settings_difference(app->settings_at_start(), app->settings_now()), "");
  EXPECT_TRUE(app->screen().cursor_visible());
}

INSTANTIATE_TEST_SUITE_P(
    e2e, pty_ignored_at_start,
    ::testing::Values(ignored_case{"sigabrt_still_caught", SIGABRT, killed_by(SIGABRT)},
                      ignored_case{"sigtrap_stays_ignored", SIGTRAP, exited_with(0)}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys and Ctrl-C in one write: the keys are shown before the terminal is
// given back, and the last screen keeps them.
TEST_F(pty_program, shows_the_keys_typed_with_a_ctrl_c_before_it_ends) {
  start_at_first_prompt();
  app->type("47\x03");
  EXPECT_EQ(app->wait_for_exit(), exited_with(0));
  EXPECT_EQ(app->screen().row_text(first_prompt_row), std::string(first_prompt) + "47");
  expect_no_faults();
}

// The terminal stops reading, so the program's output finds no room: an
// ending signal must still end it, with the settings back and the closing
// bytes dropped.
class pty_blocked_output : public pty_program, public ::testing::WithParamInterface<ending> {};

TEST_P(pty_blocked_output, does_not_keep_an_ending_signal_waiting) {
  start_at_first_prompt();
  ASSERT_TRUE(app->block_output("1")) << "the program's output never blocked";
  app->send_signal(GetParam().signal);
  EXPECT_EQ(app->wait_for_exit(), GetParam().end);
  EXPECT_EQ(settings_difference(app->settings_at_start(), app->settings_now()), "");
}

INSTANTIATE_TEST_SUITE_P(
    e2e, pty_blocked_output,
    ::testing::Values(ending{"sigterm", "", "", "", SIGTERM, killed_by(SIGTERM)},
                      ending{"sigint", "", "", "", SIGINT, exited_with(0)},
                      ending{"sighup", "", "", "", SIGHUP, killed_by(SIGHUP)},
                      ending{"sigquit", "", "", "", SIGQUIT, killed_by(SIGQUIT)},
                      ending{"sigusr1", "", "", "", SIGUSR1, killed_by(SIGUSR1)},
                      ending{"sigsegv", "", "", "", SIGSEGV, killed_by(SIGSEGV)}),
    [](const auto& info) { return std::string(info.param.name); });

// A typed Ctrl-C is read while output waits for room: the program ends at
// once with status 0, the settings given back, and the keys typed behind it
// stay for the shell.
TEST_F(pty_program, ends_on_a_typed_ctrl_c_while_its_output_waits) {
  start_at_first_prompt();
  ASSERT_TRUE(app->block_output("1")) << "the program's output never blocked";
  app->type("\x03ls\r");
  EXPECT_EQ(app->wait_for_exit(), exited_with(0));
  EXPECT_EQ(settings_difference(app->settings_at_start(), app->settings_now()), "");
  EXPECT_EQ(app->unread_input(), "ls\n");
}

// Every signal whose default action ends the process, as the kernel and the
// C library have them here: those sigaction accepts, less those that stop,
// continue or do nothing by default. A signal added later is in the list
// without anyone writing it down.
std::vector<signal_case> every_ending_signal() {
  static std::vector<std::string> names;  // the cases point into it
  const std::vector<int> not_ending = {SIGKILL, SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU,
                                       SIGCONT, SIGCHLD, SIGURG,  SIGWINCH};
  std::vector<int> numbers;
  for (int number = 1; number <= SIGRTMAX; ++number) {
    struct sigaction action {};
    if (::sigaction(number, nullptr, &action) != 0) continue;
    if (std::find(not_ending.begin(), not_ending.end(), number) != not_ending.end()) continue;
    numbers.push_back(number);
  }
  names.clear();
  names.reserve(numbers.size());
  std::vector<signal_case> cases;
  for (int number : numbers) {
    const char* abbreviation = ::sigabbrev_np(number);
    std::string name = "signal_" + std::to_string(number);
    if (abbreviation) {
      name += "_";
      for (const char* c = abbreviation; *c; ++c) {
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
      }
    }
    names.push_back(name);
    cases.push_back(signal_case{names.back().c_str(), number});
  }
  return cases;
}

// Sent to the running window, each gives the terminal back as it was: its
// settings, autowrap, the cursor shown where the window left it, the
// colours reset. SIGINT is Ctrl-Break (status 0); every other one ends the
// program by itself.
class pty_every_ending_signal : public pty_program,
                                public ::testing::WithParamInterface<signal_case> {};

TEST_P(pty_every_ending_signal, gives_the_terminal_back_first) {
  const int number = GetParam().number;
  start_at_first_prompt();
  app->type("12");
  ASSERT_TRUE(app->wait_for_row(first_prompt_row, std::string(first_prompt) + "12")) << app->dump();
  app->send_signal(number);
  EXPECT_EQ(app->wait_for_exit(), number == SIGINT ? exited_with(0) : killed_by(number));
  EXPECT_EQ(settings_difference(app->settings_at_start(), app->settings_now()), "");
  const vt_emulator& tty = app->screen();
  EXPECT_TRUE(tty.autowrap());
  EXPECT_TRUE(tty.cursor_visible());
  EXPECT_EQ(tty.cursor(), (position{18, 24}));
  EXPECT_EQ(tty.foreground(), vt_emulator::default_colour);
  EXPECT_EQ(tty.background(), vt_emulator::default_colour);
  expect_no_faults();
}

INSTANTIATE_TEST_SUITE_P(e2e, pty_every_ending_signal, ::testing::ValuesIn(every_ending_signal()),
                         name_of);

// Ctrl-Z, then the terminal closes while the program is stopped, then it is
// continued: it ends as on any hang-up, not through an error.
class pty_hang_up_while_stopped : public pty_program,
                                  public ::testing::WithParamInterface<signal_case> {};

TEST_P(pty_hang_up_while_stopped, ends_as_a_hang_up) {
  pty_options options;
  if (GetParam().number != 0) options.ignored_signals = {GetParam().number};
  start_at_first_prompt(options);
  app->send_signal(SIGTSTP);
  ASSERT_TRUE(app->wait_until([&] { return app->program_state() == 'T'; })) << "not stopped";
  app->hang_up();
  app->send_signal(SIGCONT);
  EXPECT_EQ(app->wait_for_exit(), killed_by(SIGHUP));
}

INSTANTIATE_TEST_SUITE_P(e2e, pty_hang_up_while_stopped,
                         ::testing::Values(signal_case{"sighup_caught", 0},
                                           // Under nohup: the hang-up shows as a terminal gone.
                                           signal_case{"sighup_ignored", SIGHUP}),
                         name_of);

TEST(pty_start, ends_with_status_1_and_the_reason_on_stderr_when_the_terminal_cannot_be_taken) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs descriptors of its own";
#endif
  // Descriptors enough to start the program, too few for the terminal's wake pipe.
  pty_options options;
  options.descriptor_limit = 4;
  pty_session app(SPHERIC_BINARY, options);
  EXPECT_EQ(app.wait_for_exit(), exited_with(1));
  EXPECT_EQ(app.screen().row_text(0), "spheric: cannot make the wake pipe: Too many open files");
  EXPECT_EQ(app.screen().row_text(1), "");
  EXPECT_EQ(settings_difference(app.settings_at_start(), app.settings_now()), "");
}

}  // namespace
}  // namespace spheric::testing

namespace spheric::testing {
namespace {

// Every way a line can end: typed Enter (CR), a pasted Unix line (LF), a
// pasted DOS line (CR LF). Each is one Enter.
struct line_end {
  const char* name;
  std::string bytes;
  friend void PrintTo(const line_end& e, std::ostream* out) { *out << e.name; }
};

class pty_line_end : public pty_program, public ::testing::WithParamInterface<line_end> {};

TEST_P(pty_line_end, is_one_enter_typed_or_pasted) {
  start_at_first_prompt();
  const std::string& end = GetParam().bytes;
  app->type(end + end + end + "30" + end + "45" + end);
  expect_worked_report();
  EXPECT_EQ(app->screen().cursor(), (position{24, 17})) << app->dump();
  expect_no_faults();
}

// Keys behind a Ctrl-C in one write stay unread; the Enter among them goes
// back to the shell as the line end a shell reads.
TEST_F(pty_program, leaves_an_unread_enter_to_the_shell_as_a_line_end) {
  start_at_first_prompt();
  app->type("\x03ls\r");
  EXPECT_EQ(app->wait_for_exit(), exited_with(0));
  EXPECT_EQ(app->unread_input(), "ls\n");
}

INSTANTIATE_TEST_SUITE_P(e2e, pty_line_end,
                         ::testing::Values(line_end{"cr", "\r"}, line_end{"lf", "\n"},
                                           line_end{"cr_lf", "\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys that have no character and no cursor or function key of their own on
// a terminal: each gives code 0 and the PC's scan code, so at the hint it
// starts the next cycle (the scan code then comes as the first answer's
// first character: 15 and 3 are control codes and type nothing, keypad 5's
// 76 is an L), and it ends the fault report's wait.
struct pc_key {
  const char* name;
  std::string bytes;
  std::string typed;  // what then stands in the first answer
  friend void PrintTo(const pc_key& k, std::ostream* out) { *out << k.name; }
};

class pty_pc_key : public pty_program, public ::testing::WithParamInterface<pc_key> {};

TEST_P(pty_pc_key, starts_the_next_cycle_at_the_hint_and_ends_the_fault_report) {
  start_at_first_prompt();
  app->type(worked_cycle);
  ASSERT_TRUE(app->wait_for_row(24, hint)) << app->dump();
  app->type(GetParam().bytes);
  ASSERT_TRUE(app->wait_for_row(first_prompt_row, first_prompt + GetParam().typed)) << app->dump();
  EXPECT_EQ(app->screen().row_text(first_prompt_row + 1), worked_report[1]);
  app->type(std::string(GetParam().typed.size(), '\x7f') + "1e308\r");
  ASSERT_TRUE(app->wait_for_row(24, "Press the SPACE bar")) << app->dump();
  app->type(GetParam().bytes);
  EXPECT_EQ(app->wait_for_exit(), exited_with(255));
  expect_no_faults();
}

INSTANTIATE_TEST_SUITE_P(e2e, pty_pc_key,
                         ::testing::Values(pc_key{"shift_tab", "\x1b[Z", ""},
                                           pc_key{"keypad_5_xterm", "\x1b[E", "L"},
                                           pc_key{"keypad_5_application", "\x1bOE", "L"},
                                           pc_key{"keypad_5_linux", "\x1b[G", "L"},
                                           pc_key{"ctrl_space", std::string(1, '\0'), ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A terminal that claims 32767 x 32767, from the start or from a resize,
// costs no more than the window the program draws on it: it starts and runs
// under an address space limit far below what a copy of such a terminal
// would take. The emulator is the terminal's top-left 80 x 25.
struct huge_size {
  const char* name;
  bool at_start;
  friend void PrintTo(const huge_size& h, std::ostream* out) { *out << h.name; }
};

class pty_huge_terminal : public pty_program, public ::testing::WithParamInterface<huge_size> {};

TEST_P(pty_huge_terminal, costs_no_more_than_the_window_it_shows) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer cannot run under a limit on address space";
#endif
  pty_options options;
  options.address_space_kib = 96 * 1024;
  if (GetParam().at_start) {
    options.claimed_rows = 32767;
    options.claimed_columns = 32767;
  }
  start_at_first_prompt(options);
  if (!GetParam().at_start) {
    app->claim_size(32767, 32767);
    app->type("7");
    ASSERT_TRUE(app->wait_for_row(first_prompt_row, std::string(first_prompt) + "7"))
        << app->dump();
    app->type("\x7f");
  }
  app->type(worked_cycle);
  expect_worked_report();
  EXPECT_EQ(app->screen().row_text(0), title);
  app->type("\x1b");
  EXPECT_EQ(app->wait_for_exit(), exited_with(0));
  expect_no_faults();
}

INSTANTIATE_TEST_SUITE_P(e2e, pty_huge_terminal,
                         ::testing::Values(huge_size{"at_start", true},
                                           huge_size{"after_a_resize", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spheric::testing
