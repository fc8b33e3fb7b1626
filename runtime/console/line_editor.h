// The answer line editor: one line of text typed at the cursor of the
// window, edited in place.
//
// The line's text runs from its origin (where the cursor stood when editing
// began) through the window in reading order, wrapping at the right edge.
// It holds at most `max_length` characters, and never more than the window
// can hold below the origin's row, so the origin stays inside the window even
// when the text scrolls the window up (typing past the bottom-right corner).
// The edit cursor is an index into the text, 0 (before the first character)
// to its size (after the last); the window's cursor always stands at its cell.
//
// Every edit repaints only what it moved: the text from the edit on, and the
// cells that removed characters freed, which become blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/screen/position.h"
#include "runtime/screen/screen.h"

namespace spheric {

class line_editor {
 public:
  static constexpr int max_length = 127;

  // Starts an empty line at the window's cursor.
  explicit line_editor(screen& window);

  // Inserts `code` before the edit cursor, which moves past it; nothing when
  // the line is full.
  void insert(std::uint8_t code);
  // Backspace: removes the character before the edit cursor (none at 0).
  void erase_before();
  // Del: removes the character at the edit cursor (none at the end).
  void erase_at();
  // Ctrl-Y: removes the whole text; the edit cursor goes to 0.
  void empty();

  // The edit cursor one character left or right (staying inside 0..size),
  // to the start or to the end.
  void left();
  void right();
  void home();
  void end();

  // Ends the line: the window's cursor goes after the text, then a newline
  // is written (which may scroll). The text, as typed.
  const std::string& accept();

  const std::string& text() const { return text_; }
  std::size_t cursor() const { return at_; }

 private:
  position cell_of(std::size_t i) const;
  void move_to(std::size_t i);
  void place_cursor();
  void repaint_from(std::size_t from, std::size_t freed);
  void blank(std::size_t from, std::size_t count);

  screen& window_;
  position origin_;
  int limit_;
  std::string text_;
  std::size_t at_ = 0;  // the edit cursor: an index into text_, 0..size
};

}  // namespace spheric
