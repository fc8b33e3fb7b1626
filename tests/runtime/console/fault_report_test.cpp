// The fault report on a virtual 80 x 25 window with scripted keys: the rows
// it leaves, the exit status, the key wait and the disk-error dialog. The
// faults carry the program's own sites, so the rows are what a user sees.
#include "runtime/console/fault_report.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/console/message_file.h"
#include "runtime/faults/interrupt.h"
#include "tests/support/scripted_device.h"
#include "window/part_input.h"
#include "window/rules/solve.h"
#include "window/rules/trig/trig.h"

namespace spheric::window {
namespace {

namespace fs = std::filesystem;
using testing::pause;
using testing::typed;
using testing::operator+=;

// A window whose every row holds text, so a test sees what the report
// scrolls away, with a scripted device behind it.
struct session {
  session() {
    for (int row = 0; row < 25; ++row) {
      window.set_cursor(position{static_cast<std::int16_t>(row), 0});
      for (char ch : "row " + std::to_string(row)) window.put(static_cast<std::uint8_t>(ch));
    }
    window.set_cursor(position{10, 3});
  }

  int report(const runtime_fault& fault, std::vector<key> keys, const fs::path& file) {
    device.add(keys);
    return show_fault_report(con, fault, file);
  }

  std::vector<std::string> rows(int from, int to) const {
    std::vector<std::string> texts;
    for (int row = from; row <= to; ++row) texts.push_back(window.row_text(row));
    return texts;
  }

  screen window{25, 80};
  testing::scripted_device device;
  console con{window, device};
};

// Keys typed first, then, after a pause (so not typed ahead of the report),
// the space that ends the wait.
std::vector<key> answers_then_space(std::vector<key> answers = {}) {
  answers += pause;
  answers += typed(" ");
  return answers;
}

class fault_report_test : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_requests();
    std::string pattern = (fs::temp_directory_path() / "fault_report_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    messages = dir / "spheric.msg";
    std::ofstream(messages) << "1014 Division by zero\n"
                               "1023 Real number out of range\n"
                               "1001 " +
                                   std::string(200, 'x') + "\n";
    // A regular file whose every read fails: the process's own memory at
    // address 0, which is never mapped (EIO).
    unreadable = "/proc/self/mem";
  }
  void TearDown() override {
    clear_requests();
    fs::remove_all(dir);
  }

