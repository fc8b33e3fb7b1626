// The screen model: the text window as a grid of code-page-437 cells.
//
// Each cell holds a code and a colour attribute (DOS style: low nibble the
// foreground, high nibble the background). The output position (the cursor)
// always lies inside the window. The model does no I/O; the renderer shows it
// on a terminal, and tests read it back row by row.
//
// Write rules for one code, at the output position:
//   10  blanks the row from the position to the right edge, then moves to
//       column 0 of the next row; on the last row the window scrolls up one
//       row instead and the position stays on the (new, blank) last row.
//   13  is ignored.
//   9   writes blanks up to the next column that is a multiple of 8 (at least
//       one blank), wrapping like any other glyph.
//   any other code shows its glyph and advances; after the last column the
//       position wraps to column 0 of the next row, scrolling on the last row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/screen/position.h"

namespace spheric {

// Light grey on black: the window's colour pair.
inline constexpr std::uint8_t attr_normal = 0x07;
// Bright white on black: the fault report's "Press the SPACE bar".
inline constexpr std::uint8_t attr_bright = 0x0F;

struct cell {
  std::uint8_t code = ' ';
  std::uint8_t attr = attr_normal;
  friend bool operator==(cell, cell) = default;
};

class screen {
 public:
  // A blank window of rows x columns (each at least 1), cursor at (0, 0).
  screen(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  const cell& at(int row, int column) const { return cells_[row * columns_ + column]; }

  // True when `p` lies inside the window.
  bool contains(position p) const;

  position cursor() const { return cursor_; }
  // Sets the output position; `p` must lie inside the window.
  void set_cursor(position p);

  // The attribute of the cells written from now on (blanking included).
  std::uint8_t attribute() const { return attribute_; }
  void set_attribute(std::uint8_t attr) { attribute_ = attr; }

  // Blanks every cell and puts the cursor at (0, 0).
  void clear();

  // Writes one code by the write rules above.
  void put(std::uint8_t code);

  // Stores `code` with the current attribute in the cell at `p` (inside the
  // window), with no write rule: no wrap, no scroll, the cursor stays.
  void set_cell(position p, std::uint8_t code);

  // How many rows the window has scrolled since it was made. The renderer
  // compares this count to turn scrolls into terminal scrolls.
  std::uint64_t scrolls() const { return scrolls_; }

  // A stamp of the row's cells, new each time any of them may have changed.
  // Stamps come from one count for the whole process, and a scroll moves each
  // row's stamp along with its cells, so two rows with the same stamp, in this
  // screen or another (a copy, say), hold the same cells. The renderer skips
  // the rows whose stamp it has shown already.
  std::uint64_t row_version(int row) const { return versions_[row]; }

  // A row's glyphs as UTF-8, trailing blanks removed. For tests and logs.
  std::string row_text(int row) const;

 private:
  void scroll_up();
  void advance();
  void touch(int row);

  int rows_;
  int columns_;
  std::vector<cell> cells_;
  std::vector<std::uint64_t> versions_;  // row_version() of each row
  position cursor_;
  std::uint8_t attribute_ = attr_normal;
  std::uint64_t scrolls_ = 0;
};

}  // namespace spheric
