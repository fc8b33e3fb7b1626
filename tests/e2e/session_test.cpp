// A whole session of several cycles on a real terminal (tmux), compared with
// the same keys run through the conversation on the virtual window: every row
// of the last screen, the cursor and the exit status must agree.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/tmux_session.h"
#include "tests/support/scripted_device.h"
#include "window/main_loop.h"

namespace spheric::e2e {
namespace {

using namespace spheric::window;

// A token is a tmux key name from this table, or literal text.
struct named_key {
  std::string_view tmux_name;
  key as_key;
};
constexpr named_key named_keys[] = {
    {"Enter", ordinary_key(codes::enter)},
    {"Escape", ordinary_key(codes::esc)},
    {"BSpace", ordinary_key(codes::backspace)},
    {"C-z", ordinary_key(codes::ctrl_z)},
    {"Space", ordinary_key(' ')},
    {"Up", extended_key(scans::up)},
    {"Home", extended_key(scans::home)},
    {"Left", extended_key(scans::left)},
};

// The session: a worked pair, a triple, an empty cycle (whose message on the
// last row makes the later cycles scroll), a pair on the scrolled screen,
// Ctrl-Z at the hint, Esc while editing, a cursor key at the hint (its scan
// code then stands typed in the first answer), editing keys, Esc to quit.
const std::vector<std::vector<std::string_view>> session = {
    {"Enter", "Enter", "Enter", "30", "Enter", "45", "Enter"},
    {"x"},
    {"30", "Enter", "40", "Enter", "50", "Enter", "Enter", "Enter"},
    {"Space"},
    {"Enter", "Enter", "Enter", "Enter", "Enter"},
    {"Enter", "Enter", "Enter", "-30", "Enter", "45", "Enter"},
    {"C-z"},
    {"12", "Escape"},
    {"Enter", "Enter", "20", "Enter", "10", "Enter"},
    {"Up"},
    {"BSpace", "6", "Left", "Home", "Enter", "Enter", "Enter", "Enter", "25", "Enter"},
    {"Escape"},
};

std::vector<key> script_of(const std::vector<std::vector<std::string_view>>& steps) {
  std::vector<key> script;
  for (const auto& step : steps) {
    for (std::string_view token : step) {
      bool named = false;
      for (const named_key& k : named_keys) {
        if (token == k.tmux_name) {
          script.push_back(k.as_key);
          named = true;
        }
      }
      if (!named) {
        for (char ch : token) script.push_back(ordinary_key(static_cast<std::uint8_t>(ch)));
      }
    }
  }
  return script;
}

TEST(session, on_a_real_terminal_ends_as_on_the_virtual_window) {
  if (!tmux_session::tmux_available()) GTEST_SKIP() << "tmux is not installed";

  screen window(25, 80);
  testing::scripted_device keys(script_of(session));
  console con(window, keys);
  known store;
  main_loop(con, store);  // returns at the final Esc
  ASSERT_EQ(keys.keys_left(), 0u);

  tmux_session tty;
  tty.start();
  ASSERT_TRUE(tty.wait_for_row(18, "complement angle_ac\u00B0 :"));
  for (const auto& step : session) {
    for (std::string_view token : step) {
      bool named = false;
      for (const named_key& k : named_keys) named = named || token == k.tmux_name;
      if (named) {
        tty.press({token});
      } else {
        tty.type(token);
      }
    }
  }
  EXPECT_EQ(tty.exit_status(), 0) << tty.dump();
  std::vector<std::string> rows = tty.rows();
  ASSERT_EQ(rows.size(), 25u) << tty.dump();
  for (int row = 0; row < 25; ++row) EXPECT_EQ(rows[row], window.row_text(row)) << "row " << row;
  EXPECT_EQ(tty.cursor(), (cursor_place{window.cursor().row, window.cursor().column}));
}

}  // namespace
}  // namespace spheric::e2e
