#include "command_line/json_text.h"

#include <charconv>
#include <cmath>

#include "runtime/text/quote.h"
#include "spheric/angle_text.h"

namespace spheric::command_line {

namespace {

// ",\"name\":" for each of `count` names, in their order.
template <std::size_t count, class name_of>
std::array<std::string, count> keys_of(name_of name) {
  std::array<std::string, count> keys;
  for (std::size_t i = 0; i < count; ++i) keys[i].append(",\"").append(name(i)).append("\":");
  return keys;
}

}  // namespace

void json_text::key(circular_part p) {
  static const std::array<std::string, 5> keys =
      keys_of<5>([](std::size_t i) { return part_name(circle_order[i]); });
  append_kept_key(keys[index_of(p)]);
}

void json_text::key(element e) {
  static const std::array<std::string, 6> keys =
      keys_of<6>([](std::size_t i) { return element_name(static_cast<element>(i)); });
  append_kept_key(keys[static_cast<std::size_t>(e)]);
}

void json_text::append_long_key(std::string_view name) {
  begin();
  out_.push_back('"');
  out_.append(name).append("\":");
}

void json_text::number(double value) {
  begin();
  if (value == 0 && std::signbit(value)) {
    out_.append("-0.0");
  } else {
    append_shortest(out_, value);
  }
}

void json_text::integer(long long value) {
  begin();
  char text[24];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
  out_.append(text, static_cast<std::size_t>(r.ptr - text));
}

void json_text::string(std::string_view text) {
  begin();
  text::append_json_string(out_, text);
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
    json.key(p);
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
