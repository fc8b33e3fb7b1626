// The program on a real terminal: a tmux server of its own (its socket in a
// private directory, so tests run side by side and never meet a user's tmux)
// with one pane that runs the program through a small shell wrapper.
//
// The wrapper records the terminal's settings before and after the program
// (stty -g), the program's pid and its exit status as the shell reports it
// (128 + n for death by signal n), then keeps the pane open so its last
// screen can still be read. Keys go in with send-keys; the screen comes back
// as rows of text with capture-pane. Every wait polls up to a generous
// deadline and never asserts on time.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spheric::e2e {

// How the wrapper runs the program.
struct launch {
  // Shell commands run in the pane before the program (for instance, to
  // leave text on the screen).
  std::string preface;
  // Seconds the wrapper waits, its pid recorded, before starting the program.
  int delay_seconds = 0;
  // Shell commands run by the program's own shell just before it starts
  // the program (for instance, ulimit).
  std::string before_exec;
  // Appended to the program's command line: redirections.
  std::string redirect;
  int rows = 25;
  int columns = 80;
  // After the program the pane stays open, so its last screen can be read.
  bool keep_open = true;
  // After the program the wrapper reads what is left in the terminal's input
  // queue into the file "leftover".
  bool collect_leftover = false;
};

struct cursor_place {
  int row = 0;
  int column = 0;
  friend bool operator==(cursor_place, cursor_place) = default;
  friend void PrintTo(cursor_place p, std::ostream* out) {
    *out << "(row " << p.row << ", column " << p.column << ")";
  }
};

class tmux_session {
 public:
  tmux_session();
  ~tmux_session();  // ends the server and removes the directory
  tmux_session(const tmux_session&) = delete;
  tmux_session& operator=(const tmux_session&) = delete;

  // True when tmux can be run here.
  static bool tmux_available();
  // `text` quoted for the shell.
  static std::string quote(std::string_view text);

  // Starts the program in a new pane.
  void start(const launch& how = {});

  // Sends text literally, or keys by tmux's names (Enter, Escape, Up, F10,
  // C-c, Space...).
  void type(std::string_view text);
  void press(std::initializer_list<std::string_view> keys);

  // The pane's rows as text, trailing blanks removed.
  std::vector<std::string> rows();
  // The rows with the SGR escapes of their colours (capture-pane -e).
  std::vector<std::string> rows_with_colours();
  cursor_place cursor();
  // A pane format such as "#{cursor_flag}" (see tmux's FORMATS).
  std::string pane_format(std::string_view format);
  void resize(int rows, int columns);
  // Closes the pane: its terminal goes away under the program (a hang-up).
  void kill_pane();

  // Waits until row `row` reads `text`; on failure the message shows the
  // screen.
  ::testing::AssertionResult wait_for_row(int row, std::string_view text);
  // Waits until `holds` is true; `what` names the condition in the failure.
  ::testing::AssertionResult wait_until(const std::function<bool()>& holds, std::string_view what);

  // The program's pid (waits for the wrapper to record it).
  int program_pid();
  void send_signal(int number);
  // The program's state letter from /proc (R, S, T for stopped...).
  char program_state();
  // The most address space the program has held so far, in KiB.
  long program_peak_kib();
  // Writes `bytes` straight to the pane's terminal, as another program would.
  void write_to_terminal(std::string_view bytes);
  // Sets the pane's terminal settings, as a shell would while the program is stopped.
  void set_pane_settings(std::string_view stty_arguments);

  // Waits for the program to end: its status, or nothing by the deadline.
  std::optional<int> exit_status();
  // The terminal's settings before and after the program, as stty -g gives
  // them; `pane_settings` reads them now.
  std::string stty_before();
  std::string stty_after();
  std::string pane_settings();

  // A file in the session's private directory.
  std::string path(std::string_view name) const;
  std::optional<std::string> read(std::string_view name) const;

  // The screen, numbered, for failure messages.
  std::string dump();

 private:
  void send_keys(std::vector<std::string> arguments);
  std::string tmux(std::vector<std::string> arguments);
  std::optional<std::string> wait_for_file(std::string_view name);

  std::string dir_;
  std::string socket_;
  bool started_ = false;
};

// The program under test and its message file.
std::string program_path();
std::string message_file_line(int number);  // the message text for `number`

}  // namespace spheric::e2e
