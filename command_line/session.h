// The command line's session: a triangle's words in, a line_result out
// (line_result.h), with one known store for all lines, as the window keeps
// one; and the texts of that result, by the writers, with no I/O.
//
// The five parts come from the window's own code: each value through
// parse_real (or degrees.h) and deg_to_rad into the known store in circle
// order, solve, rad_to_deg. Beside them stands the triangle itself
// (spheric/triangle.h), which the given parts determine, and how the two
// compare (window_match.h).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "command_line/angle_form.h"
#include "command_line/line_result.h"
#include "window/rules/known.h"

namespace spheric::command_line {

inline constexpr std::size_t max_line_length = 4096;

struct options {
  bool json = false;
  bool dms = false;
  bool dm = false;    // --dm: degrees and decimal minutes
  bool work = false;  // --work: each general triangle's work
  // --radius R: a course's distance in R's unit too, and a triangle's area
  // and sides' lengths.
  std::optional<double> radius = std::nullopt;

  // The form of plain text's angles.
  angle_form form() const {
    return dm ? angle_form::dm : dms ? angle_form::dms : angle_form::decimal;
  }
};

// The message file's text for a fault number, as UTF-8.
using message_lookup = std::function<std::string(int number)>;

// The parts one triangle's words give: circular parts by part (index_of), or
// the elements a b c A B C in the order given, never both.
struct given_parts;

class session {
 public:
  session(command_line::options options, message_lookup messages)
      : options_(options), messages_(std::move(messages)) {}

  // The result of `words`; `line` is the input line's number, nothing for
  // the arguments.
  line_result result_of_words(std::span<const std::string_view> words,
                              std::optional<long long> line);
  // The result of one line of standard input (without its line end),
  // split at blanks (space, tab, CR) and cut at a word that starts with
  // "#"; nothing for a blank or comment line.
  std::optional<line_result> result_of_line(std::string_view text, long long line);
  // The result of a line longer than max_line_length: a usage failure.
  static line_result long_line_result(long long line);

  // The same, written: appends the result's texts to `out` and `err` in the
  // session's form and gives its status (a blank line writes nothing, 0).
  int solve_words(std::span<const std::string_view> words, std::optional<long long> line,
                  std::string& out, std::string& err);
  int solve_line(std::string_view text, long long line, std::string& out, std::string& err);
  int refuse_long_line(long long line, std::string& out, std::string& err);

 private:
  void answer_given(const given_parts& given, line_answer& answer);
  void answer_general(const given_parts& given, general_triangle_answer& answer) const;
  int write(const line_result& result, std::string& out, std::string& err) const;

  command_line::options options_;
  message_lookup messages_;
  window::known store_;
};

}  // namespace spheric::command_line
