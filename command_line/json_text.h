// JSON text, appended to a string: the keys, numbers, strings, null and
// nesting that every JSON writer of the command line builds its objects
// from (json_writer.h, navigation_writer.h), and the library's values that
// objects of both hold.
//
// A json_text writes one value (an object, usually), and keeps its commas:
// each member and each list element after the first in its object or list
// is preceded by one. Nothing else is added, no blank, no line end.
//
// Numbers are doubles written so that they read back bit for bit: the
// shortest text (std::to_chars), and "-0.0" for negative zero (a reader
// takes "-0" for the integer 0); an infinity or a NaN, which JSON has no
// number for, is written as null where the writer says so (finite_or_null),
// else as append_shortest writes it. Strings are escaped as JSON requires
// (text::append_json_string); a key is written as it stands, a name of
// letters, digits and underscores.
#pragma once

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "spheric/triangle.h"

namespace spheric::command_line {

class json_text {
 public:
  explicit json_text(std::string& out) : out_(out) {}

  // An object's member: its key, then one value (a call below). A circular
  // part or an element is named by the library (part_name, element_name).
  void key(std::string_view name) {
    append_key(name);
    first_ = true;  // the value takes no comma
  }
  void key(circular_part p);
  void key(element e);

  // Values: the next element of a list, a member's value after key(), or the
  // whole text.
  void open_object() { open('{'); }
  void close_object() { close('}'); }
  void open_list() { open('['); }
  void close_list() { close(']'); }
  void number(double value);
  void integer(long long value);
  void string(std::string_view text);
  void boolean(bool value) { literal(value ? "true" : "false"); }
  void null() { literal("null"); }
  // The same, or null: for nothing, for a non-finite value, for empty text,
  // for a zero letter.
  void number_or_null(std::optional<double> value);
  void finite_or_null(double value);
  void string_or_null(std::string_view text);
  void letter_or_null(char letter);

 private:
  // Before a key or a value: the comma, unless nothing came before it in its
  // object or list, or it is the value of the key just written.
  void begin() {
    if (!first_) out_.push_back(',');
    first_ = false;
  }
  void open(char bracket) {
    begin();
    out_.push_back(bracket);
    first_ = true;
  }
  // What closes is a value of the object or list around it, which so has an
  // entry: the next one takes a comma.
  void close(char bracket) {
    out_.push_back(bracket);
    first_ = false;
  }
  void literal(std::string_view text) {
    begin();
    out_.append(text);
  }
  // ",\"name\":" (no comma first in an object) in one append where it is
  // short, as keys are; inline, so that a literal's is made where it stands.
  void append_key(std::string_view name) {
    char text[32];
    if (name.size() + 4 > sizeof text) return append_long_key(name);
    text[0] = ',';
    text[1] = '"';
    std::memcpy(text + 2, name.data(), name.size());
    text[name.size() + 2] = '"';
    text[name.size() + 3] = ':';
    const std::size_t from = first_ ? 1 : 0;
    out_.append(text + from, name.size() + 4 - from);
  }
  void append_long_key(std::string_view name);
  // The same for a key kept as ",\"name\":".
  void append_kept_key(const std::string& text) {
    out_.append(text, first_ ? 1 : 0);
    first_ = true;
  }

  std::string& out_;
  bool first_ = true;  // nothing yet in the innermost open object or list
};

// Five circular parts as an object keyed by name, in circle order:
// {"angle_ac":...,"side_cc":...,"angle_bc":...,"side_a":...,"side_b":...}.
void append_parts(json_text& json, const std::array<double, 5>& parts);

// A perpendicular's work: {"height":...,"foot":...,"right":[parts,...]},
// each right triangle it makes as append_parts writes it.
void append_work(json_text& json, const triangle_work& work);

}  // namespace spheric::command_line
