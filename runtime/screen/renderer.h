// The renderer: a pure step from what the terminal shows to what the screen
// model holds, as the bytes that make the one into the other.
//
// It keeps its own copy of the terminal's cells, cursor and colours, compares
// it with the model, and appends only what changed to one buffer, which the
// caller writes in a single write. It touches no file descriptor.
//
// Sequences sent (ECMA-48 / xterm; all understood by xterm, tmux, screen,
// rxvt, VTE and the Linux console):
//   ESC [ r ; c H     CUP   cursor to row r, column c (1-based)
//   ESC [ c G         CHA   cursor to column c of the current row
//   ESC [ n C / D     CUF / CUB   cursor n columns right / left
//   CR, BS            cursor to column 0 / one column left
//   LF                cursor one row down, same column (raw mode: no
//                     output processing); on the last row the screen
//                     scrolls up one row instead
//   ESC [ K           EL    blank from the cursor to the end of the row
//   ESC [ 2 J         ED    blank the whole screen
//   ESC [ 0 ; 3x ; 4x m  SGR  colours (30+n foreground, 90+n bright, 40+n background)
//   ESC [ ? 7 l / h   DECAWM   autowrap off while running / on again at exit
//   ESC [ ? 25 h      DECTCEM  cursor visible
// Glyphs go out as UTF-8 through the fixed code-page-437 table, so no cell
// ever reaches the terminal as a raw control byte.
//
// Window and terminal: the window is drawn from the terminal's top-left
// corner. When the terminal is smaller than the window, the rows shown are the
// lowest ones that still include the cursor's row, and the columns the
// leftmost ones, and the cursor's column is clamped to the terminal's last;
// nothing is ever drawn outside the terminal. A larger terminal shows the
// window in its top-left corner and keeps the rest blank.
//
// Memory: the renderer keeps a copy only of the cells it draws, the window's
// rows and columns that fit on the terminal, so it never holds more cells
// than the window, whatever size the terminal claims (terminal sizes are
// taken up to max_extent each way). That copy is made or remade by the first
// render after a change of size; when memory runs short there, render()
// throws std::bad_alloc with the renderer still whole (its old copy, its
// contents unknown), so a later render, the fault report's, starts afresh.
//
// What is sent: while the terminal's contents are unknown (at the start,
// after resize() or invalidate(), and when the rows shown change) the render
// first sets light grey on black and blanks the screen with ED 2, then sends
// what differs from blank. A scroll of the window by fewer rows than the
// terminal has goes out as line feeds on the last row when the terminal
// shows the window's lowest rows at their full width (as when both have the
// same size, or an 80 x 25 window on 80 x 24), and as a repaint otherwise.
// Then each row sends only the cells that differ, reaching them by the
// shortest cursor move, and a blank end of row by EL when that is shorter. A
// row whose stamp (screen::row_version) is the one it last showed is skipped
// unseen, so a render after a change in one row compares that row only.
// Colours are sent only when they change. Autowrap is off, so a glyph in the
// last column leaves the cursor's place unknown to the renderer until its
// next CUP. Finally the cursor goes to the model's cursor. One digit echoed
// at the cursor costs one byte; a render with no change costs none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/screen/screen.h"

namespace spheric {

class renderer {
 public:
  // The largest terminal size taken, each way: positions are 16-bit.
  static constexpr int max_extent = 32767;

  // A terminal of rows x columns (each clamped to 1..max_extent) whose
  // contents are unknown, with its cursor at `cursor` (terminal coordinates,
  // 0-based). Allocates nothing.
  renderer(int rows, int columns, position cursor);

  // Appends to `out` the bytes that make the terminal show `model`, and
  // from then on takes the terminal to show it. If it throws (memory short,
  // for its copy or for `out`), the terminal's contents, cursor and colours
  // are taken as unknown, and the next render repaints.
  void render(const screen& model, std::string& out);

  // Makes the copy of what a window of rows x columns draws on this
  // terminal now, so that memory short for it shows here, as
  // std::bad_alloc, with nothing changed.
  void prepare(int rows, int columns);

  // The terminal's size changed (or its contents were lost, as after a stop
  // and continue): the next render repaints everything, taking the cursor's
  // place and the colours as unknown too. Neither allocates.
  void resize(int rows, int columns) noexcept;
  void invalidate() noexcept;

  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // Sent once when the program takes the terminal: autowrap off.
  static std::string_view enter_sequence();
  // Sent when the program leaves the terminal: attributes reset, cursor
  // visible, autowrap on. The cursor stays where the last render put it.
  static std::string_view leave_sequence();

 private:
  // What the terminal's cursor and colours are as far as the renderer knows:
  // one value, so that a trial render can start from a copy and be dropped.
  struct terminal_state {
    int cursor_row = 0;
    int cursor_column = 0;
    bool cursor_known = true;
    int attr = -1;  // the terminal's colours; -1: unknown
  };

  // One row to send: the model's row shown on terminal row `row`, blank in
  // `tail_attr` from column `tail_start` on, where one EL may do when
  // `may_erase`.
  struct row_plan {
    int row = 0;
    int model_row = 0;
    int tail_start = 0;
    std::uint8_t tail_attr = attr_normal;
    bool may_erase = false;
  };

  // Makes the copy of the drawn cells `rows` x `columns`, unless it is so.
  void fit_copy(int rows, int columns);
  void repaint(std::string& out);
  void scroll(std::uint64_t rows, std::uint8_t attr, std::string& out);
  row_plan plan_row(const screen& model, int row) const;
  void render_row(const screen& model, const row_plan& plan, int from, bool may_erase,
                  std::string& out);
  void finish_row(const screen& model, const row_plan& plan, int from, std::string& out);
  void move_to(int row, int column, std::string& out);
  void try_column_moves(std::string_view prefix, int row, int from, int to);
  bool try_resend(int row, int from, int to);
  void set_attr(std::uint8_t attr, std::string& out);
  cell& shown(int row, int column) { return shown_[row * drawn_columns_ + column]; }

  int rows_;  // the terminal's size
  int columns_;
  // The cells drawn (the window's part that fits on the terminal) as last
  // sent, drawn_rows_ x drawn_columns_; empty before the first render.
  int drawn_rows_ = 0;
  int drawn_columns_ = 0;
  std::vector<cell> shown_;
  // For each drawn row, the stamp of the model row it shows; 0: none.
  std::vector<std::uint64_t> versions_shown_;
  bool contents_known_ = false;
  terminal_state tty_;
  std::uint64_t scrolls_seen_ = 0;
  int top_ = 0;  // the window row drawn on the terminal's first row

  // Kept between renders so that choosing a move allocates nothing.
  std::string best_;
  std::string trial_;
  std::string erase_;
};

}  // namespace spheric
