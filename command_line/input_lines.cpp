#include "command_line/input_lines.h"

namespace spheric::command_line {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

}  // namespace

input_lines::input_lines(std::size_t max_length) : max_length_(max_length) {
  line_.reserve(max_length + 1);
}

// Up to one byte more than a line may hold is kept: a CR that the LF after it
// makes part of the line end.
void input_lines::take(std::string_view piece) {
  if (too_long_) return;
  if (line_.size() + piece.size() > max_length_ + 1) {
    too_long_ = true;  // the rest of the line is skipped, not kept
    line_.clear();
  } else {
    line_.append(piece);
  }
}

bool input_lines::end_line(const line_handler& on_line) {
  if (line_.size() > max_length_) {
    too_long_ = true;
    line_.clear();
  }
  const bool ok = on_line(line_, too_long_);
  line_.clear();
  too_long_ = false;
  return ok;
}

std::string_view input_lines::skip_mark(std::string_view block) {
  while (at_start_ && !block.empty()) {
    if (block.front() != byte_order_mark[mark_seen_]) {
      at_start_ = false;
      take(byte_order_mark.substr(0, mark_seen_));  // a start of the mark, but text
      break;
    }
    block.remove_prefix(1);
    if (++mark_seen_ == byte_order_mark.size()) at_start_ = false;
  }
  return block;
}

bool input_lines::feed(std::string_view block, const line_handler& on_line) {
  block = skip_mark(block);
  while (!block.empty()) {
    const std::size_t newline = block.find('\n');
    if (newline == std::string_view::npos) {
      take(block);
      return true;
    }
    std::string_view piece = block.substr(0, newline);
    block.remove_prefix(newline + 1);
    if (line_.empty() && !too_long_) {
      // The whole line lies in this block: handed on where it lies, as
      // take and end_line would judge it.
      if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
      const bool too_long = piece.size() > max_length_;
      if (!on_line(too_long ? std::string_view() : piece, too_long)) return false;
      continue;
    }
    take(piece);
    if (!too_long_ && !line_.empty() && line_.back() == '\r') line_.pop_back();
    if (!end_line(on_line)) return false;
  }
  return true;
}

bool input_lines::finish(const line_handler& on_line) {
  if (at_start_) {
    at_start_ = false;
    take(byte_order_mark.substr(0, mark_seen_));
  }
  if (line_.empty() && !too_long_) return true;
  return end_line(on_line);
}

}  // namespace spheric::command_line
