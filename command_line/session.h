// The command line's session: a line's words in, its line_result out
// (line_result.h), computed and not written (line_writer.h writes it). No
// I/O.
//
// The words are read once (line_words.h) and answered by the library:
//   a triangle's circular parts: the triangle itself (solve_right) and, with
//     three or more parts, their disagreement; beside them, when the session
//     has them, the window's five parts (window_parts below) and how the two
//     compare (window_match.h);
//   its sides and angles: solve_general, each triangle's work (only for a
//     form that shows it: --work, --json) and, with four or more, their
//     disagreement;
//   a command: sight, course or amplitude (spheric/navigation.h).
//
// The window's arithmetic is not the session's: the program's runner gives
// it (command_line/window_parts.h); a session without it (as the web page's)
// answers a right line with no window's parts, which the writers leave out,
// and never with a fault of the window's arithmetic (where the program
// stops on one, as for side_a=1e-300 side_b=1e-300, it gives the triangle).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/arguments.h"
#include "command_line/line_result.h"

namespace spheric::command_line {

// The window's arithmetic of a right line. It may keep state from line to
// line (the window keeps one known store).
class window_parts {
 public:
  virtual ~window_parts() = default;
  // The window's five parts (circle order, degrees) from a line's given
  // circular parts (`given`, read and complete), into `parts`; or the
  // run-time fault its arithmetic met, which is then the line's answer.
  virtual std::optional<fault_failure> solve(const line_parts& given,
                                             std::array<double, 5>& parts) = 0;
};

class session {
 public:
  // Without `window`, a right line's answer has no window's parts.
  explicit session(command_line::options options, std::unique_ptr<window_parts> window = nullptr)
      : options_(options), window_(std::move(window)) {}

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
  std::unique_ptr<window_parts> window_;
  std::vector<std::string_view> words_;  // the current line's, kept for its capacity
};

}  // namespace spheric::command_line
