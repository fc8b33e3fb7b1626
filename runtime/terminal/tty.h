// The tty: the window's terminal taken, read and written, and its size.
//
// Taking it: the settings are saved, raw mode is entered without flushing
// input (keys typed ahead are kept), autowrap is turned off and the size is
// read (80 x 25 when the terminal cannot tell). Nothing waits on the
// terminal: the cursor's position is asked for once, with the first screen,
// but never waited for, since the conversation clears the window before
// anything shows; the answer is swallowed whenever it comes, and keys around
// it are kept.
//
// Raw mode swaps CR and LF on input (ICRNL and INLCR): a typed Enter (CR)
// reaches the decoder as LF, and one typed ahead and left unread goes back
// to the shell as the line end it expects; a pasted CR LF comes as LF CR,
// which the decoder reads as one Enter.
//
// As a console device it reads keys through the key decoder, one byte at a
// time so that keys not yet read stay in the terminal's input queue and go
// back to the shell at the end; it shows the screen model through the
// renderer, only when no key is waiting, in one write per update.
//
// Output goes through the terminal opened again, non-blocking, so that a
// terminal that has stopped reading never holds the program. While output
// waits for room the keyboard is still read, one byte at a time: the keys
// are kept for the conversation (at most read_ahead_limit bytes of them;
// past that they wait in the terminal's queue), and a typed Ctrl-C is
// Ctrl-Break at once, the keys behind it left unread. A break or an ending signal ends
// the wait: the update is dropped, the settings are given back before
// anything else, since that needs no output, and the closing bytes wait at
// most closing_output_limit_ms before they are dropped too.
#pragma once

#include <termios.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/console/console.h"
#include "runtime/keys/key_decoder.h"
#include "runtime/screen/renderer.h"

namespace spheric {

// --- Low-level writing and settings, shared with the process's end.

// How a run of bytes went to the terminal.
enum class tty_written {
  all,
  gone,  // the terminal refused them: it is gone
  cut,   // the terminal took no more in time, or a request came; the rest is dropped
};

// CLOCK_MONOTONIC in milliseconds. Async-signal-safe.
long monotonic_ms() noexcept;

// Writes `size` bytes to `fd` through interruptions and partial writes,
// waiting for room at most `limit_ms` in all (-1: without end). For output
// that is not the window's, and for a handler's closing bytes.
// Async-signal-safe.
tty_written write_within(int fd, const char* data, std::size_t size, int limit_ms) noexcept;

// Sets the settings of the terminal on standard input now, through
// interruptions. Async-signal-safe.
void set_tty_settings(const struct termios& settings) noexcept;

class terminal final : public console_device {
 public:
  // True when standard input and output are both terminals.
  static bool available();
  // True when standard input is a terminal (whatever standard output is).
  static bool input_is_terminal();

  // Takes the terminal (see above) and installs the signal policy
  // (signal_policy.h); a process has one terminal at a time. Throws
  // std::system_error when the terminal's settings cannot be read or set,
  // and std::bad_alloc when memory is short for the renderer's copy of the
  // window; then nothing is left changed.
  terminal();
  ~terminal() override;  // gives the terminal back, if not done yet
  terminal(const terminal&) = delete;
  terminal& operator=(const terminal&) = delete;

  // The window's size limits. Never smaller than the 80 x 25 the
  // conversation is laid out for; never larger than 2048 x 1024 (columns x
  // rows), so that an absurd terminal size costs no more than a large screen.
  static constexpr int min_window_rows = 25;
  static constexpr int min_window_columns = 80;
  static constexpr int max_window_rows = 1024;
  static constexpr int max_window_columns = 2048;

  // The most bytes read ahead while output waits for room, until the
  // conversation takes the keys they make.
  static constexpr std::size_t read_ahead_limit = 4096;
  // How long the closing bytes may wait for a terminal that takes no output
  // once the program ends on a break or a signal.
  static constexpr int closing_output_limit_ms = 200;

  // The size of the window to make: the terminal's size at start, within the
  // limits above each way. A smaller terminal shows the part of the window
  // that holds the cursor; a larger one shows the window in its top-left
  // corner (renderer.h).
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  key next_key(const screen& window) override;
  void drop_typed_ahead() override;
  void show(const screen& window) override;

  // Shows `window` one last time and gives the terminal back: cursor at the
  // output position and visible, attributes reset, autowrap on, settings as
  // they were. The screen is not cleared. Ending on a break or a signal
  // while output waits, the last update is dropped and the settings go
  // back first.
  void restore(const screen& window);

 private:
  enum class wake { input, timeout, signal };

  void enter_raw_mode();
  void give_back() noexcept;
  void release() noexcept;
  tty_written write_out(std::string_view bytes) noexcept;
  // While output waits: reads one key's byte; false when the terminal is gone.
  bool read_ahead() noexcept;
  void ask_cursor_position();
  // Waits up to `timeout_ms` (-1: without end) for input or a signal.
  wake wait_for_input(int timeout_ms);
  bool input_pending() const;
  // Reads and decodes one byte; false when the terminal is gone.
  bool read_byte();
  // Acts on the signals recorded since the last call; draws `window` again
  // when the terminal's contents may have been lost.
  void handle_signals(const screen& window);
  void suspend(const screen& window);
  // Takes the terminal again after a stop; a terminal gone meanwhile is a hang-up.
  void take_again();
  void resize();
  void render(const screen& window);

  struct termios saved_ {};
  bool taken_ = false;
  int rows_ = 25;
  int columns_ = 80;
  bool cursor_asked_ = false;
  key_decoder decoder_;
  std::optional<spheric::renderer> renderer_;
  std::string out_;  // the bytes of one update, written at once
  int wake_read_ = -1;
  int wake_write_ = -1;
  int output_fd_ = -1;          // the terminal opened again for output (see open_output)
  bool woken_ = false;          // a signal's wake-up was drained while output waited
  bool output_waits_ = false;   // the last update found no room and was cut
  std::size_t read_ahead_ = 0;  // bytes read while output waited, their keys not yet taken
  // Restoring as the program ends on a request: when the closing bytes are
  // given up (CLOCK_MONOTONIC, ms); -1 before.
  long closing_deadline_ms_ = -1;
};

}  // namespace spheric
