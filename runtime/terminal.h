// The terminal: the one module that touches the tty.
//
// It takes the controlling terminal for the text window and gives it back as
// it found it. Taking it: the settings are saved, raw mode is entered without
// flushing input (keys typed ahead are kept), autowrap is turned off, the size
// is read (80 x 25 when the terminal cannot tell) and the cursor's position
// is asked for, within a time limit; keys that come before the answer are
// kept as typed ahead, and a late answer is swallowed.
//
// As a console device it reads keys through the key decoder, one byte at a
// time so that keys not yet read stay in the terminal's input queue and go
// back to the shell at the end; it shows the screen model through the
// renderer, only when no key is waiting, in one write per update.
//
// Signals: SIGINT is Ctrl-Break; SIGTERM, SIGHUP and SIGQUIT end the program
// after the terminal is restored; SIGTSTP from outside gives the terminal back
// and stops, and SIGCONT takes it again and repaints; SIGWINCH re-reads the
// size and repaints. Handlers only record the signal and wake the key wait.
// A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) restores the terminal
// from the handler, with async-signal-safe calls only, and dies by the same
// signal.
#pragma once

#include <termios.h>

#include <string>

#include "runtime/console.h"
#include "runtime/key_decoder.h"
#include "runtime/renderer.h"

namespace spheric {

class terminal final : public console_device {
 public:
  // True when standard input and output are both terminals.
  static bool available();

  // Takes the terminal (see above). Throws std::system_error when the
  // terminal's settings cannot be read or set.
  terminal();
  ~terminal() override;  // gives the terminal back, if not done yet
  terminal(const terminal&) = delete;
  terminal& operator=(const terminal&) = delete;

  // The size of the window to make: the terminal's size at start.
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // Where the terminal's cursor stood at start, inside the window.
  position start_cursor() const { return start_cursor_; }

  key next_key(const screen& window) override;
  void drop_typed_ahead() override;
  void show(const screen& window) override;

  // Shows `window` one last time and gives the terminal back: cursor at the
  // output position and visible, attributes reset, autowrap on, settings as
  // they were. The screen is not cleared.
  void restore(const screen& window);

 private:
  // (private state is the implementation's own)
};

}  // namespace spheric
