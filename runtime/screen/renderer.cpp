#include "runtime/screen/renderer.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "runtime/screen/cp437.h"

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

int clamp_extent(int n) {
  return std::clamp(n, 1, renderer::max_extent);
}

}  // namespace

renderer::renderer(int rows, int columns, position cursor)
    : rows_(clamp_extent(rows)), columns_(clamp_extent(columns)) {
  tty_.cursor_row = cursor.row;
  tty_.cursor_column = cursor.column;
}

void renderer::resize(int rows, int columns) noexcept {
  rows_ = clamp_extent(rows);
  columns_ = clamp_extent(columns);
  invalidate();
}

void renderer::invalidate() noexcept {
  contents_known_ = false;
  tty_.cursor_known = false;
  tty_.attr = -1;
}

std::string_view renderer::enter_sequence() {
  return "\x1b[?7l";
}

std::string_view renderer::leave_sequence() {
  return "\x1b[0m\x1b[?25h\x1b[?7h";
}

void renderer::prepare(int rows, int columns) {
  fit_copy(std::min(rows_, std::max(rows, 1)), std::min(columns_, std::max(columns, 1)));
}

// The new copy is made whole before the old one goes: when memory runs
// short, the old copy and its size stay together.
void renderer::fit_copy(int rows, int columns) {
  if (rows == drawn_rows_ && columns == drawn_columns_) return;
  std::vector<cell> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  std::vector<std::uint64_t> versions(static_cast<std::size_t>(rows));
  shown_.swap(cells);
  versions_shown_.swap(versions);
  drawn_rows_ = rows;
  drawn_columns_ = columns;
  contents_known_ = false;
}

void renderer::render(const screen& model, std::string& out) {
  try {
    fit_copy(std::min(rows_, model.rows()), std::min(columns_, model.columns()));
    // A short terminal shows the lowest rows that still hold the cursor.
    int top = std::max(0, model.rows() - rows_);
    top = std::min(top, static_cast<int>(model.cursor().row));
    if (top != top_) {
      top_ = top;
      contents_known_ = false;
    }

    if (contents_known_ && model.scrolls() != scrolls_seen_) {
      const std::uint64_t scrolled = model.scrolls() - scrolls_seen_;
      // The terminal shows the window's lowest rows, full width: a line feed
      // on its last row moves them as the window's scroll does.
      const bool lowest_rows = rows_ <= model.rows() && top_ == model.rows() - rows_;
      if (model.scrolls() > scrolls_seen_ && lowest_rows && columns_ == model.columns() &&
          scrolled < static_cast<std::uint64_t>(rows_)) {
        scroll(scrolled, model.at(model.rows() - 1, model.columns() - 1).attr, out);
      } else {
        contents_known_ = false;
      }
    }
    scrolls_seen_ = model.scrolls();
    if (!contents_known_) repaint(out);

    for (int row = 0; row < drawn_rows_; ++row) {
      const std::uint64_t version = model.row_version(top_ + row);
      if (versions_shown_[row] == version) continue;
      render_row(model, plan_row(model, row), 0, true, out);
      versions_shown_[row] = version;
    }

    const position target = model.cursor();
    move_to(target.row - top_, std::min(static_cast<int>(target.column), columns_ - 1), out);
  } catch (...) {
    // Part of the bytes may be lost, and the copy may be ahead of them.
    invalidate();
    throw;
  }
}

