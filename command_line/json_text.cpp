#include "command_line/json_text.h"

#include <charconv>
#include <cmath>

#include "runtime/text/quote.h"
#include "spheric/angle_text.h"

namespace spheric::command_line {

void json_text::begin_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (depth_ == 0) return;
  const std::uint32_t here = std::uint32_t{1} << depth_;
  if (filled_ & here) out_.push_back(',');
  filled_ |= here;
}

void json_text::open(char bracket) {
  begin_value();
  out_.push_back(bracket);
  if (depth_ < max_depth) ++depth_;
  filled_ &= ~(std::uint32_t{1} << depth_);
}

void json_text::close(char bracket) {
  out_.push_back(bracket);
  if (depth_ > 0) --depth_;
}

void json_text::key(std::string_view name) {
  begin_value();
  out_.push_back('"');
  out_.append(name).append("\":");
  after_key_ = true;
}

void json_text::number(double value) {
  begin_value();
  if (value == 0 && std::signbit(value)) {
    out_.append("-0.0");
  } else {
    append_shortest(out_, value);
  }
}

void json_text::integer(long long value) {
  begin_value();
  char text[24];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
  out_.append(text, static_cast<std::size_t>(r.ptr - text));
}

void json_text::string(std::string_view text) {
  begin_value();
  text::append_json_string(out_, text);
}

void json_text::boolean(bool value) {
  begin_value();
  out_.append(value ? "true" : "false");
}

void json_text::null() {
  begin_value();
  out_.append("null");
}

void json_text::number_or_null(std::optional<double> value) {
  if (value) {
    number(*value);
  } else {
    null();
  }
}

void json_text::finite_or_null(double value) {
  if (std::isfinite(value)) {
    number(value);
  } else {
    null();
  }
}

void json_text::string_or_null(std::string_view text) {
  if (text.empty()) {
    null();
  } else {
    string(text);
  }
}

void json_text::letter_or_null(char letter) {
  string_or_null(std::string_view(&letter, letter ? 1 : 0));
}

void append_parts(json_text& json, const std::array<double, 5>& parts) {
  json.open_object();
  for (circular_part p : circle_order) {
    json.key(part_name(p));
    json.number(parts[index_of(p)]);
  }
  json.close_object();
}

void append_work(json_text& json, const triangle_work& work) {
  json.open_object();
  json.key("height");
  json.number(work.height);
  json.key("foot");
  json.number(work.foot);
  json.key("right");
  json.open_list();
  for (int k = 0; k < work.count; ++k) append_parts(json, work.right[k]);
  json.close_list();
  json.close_object();
}

}  // namespace spheric::command_line
