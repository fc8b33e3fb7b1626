// What a failing line writes on standard error, and the texts of failure
// every form shares: a fault's one line, a no-triangle reason.
//
//   spheric: unknown part "side_q" in "side_q=1" (the parts: ...)
//   usage: spheric [--json | --dms | --dm] [--work] [--radius R] [--] [PART=VALUE ... | ...]
//   spheric: line 5: fault 1023: Real number out of range (module TRIG, position 1172)
//
// A usage error is its line, then for the arguments (not for an input line)
// the synopsis of its line (usage_text.h: a command's own, else the one of
// every form); a fault is one line, with "no position" for the faults that
// show none. "line N: " stands before either for standard input.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "command_line/angle_form.h"
#include "command_line/line_result.h"

namespace spheric::command_line {

// "spheric: " and, for an input line, "line N: ".
void append_line_prefix(std::string& err, std::optional<long long> line);

// The standard error text of `result`, each line ending in "\n"; nothing
// for an answer (no triangle included: that goes to standard output).
void append_error(std::string& err, const line_result& result);

// A fault as "fault 1023: MESSAGE (module TRIG, position 1172)", without
// prefix or line end: the one place a fault is put in words.
void append_fault_text(std::string& out, const fault_failure& fault);

// A number in a reason: an angle in degrees, or a ratio or other decimal.
struct reason_value {
  double value = 0;
  bool is_angle = true;
};

// `text` with each "{0}" to "{3}" replaced by that number of `numbers`: an
// angle in `form` (angle_form.h), every other number (and every angle in
// the decimal form) as the shortest text that reads back as it. A brace
// that names no number of the list stays as it is.
void append_filled(std::string& out, std::string_view text, std::span<const reason_value> numbers,
                   angle_form form);
// The same, with angles in degrees, minutes and seconds when `dms`.
inline void append_filled(std::string& out, std::string_view text,
                          std::span<const reason_value> numbers, bool dms) {
  append_filled(out, text, numbers, dms ? angle_form::dms : angle_form::decimal);
}

// Why `set` has no triangle, in the triangle's own terms, for plain text
// and JSON alike; angles in `form`.
void append_reason(std::string& out, const triangle_set& set, angle_form form);

}  // namespace spheric::command_line
