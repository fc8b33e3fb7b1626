// The console: the operations the conversation writes and reads through.
//
// It works on a screen model and a device. The device is where keys come
// from and where the model is shown: the real terminal in the program, a
// script of keys in tests. The console itself does no I/O.
//
// Texts are code page 437, one byte a character; code 10 is the newline (see
// screen.h for the write rules). Every write and every key wait is a
// keyboard check (interrupt.h). Ctrl-C read as a key is Ctrl-Break. The one
// exception is a report written through report_writer, which nothing
// interrupts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "runtime/faults/fault.h"
#include "runtime/keys/key.h"
#include "runtime/screen/screen.h"

namespace spheric {

class console_device {
 public:
  virtual ~console_device() = default;
  // The next key. When none is waiting, first shows `window`, then waits.
  // A wait is a keyboard check: it may throw break_request or end_signal.
  virtual key next_key(const screen& window) = 0;
  // Drops every key typed ahead and not yet read.
  virtual void drop_typed_ahead() = 0;
  // Shows `window` now.
  virtual void show(const screen& window) = 0;
};

class console {
 public:
  console(screen& window, console_device& device) : window_(window), device_(device) {}

  // All cells blank, the cursor at (0, 0).
  void clear_window();

  // The output position.
  position cursor_query() const { return window_.cursor(); }

  // Puts the output position at `p`; outside the window it raises fault 1001
  // with the caller's module and position.
  void cursor_move(position p, const fault_site& site);

  // Writes each code at the output position, by the write rules.
  void write_text(std::string_view text);
  void write_char(std::uint8_t code);

  // Writes `value` through `format` (real_format.h).
  void write_formatted(std::string_view format, double value);

  // Edits one answer line at the output position and reads a number from it.
  // Echo, insert mode, at most 127 characters. Keys: Left, Right, Home, End,
  // Backspace (before the cursor), Del (at the cursor), Ctrl-Y (empties the
  // line); other control codes and other cursor or function keys are
  // ignored. Enter or F10 accepts: the position goes after the text, then a
  // newline (code 10) is written, and the line's number is given, or nothing
  // when the line is not one number (number_syntax.h). Esc abandons the line
  // at once: nothing is given, no newline is written and the position stays
  // at the edit cursor. The line may wrap past the right edge and scroll the
  // window at the bottom; editing follows it.
  std::optional<double> read_real_line();

  // Waits for one key, without echo, and gives its code: an ordinary key's
  // code, or 0 for a cursor or function key, whose scan code is then the next
  // code read (by read_key or, as a typed character, by read_real_line).
  // Ctrl-Z gives nothing.
  std::optional<std::uint8_t> read_key();

  // The one way to write a report that is not interrupted (the fault
  // report's way to the window and the keyboard). Its writes and key waits
  // are no keyboard checks: a Ctrl-Break waiting or pressed does not cut the
  // report short. A signal that ends the program still ends a wait
  // (end_signal). Writes follow the write rules.
  class report_writer {
   public:
    // The window's width.
    int columns() const;
    // The cells left on the position's row before its last one: what a text
    // may hold and still leave the position on the row.
    int room() const;

    // Puts the position at the left of the bottom row.
    void go_to_bottom_left();
    // Writes each code at the position in `attr` (light grey on black
    // unless told); the window's colours stay light grey on black.
    void write(std::string_view text, std::uint8_t attr = attr_normal);

    // Drops every key typed ahead, and a Ctrl-Break among them; a request to
    // end by a signal stays.
    void drop_typed_ahead();
    // Waits for one key (the window is shown first, when none is waiting).
    // A Ctrl-Break, waiting or arriving during the wait, is spent on it and
    // given as the key Ctrl-C. A scan code that read_key left unread is no
    // key here.
    key read_key();

   private:
    friend class console;
    explicit report_writer(console& con) : con_(con) {}
    console& con_;
  };

  // Starts a report: the colours light grey on black from here on.
  report_writer start_report();

 private:
  // The next key for the line editor: a scan code left over from read_key
  // comes first, as an ordinary character.
  key next_key();

  screen& window_;
  console_device& device_;
  std::optional<std::uint8_t> pending_scan_;
};

}  // namespace spheric
