// JSON text, appended to a string: the keys, numbers, strings, null and
// nesting that every JSON writer of the command line builds its objects
// from (json_writer.h, navigation_writer.h), and the library's values that
// objects of both hold.
//
// A json_text keeps the commas: each member and each list element after the
// first in its object or list is preceded by one; nothing else is added, no
// blank, no line end. Nesting goes up to max_depth objects and lists.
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
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "spheric/triangle.h"

namespace spheric::command_line {

class json_text {
 public:
  static constexpr int max_depth = 31;

  explicit json_text(std::string& out) : out_(out) {}

  // An object's member: its key, then one value (a call below).
  void key(std::string_view name);

  // Values: the next element of a list, a member's value after key(), or the
  // whole text.
  void open_object() { open('{'); }
  void close_object() { close('}'); }
  void open_list() { open('['); }
  void close_list() { close(']'); }
  void number(double value);
  void integer(long long value);
  void string(std::string_view text);
  void boolean(bool value);
  void null();
  // The same, or null: for nothing, for a non-finite value, for empty text,
  // for a zero letter.
  void number_or_null(std::optional<double> value);
  void finite_or_null(double value);
  void string_or_null(std::string_view text);
  void letter_or_null(char letter);

 private:
  void begin_value();
  void open(char bracket);
  void close(char bracket);

  std::string& out_;
  int depth_ = 0;
  std::uint32_t filled_ = 0;  // bit d: the object or list at depth d has an entry
  bool after_key_ = false;
};

// Five circular parts as an object keyed by name, in circle order:
// {"angle_ac":...,"side_cc":...,"angle_bc":...,"side_a":...,"side_b":...}.
void append_parts(json_text& json, const std::array<double, 5>& parts);

// A perpendicular's work: {"height":...,"foot":...,"right":[parts,...]},
// each right triangle it makes as append_parts writes it.
void append_work(json_text& json, const triangle_work& work);

}  // namespace spheric::command_line