  fs::path dir;
  fs::path messages;
  fs::path unreadable;
  session s;
};

struct report_case {
  const char* name;
  runtime_fault fault;
  const char* title;
  const char* message;
  int status;
};

TEST_F(fault_report_test, writes_the_report_on_the_bottom_rows) {
  const report_case cases[] = {
      {"trig fault names the include file", runtime_fault(1023, trig::sites::degrees_times_pi),
       "Run-time error  Module:SPHERIC  Include file:TRIG  Pos:868",
       "Message:1023 Real number out of range", 255},
      {"main fault, four-digit position", runtime_fault(1023, sites::cos_product),
       "Run-time error  Module:SPHERIC  Pos:3148", "Message:1023 Real number out of range", 255},
      {"divide shows no position", runtime_fault(1014, trig::unit), "Run-time error",
       "Message:1014 Division by zero", 246},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session run;
    EXPECT_EQ(run.report(c.fault, answers_then_space(), messages), c.status);
    // Three newlines scrolled the window by three rows; the first one blanked
    // the old bottom row.
    EXPECT_EQ(run.rows(20, 24),
              (std::vector<std::string>{"row 23", "", c.title, c.message, "Press the SPACE bar"}));
    EXPECT_EQ(run.window.row_text(0), "row 3");
    EXPECT_EQ(run.window.cursor(), (position{24, 19}));
    EXPECT_EQ(run.device.keys_left(), 0u);
  }
}

TEST_F(fault_report_test, press_space_alone_is_bright) {
  s.report(runtime_fault(1023, trig::sites::degrees_times_pi), answers_then_space(), messages);
  for (int column = 0; column < 80; ++column) {
    std::uint8_t expected = column < 19 ? attr_bright : attr_normal;
    EXPECT_EQ(s.window.at(24, column).attr, expected) << column;
    EXPECT_EQ(s.window.at(23, column).attr, attr_normal) << column;
    EXPECT_EQ(s.window.at(22, column).attr, attr_normal) << column;
  }
  EXPECT_EQ(s.window.attribute(), attr_normal);
}

TEST_F(fault_report_test, keys_typed_ahead_are_dropped_before_the_wait) {
  s.report(runtime_fault(1023, sites::cos_product), answers_then_space(typed("abc")), messages);
  EXPECT_EQ(s.device.keys_left(), 0u);  // "abc" dropped, the space waited for
  EXPECT_GE(s.device.shows(), 1u);      // the report was shown before the wait
}

TEST_F(fault_report_test, a_waiting_break_does_not_cut_the_report_short) {
  request_break();
  EXPECT_EQ(s.report(runtime_fault(1023, sites::cos_product), answers_then_space(), messages), 255);
  EXPECT_EQ(s.rows(22, 24), (std::vector<std::string>{"Run-time error  Module:SPHERIC  Pos:3148",
                                                      "Message:1023 Real number out of range",
                                                      "Press the SPACE bar"}));
}

TEST_F(fault_report_test, ctrl_break_during_the_wait_is_the_key) {
  struct breaking_device : testing::scripted_device {
    key next_key(const screen&) override { throw break_request{}; }
  } breaking;
  console con(s.window, breaking);
  EXPECT_EQ(show_fault_report(con, runtime_fault(1014, main_module), messages), 246);
  EXPECT_EQ(s.window.row_text(24), "Press the SPACE bar");
}

TEST_F(fault_report_test, a_long_message_is_cut_to_its_row) {
  s.report(runtime_fault(1001, sites::erase_return), answers_then_space(), messages);
  std::string shown = "Message:1001 " + std::string(200, 'x');
  shown.resize(79);  // the last cell stays free: no wrap, no empty row
  EXPECT_EQ(s.rows(23, 24), (std::vector<std::string>{shown, "Press the SPACE bar"}));
}

TEST_F(fault_report_test, missing_message_file_gives_the_fixed_text) {
  s.report(runtime_fault(1023, trig::sites::degrees_times_pi), answers_then_space(),
           dir / "absent.msg");
  EXPECT_EQ(s.window.row_text(23), std::string("Message:1023") + no_file_text);
}

struct dialog_case {
  const char* name;
  std::vector<key> answers;
  std::vector<std::string> rows;  // rows 18 to 23
};

TEST_F(fault_report_test, a_read_error_asks_at_the_bottom_and_keeps_the_dialog_in_view) {
  const std::string prompt = "Retry, Cancel or Ignore (r/c/i): ";
  const std::string title = "Run-time error  Module:SPHERIC  Pos:3148";
  const std::string missing = std::string("Message:1023") + no_file_text;
  const std::string none = std::string("Message:1023") + no_message_text;
  const dialog_case cases[] = {
      {"cancel gives the fallback", typed("c"), {"row 23", "", prompt + "c", "", title, missing}},
      {"upper case answers too", typed("C"), {"row 23", "", prompt + "C", "", title, missing}},
      {"ignore searches what was read: nothing",
       typed("i"),
       {"row 23", "", prompt + "i", "", title, none}},
      {"retry reads again, fails again and asks again",
       typed("rc"),
       {prompt + "r", "", prompt + "c", "", title, missing}},
      // F9's scan code is the code of C: it must not be taken for an answer.
      {"other keys and function keys are no answer",
       {ordinary_key('x'), extended_key(scans::f1 + 8), ordinary_key('c')},
       {"row 23", "", prompt + "c", "", title, missing}},
      {"Ctrl-C at the prompt cancels",
       {ordinary_key(codes::ctrl_c)},
       {"row 23", "", "Retry, Cancel or Ignore (r/c/i):", "", title, missing}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_requests();
    session run;
    EXPECT_EQ(run.report(runtime_fault(1023, sites::cos_product), answers_then_space(c.answers),
                         unreadable),
              255);
    EXPECT_EQ(run.rows(18, 23), c.rows);
    EXPECT_EQ(run.window.row_text(24), "Press the SPACE bar");
    EXPECT_EQ(run.device.keys_left(), 0u);
  }
}

}  // namespace
}  // namespace spheric::window
