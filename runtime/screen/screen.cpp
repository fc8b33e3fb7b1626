#include "runtime/screen/screen.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "runtime/screen/cp437.h"

namespace spheric {
namespace {

// The one count row stamps are drawn from: a stamp is never handed out twice
// in the process, and 0 never, so a renderer can use 0 for "no row".
std::atomic<std::uint64_t> last_version{0};

std::uint64_t next_version() {
  return last_version.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

screen::screen(int rows, int columns)
    : rows_(std::max(rows, 1)),
      columns_(std::max(columns, 1)),
      cells_(static_cast<std::size_t>(rows_) * columns_),
      versions_(static_cast<std::size_t>(rows_)) {
  for (auto& version : versions_) version = next_version();
}

bool screen::contains(position p) const {
  return p.row >= 0 && p.row < rows_ && p.column >= 0 && p.column < columns_;
}

void screen::set_cursor(position p) {
  assert(contains(p));
  cursor_ = p;
}

void screen::clear() {
  std::fill(cells_.begin(), cells_.end(), cell{' ', attribute_});
  for (int row = 0; row < rows_; ++row) touch(row);
  cursor_ = position{};
}

void screen::set_cell(position p, std::uint8_t code) {
  cells_[p.row * columns_ + p.column] = cell{code, attribute_};
  touch(p.row);
}

void screen::put(std::uint8_t code) {
  cell* row = &cells_[cursor_.row * columns_];
  switch (code) {
    case 10:
      touch(cursor_.row);
      std::fill(row + cursor_.column, row + columns_, cell{' ', attribute_});
      cursor_.column = 0;
      if (cursor_.row + 1 < rows_) {
        ++cursor_.row;
      } else {
        scroll_up();
      }
      return;
    case 13:
      return;
    case 9:
      // A wrap lands on column 0, a multiple of 8, so the tab never spills
      // onto the next row.
      do {
        touch(cursor_.row);
        cells_[cursor_.row * columns_ + cursor_.column] = cell{' ', attribute_};
        advance();
      } while (cursor_.column % 8 != 0);
      return;
    default:
      touch(cursor_.row);
      row[cursor_.column] = cell{code, attribute_};
      advance();
      return;
  }
}

std::string screen::row_text(int row) const {
  const cell* begin = &cells_[row * columns_];
  const cell* end = begin + columns_;
  // Code 0 draws as a blank too, so it is trimmed like one.
  while (end != begin && cp437::to_unicode(end[-1].code) == U' ') --end;
  std::string text;
  for (const cell* c = begin; c != end; ++c) text += cp437::to_utf8(c->code);
  return text;
}

void screen::scroll_up() {
  std::copy(cells_.begin() + columns_, cells_.end(), cells_.begin());
  std::fill(cells_.end() - columns_, cells_.end(), cell{' ', attribute_});
  // Each row's cells, and so its stamp, move up one row.
  std::rotate(versions_.begin(), versions_.begin() + 1, versions_.end());
  touch(rows_ - 1);
  ++scrolls_;
}

void screen::touch(int row) {
  versions_[row] = next_version();
}

// The position moves one cell on; past the last column it wraps, and past the
// last row the window scrolls and the position stays on the last row.
void screen::advance() {
  if (++cursor_.column < columns_) return;
  cursor_.column = 0;
  if (cursor_.row + 1 < rows_) {
    ++cursor_.row;
  } else {
    scroll_up();
  }
}

}  // namespace spheric