// Where terminal row `row`'s blank tail begins: from there on one EL can do.
renderer::row_plan renderer::plan_row(const screen& model, int row) const {
  row_plan plan;
  plan.row = row;
  plan.model_row = top_ + row;
  plan.tail_start = drawn_columns_;
  const cell last = visible(model.at(plan.model_row, drawn_columns_ - 1));
  if (last.code == ' ') {
    plan.tail_attr = last.attr;
    while (plan.tail_start > 0 && visible(model.at(plan.model_row, plan.tail_start - 1)) == last)
      --plan.tail_start;
  }
  // On a terminal wider than the window EL also blanks the cells right of
  // it, which the repaint left blank on black: keep them so.
  plan.may_erase = columns_ <= model.columns() || (plan.tail_attr & 0x70) == 0;
  return plan;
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

// The terminal shows the window's lowest rows at its full width, and the
// window scrolled `rows` rows (fewer than the terminal has): line feeds on the
// last row scroll the terminal the same way, and the new rows come blank in
// `attr`'s background.
void renderer::scroll(std::uint64_t rows, std::uint8_t attr, std::string& out) {
  set_attr(visible(cell{' ', attr}).attr, out);
  if (!tty_.cursor_known || tty_.cursor_row != rows_ - 1) move_to(rows_ - 1, 0, out);
  const auto n = static_cast<int>(rows);
  out.append(static_cast<std::size_t>(n), '\n');
  const auto moved = static_cast<std::ptrdiff_t>(n) * drawn_columns_;
  std::copy(shown_.begin() + moved, shown_.end(), shown_.begin());
  std::fill(shown_.end() - moved, shown_.end(), cell{' ', static_cast<std::uint8_t>(tty_.attr)});
  std::copy(versions_shown_.begin() + n, versions_shown_.end(), versions_shown_.begin());
  std::fill(versions_shown_.end() - n, versions_shown_.end(), 0);
}

// Sends the cells of the planned row that differ from the model, from column
// `from` on, left to right; with `may_erase`, the blank tail may end in one
// EL.
void renderer::render_row(const screen& model, const row_plan& plan, int from, bool may_erase,
                          std::string& out) {
  for (int column = from; column < drawn_columns_; ++column) {
    const cell want = visible(model.at(plan.model_row, column));
    cell& have = shown(plan.row, column);
    if (have == want) continue;
    if (may_erase && plan.may_erase && column >= plan.tail_start) {
      finish_row(model, plan, column, out);
      return;
    }
    move_to(plan.row, column, out);
    set_attr(want.attr, out);
    out += cp437::to_utf8(want.code);
    have = want;
    // With autowrap off the cursor stays in the last column; some terminals
    // differ, so its place is taken as unknown there.
    if (column + 1 < columns_) {
      tty_.cursor_column = column + 1;
    } else {
      tty_.cursor_known = false;
    }
  }
}

// The rest of the row, from the differing cell `from` on, is the model's blank
// tail: one EL, or the differing cells one by one, whichever is shorter.
void renderer::finish_row(const screen& model, const row_plan& plan, int from, std::string& out) {
  const terminal_state before = tty_;
  erase_.clear();
  move_to(plan.row, from, erase_);
  set_attr(plan.tail_attr, erase_);  // EL blanks in the current background
  erase_ += "\x1b[K";
  terminal_state after_erase = tty_;
  after_erase.cursor_row = plan.row;
  after_erase.cursor_column = from;
  after_erase.cursor_known = true;

  tty_ = before;
  const std::size_t start = out.size();
  render_row(model, plan, from, false, out);
  if (out.size() - start <= erase_.size()) return;

  // Both ways leave the cells blank in the tail's colours; only the cursor
  // and the colours differ.
  out.resize(start);
  out += erase_;
  tty_ = after_erase;
  std::fill(&shown(plan.row, from), &shown(plan.row, 0) + drawn_columns_,
            cell{' ', plan.tail_attr});
}

// Moves the terminal's cursor by the shortest of: CUP; on the same row CR,
// CHA, BS, CUB, CUF or the glyphs already shown in between re-sent (from the
// cursor, or from column 0 after a CR); further down, line feeds and then one
// of those. CR and CUF together never beat CHA, so they are not tried.
void renderer::move_to(int row, int column, std::string& out) {
  if (tty_.cursor_known && row == tty_.cursor_row && column == tty_.cursor_column) return;
  best_.clear();
  append_cup(best_, row, column);
  if (tty_.cursor_known) {
    const int down = row - tty_.cursor_row;
    if (down >= 0 && static_cast<std::size_t>(down) < best_.size()) {
      try_column_moves(line_feeds.substr(0, static_cast<std::size_t>(down)), row,
                       tty_.cursor_column, column);
    }
  }
  out += best_;
  tty_.cursor_row = row;
  tty_.cursor_column = column;
  tty_.cursor_known = true;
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
  if (tty_.attr < 0) return false;
  std::size_t length = trial_.size();
  for (int column = from; column < to; ++column) {
    const cell c = shown(row, column);
    if (c.attr != tty_.attr) return false;
    length += cp437::to_utf8(c.code).size();
    if (length >= best_.size()) return false;
  }
  for (int column = from; column < to; ++column) trial_ += cp437::to_utf8(shown(row, column).code);
  return true;
}

void renderer::set_attr(std::uint8_t attr, std::string& out) {
  if (tty_.attr == attr) return;
  const int foreground = ansi_index[attr & 7] + ((attr & 8) ? 90 : 30);
  const int background = ansi_index[(attr >> 4) & 7] + 40;
  out += "\x1b[0;";
  append_number(out, foreground);
  out += ';';
  append_number(out, background);
  out += 'm';
  tty_.attr = attr;
}

}  // namespace spheric
