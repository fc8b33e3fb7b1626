#include "runtime/renderer.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "runtime/cp437.h"

namespace spheric {
namespace {

// DOS colour order (black, blue, green, cyan, red, magenta, brown, light
// grey) to ANSI colour indexes.
constexpr std::array<int, 8> ansi_index{0, 4, 2, 6, 1, 5, 3, 7};

// What the terminal shows for a cell: code 0 draws as a blank, and the blink
// bit is not shown at all, so such cells compare equal to what is sent.
cell visible(cell c) {
  return cell{c.code == 0 ? std::uint8_t{' '} : c.code, static_cast<std::uint8_t>(c.attr & 0x7F)};
}

void append_number(std::string& out, int n) {
  char digits[12];
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

// ESC [ <n> <final>, with n left out when it is the default 1.
void append_csi(std::string& out, int n, char final_byte) {
  out += "\x1b[";
  if (n != 1) append_number(out, n);
  out += final_byte;
}

void append_cup(std::string& out, int row, int column) {
  out += "\x1b[";
  if (row != 0 || column != 0) append_number(out, row + 1);
  if (column != 0) {
    out += ';';
    append_number(out, column + 1);
  }
  out += 'H';
}

constexpr std::string_view line_feeds = "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n";

}  // namespace

renderer::renderer(int rows, int columns, position cursor)
    : rows_(std::max(rows, 1)),
      columns_(std::max(columns, 1)),
      shown_(static_cast<std::size_t>(rows_) * columns_),
      versions_shown_(static_cast<std::size_t>(rows_)),
      cursor_row_(cursor.row),
      cursor_column_(cursor.column) {}

void renderer::resize(int rows, int columns) {
  rows_ = std::max(rows, 1);
  columns_ = std::max(columns, 1);
  shown_.assign(static_cast<std::size_t>(rows_) * columns_, cell{});
  versions_shown_.assign(static_cast<std::size_t>(rows_), 0);
  invalidate();
}

void renderer::invalidate() {
  contents_known_ = false;
  cursor_known_ = false;
  attr_ = -1;
}

std::string_view renderer::enter_sequence() {
  return "\x1b[?7l";
}

std::string_view renderer::leave_sequence() {
  return "\x1b[0m\x1b[?25h\x1b[?7h";
}

void renderer::render(const screen& model, std::string& out) {
  visible_rows_ = std::min(rows_, model.rows());
  visible_columns_ = std::min(columns_, model.columns());
  // A short terminal shows the lowest rows that still hold the cursor.
  int top = std::max(0, model.rows() - rows_);
  top = std::min(top, static_cast<int>(model.cursor().row));
  if (top != top_) {
    top_ = top;
    contents_known_ = false;
  }

  if (contents_known_ && model.scrolls() != scrolls_seen_) {
    const std::uint64_t scrolled = model.scrolls() - scrolls_seen_;
    const bool same_size = rows_ == model.rows() && columns_ == model.columns();
    if (model.scrolls() > scrolls_seen_ && same_size &&
        scrolled < static_cast<std::uint64_t>(rows_)) {
      scroll(scrolled, model.at(model.rows() - 1, model.columns() - 1).attr, out);
    } else {
      contents_known_ = false;
    }
  }
  scrolls_seen_ = model.scrolls();
  if (!contents_known_) repaint(out);

  for (int row = 0; row < visible_rows_; ++row) {
    const int model_row = top_ + row;
    const std::uint64_t version = model.row_version(model_row);
    if (versions_shown_[row] == version) continue;
    // Where the row's blank tail begins: from there on one EL can do.
    tail_start_ = visible_columns_;
    const cell last = visible(model.at(model_row, visible_columns_ - 1));
    if (last.code == ' ') {
      tail_attr_ = last.attr;
      while (tail_start_ > 0 && visible(model.at(model_row, tail_start_ - 1)) == last)
        --tail_start_;
    }
    // On a terminal wider than the window EL also blanks the cells right of
    // it, which the repaint left blank on black: keep them so.
    may_erase_ = columns_ <= model.columns() || (tail_attr_ & 0x70) == 0;
    render_row(model, row, 0, true, out);
    versions_shown_[row] = version;
  }

  const position target = model.cursor();
  move_to(target.row - top_, std::min(static_cast<int>(target.column), columns_ - 1), out);
}

// The terminal's contents are unknown: blank it in the window's colours, so
// that only what differs from blank is left to send.
void renderer::repaint(std::string& out) {
  set_attr(attr_normal, out);
  out += "\x1b[2J";
  std::fill(shown_.begin(), shown_.end(), cell{' ', attr_normal});
  std::fill(versions_shown_.begin(), versions_shown_.end(), 0);
  contents_known_ = true;
}

// Window and terminal have the same size, and the window scrolled `rows`
// rows (fewer than it has): line feeds on the last row scroll the terminal
// the same way, and the new rows come blank in `attr`'s background.
void renderer::scroll(std::uint64_t rows, std::uint8_t attr, std::string& out) {
  set_attr(visible(cell{' ', attr}).attr, out);
  if (!cursor_known_ || cursor_row_ != rows_ - 1) move_to(rows_ - 1, 0, out);
  const auto n = static_cast<int>(rows);
  out.append(static_cast<std::size_t>(n), '\n');
  std::copy(shown_.begin() + n * columns_, shown_.end(), shown_.begin());
  std::fill(shown_.end() - n * columns_, shown_.end(), cell{' ', static_cast<std::uint8_t>(attr_)});
  std::copy(versions_shown_.begin() + n, versions_shown_.end(), versions_shown_.begin());
  std::fill(versions_shown_.end() - n, versions_shown_.end(), 0);
}

// Sends the cells of terminal row `row` that differ from the model, from
// column `from` on, left to right; with `may_erase`, the blank tail may end
// in one EL.
void renderer::render_row(const screen& model, int row, int from, bool may_erase,
                          std::string& out) {
  const int model_row = top_ + row;
  for (int column = from; column < visible_columns_; ++column) {
    const cell want = visible(model.at(model_row, column));
    cell& have = shown(row, column);
    if (have == want) continue;
    if (may_erase && may_erase_ && column >= tail_start_) {
      finish_row(model, row, column, out);
      return;
    }
    move_to(row, column, out);
    set_attr(want.attr, out);
    out += cp437::to_utf8(want.code);
    have = want;
    // With autowrap off the cursor stays in the last column; some terminals
    // differ, so its place is taken as unknown there.
    if (column + 1 < columns_) {
      cursor_column_ = column + 1;
    } else {
      cursor_known_ = false;
    }
  }
}

// The rest of the row, from the differing cell `from` on, is the model's blank
// tail: one EL, or the differing cells one by one, whichever is shorter.
void renderer::finish_row(const screen& model, int row, int from, std::string& out) {
  const int saved_row = cursor_row_;
  const int saved_column = cursor_column_;
  const bool saved_known = cursor_known_;
  const int saved_attr = attr_;

  erase_.clear();
  move_to(row, from, erase_);
  set_attr(tail_attr_, erase_);  // EL blanks in the current background
  erase_ += "\x1b[K";
  const int erase_attr = attr_;

  cursor_row_ = saved_row;
  cursor_column_ = saved_column;
  cursor_known_ = saved_known;
  attr_ = saved_attr;
  const std::size_t start = out.size();
  render_row(model, row, from, false, out);
  if (out.size() - start <= erase_.size()) return;

  // Both ways leave the cells blank in tail_attr_; only the cursor and the
  // colours differ.
  out.resize(start);
  out += erase_;
  cursor_row_ = row;
  cursor_column_ = from;
  cursor_known_ = true;
  attr_ = erase_attr;
  std::fill(&shown(row, from), &shown(row, 0) + columns_, cell{' ', tail_attr_});
}

// Moves the terminal's cursor by the shortest of: CUP; on the same row CR,
// CHA, BS, CUB, CUF or the glyphs already shown in between re-sent (from the
// cursor, or from column 0 after a CR); further down, line feeds and then one
// of those. CR and CUF together never beat CHA, so they are not tried.
void renderer::move_to(int row, int column, std::string& out) {
  if (cursor_known_ && row == cursor_row_ && column == cursor_column_) return;
  best_.clear();
  append_cup(best_, row, column);
  if (cursor_known_) {
    const int down = row - cursor_row_;
    if (down >= 0 && static_cast<std::size_t>(down) < best_.size()) {
      try_column_moves(line_feeds.substr(0, static_cast<std::size_t>(down)), row, cursor_column_,
                       column);
    }
  }
  out += best_;
  cursor_row_ = row;
  cursor_column_ = column;
  cursor_known_ = true;
}

// Keeps in best_ the shortest of `prefix` followed by a move from column
// `from` to column `to` on row `row`.
void renderer::try_column_moves(std::string_view prefix, int row, int from, int to) {
  auto consider = [&] {
    if (trial_.size() < best_.size()) best_.swap(trial_);
  };
  auto start = [&](std::string_view more) {
    trial_.assign(prefix);
    trial_ += more;
  };
  if (from == to) {
    start("");
    consider();
    return;
  }
  start("");
  append_csi(trial_, to + 1, 'G');
  consider();
  if (to == 0) {
    start("\r");
    consider();
    return;
  }
  start("\r");
  if (try_resend(row, 0, to)) consider();
  if (from > to) {
    if (prefix.size() + (from - to) < best_.size()) {
      start("");
      trial_.append(static_cast<std::size_t>(from - to), '\b');
      consider();
    }
    start("");
    append_csi(trial_, from - to, 'D');
    consider();
  } else {
    start("");
    append_csi(trial_, to - from, 'C');
    consider();
    start("");
    if (try_resend(row, from, to)) consider();
  }
}

// Appends to trial_ the glyphs shown in columns [from, to) of `row`, which
// moves the cursor there without changing what the terminal shows; only when
// they all have the current colours and the result beats best_.
bool renderer::try_resend(int row, int from, int to) {
  if (attr_ < 0) return false;
  std::size_t length = trial_.size();
  for (int column = from; column < to; ++column) {
    const cell c = shown(row, column);
    if (c.attr != attr_) return false;
    length += cp437::to_utf8(c.code).size();
    if (length >= best_.size()) return false;
  }
  for (int column = from; column < to; ++column) trial_ += cp437::to_utf8(shown(row, column).code);
  return true;
}

void renderer::set_attr(std::uint8_t attr, std::string& out) {
  if (attr_ == attr) return;
  const int foreground = ansi_index[attr & 7] + ((attr & 8) ? 90 : 30);
  const int background = ansi_index[(attr >> 4) & 7] + 40;
  out += "\x1b[0;";
  append_number(out, foreground);
  out += ';';
  append_number(out, background);
  out += 'm';
  attr_ = attr;
}

}  // namespace spheric
