// A tiny terminal emulator for tests: it replays the renderer's bytes into a
// grid of cells so that tests can compare what a user would see.
//
// Understood (anything else is recorded as a fault):
//   UTF-8 text        one glyph a cell, in the current colours
//   CR, BS, LF        column 0 / one column left / one row down, scrolling
//                     up at the last row (the column stays: no output
//                     processing, as in raw mode)
//   ESC [ r ; c H     CUP (parameters default to 1)
//   ESC [ c G         CHA
//   ESC [ n C / D     CUF / CUB (n defaults to 1)
//   ESC [ K, ESC [ 0 K   EL: blank to the end of the row, current colours
//   ESC [ 2 J         ED: blank the whole screen, current colours
//   ESC [ ... m       SGR: 0 (default colours), 30-37, 90-97, 40-47
//   ESC [ ? 7 l / h   DECAWM off / on
//   ESC [ ? 25 l / h  DECTCEM cursor hidden / visible
//   ESC [ 6 n         DSR: the cursor's position is asked; recorded with
//                     the cursor's place then, for the caller to answer
// Autowrap starts on, as on a real terminal: a glyph written in the last
// column leaves the cursor there and the next glyph wraps first. While it is
// off, the next glyph overwrites the last column instead.
//
// Faults: an unknown byte or sequence, malformed UTF-8, and any move that
// would leave the screen (the cursor is then clamped). Tests assert the list
// is empty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen/screen.h"

namespace spheric::testing {

class vt_emulator {
 public:
  // A colour is an ANSI index: 0-7, 8-15 for the bright foregrounds, or
  // default_colour for the terminal's own.
  static constexpr int default_colour = -1;

  struct cell {
    char32_t glyph = U' ';
    int foreground = default_colour;
    int background = default_colour;
    friend bool operator==(const cell&, const cell&) = default;
  };

  // A blank screen of rows x columns, cursor at (0, 0), autowrap on.
  vt_emulator(int rows, int columns);

  // Interprets `bytes`; a sequence or character cut at the end is completed
  // by the next call.
  void feed(std::string_view bytes);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  const cell& at(int row, int column) const { return cells_[row * columns_ + column]; }

  // A row's glyphs as UTF-8, trailing blanks removed.
  std::string row_text(int row) const;

  position cursor() const { return cursor_; }
  bool cursor_visible() const { return cursor_visible_; }
  bool autowrap() const { return autowrap_; }
  // The colours that the next glyph or blank gets.
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  // How many times the whole screen was blanked (ED 2): each is a repaint,
  // which a user sees as a flash.
  int screen_erasures() const { return screen_erasures_; }

  // Where the cursor stood at each cursor position query, in order.
  const std::vector<position>& cursor_queries() const { return cursor_queries_; }

  // What could not be interpreted or would have left the screen, in order.
  const std::vector<std::string>& faults() const { return faults_; }
  // The bytes of a sequence or character not yet complete; empty after every
  // whole update.
  std::string_view pending() const { return pending_; }

 private:
  void interpret(std::string_view& rest);
  bool control_sequence(std::string_view& rest);
  void glyph(char32_t c);
  void line_feed();
  void move_to(long row, long column, std::string_view what);
  void blank(int from, int to);
  void fault(std::string what);

  int rows_;
  int columns_;
  std::vector<cell> cells_;
  position cursor_;
  bool wrap_pending_ = false;
  bool autowrap_ = true;
  bool cursor_visible_ = true;
  int foreground_ = default_colour;
  int background_ = default_colour;
  std::string pending_;  // an incomplete sequence or character from the last feed
  std::vector<std::string> faults_;
  std::vector<position> cursor_queries_;
  int screen_erasures_ = 0;
};

}  // namespace spheric::testing
