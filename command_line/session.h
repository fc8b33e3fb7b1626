// The command line's session: a line's words in, its line_result out
// (line_result.h), computed and not written (line_writer.h writes it), with
// one known store for all lines, as the window keeps one. No I/O.
//
// The words are read once (line_words.h) and answered by the library:
//   a triangle's circular parts: the window's five parts from the window's
//     own code (each value through deg_to_rad into the known store in circle
//     order, solve, rad_to_deg; a run-time fault is the line's answer), and
//     beside them the triangle itself (solve_right), how the two compare
//     (window_match.h) and, with three or more parts, their disagreement;
//   its sides and angles: solve_general, each triangle's work (only for a
//     form that shows it: --work, --json) and, with four or more, their
//     disagreement;
//   a command: sight, course or amplitude (spheric/navigation.h).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/arguments.h"
#include "command_line/line_result.h"
#include "window/rules/known.h"

namespace spheric::command_line {

// The message file's text for a fault number, as UTF-8.
using message_lookup = std::function<std::string(int number)>;

class session {
 public:
  session(command_line::options options, message_lookup messages)
      : options_(options), messages_(std::move(messages)) {}

  // The result of `words`, the arguments' or a line's; `line` is the input
  // line's number, nothing for the arguments.
  line_result result_of_words(std::span<const std::string_view> words,
                              std::optional<long long> line);
  // The result of one line of standard input (without its line end), its
  // words split once (split_words); nothing for a blank or comment line.
  std::optional<line_result> result_of_line(std::string_view text, long long line);
  // The result of a line longer than max_line_length: a usage failure.
  static line_result long_line_result(long long line);

 private:
  // A line's answer is large: it is built where it stays, never copied.
  void answer_words(std::span<const std::string_view> words, line_result& result);
  void answer_right(const line_parts& parts, line_answer& answer);
  void answer_general(const line_parts& parts, general_triangle_answer& answer) const;
  void answer_command(const line_parts& parts, line_result& result) const;

  command_line::options options_;
  message_lookup messages_;
  window::known store_;
  std::vector<std::string_view> words_;  // the current line's, kept for its capacity
};

}  // namespace spheric::command_line
