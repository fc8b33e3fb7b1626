// A session of the command line run on one line or one set of arguments in a
// test: what it writes on each stream and its status, with fault messages
// that name their number.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/arguments.h"
#include "command_line/line_writer.h"
#include "command_line/session.h"
#include "command_line/window_parts.h"

namespace spheric::command_line::testing {

struct run_result {
  std::string out;
  std::string err;
  int status;
};

// The fault messages as a file would give them.
inline std::string stub_message(int number) {
  return "message of " + std::to_string(number);
}

// Words, or a line of standard input, through `s` and the writers as the
// runner takes them: the texts appended to `out` and `err`, the status.
inline int solve_words(session& s, const options& opts, std::span<const std::string_view> words,
                       std::string& out, std::string& err) {
  return write_line(s.result_of_words(words, std::nullopt), opts, out, err);
}
inline int solve_line(session& s, const options& opts, std::string_view text, long long line,
                      std::string& out, std::string& err) {
  const std::optional<line_result> result = s.result_of_line(text, line);
  return result ? write_line(*result, opts, out, err) : 0;
}

// The words of the arguments.
inline run_result run_words(std::vector<std::string_view> words, options opts = {}) {
  session s(opts, window_arithmetic(stub_message));
  run_result r;
  r.status = solve_words(s, opts, words, r.out, r.err);
  return r;
}

// One line of standard input, numbered `line`.
inline run_result run_line(std::string_view text, options opts = {}, long long line = 7) {
  session s(opts, window_arithmetic(stub_message));
  run_result r;
  r.status = solve_line(s, opts, text, line, r.out, r.err);
  return r;
}

// The lines of `text`, without their line ends.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace spheric::command_line::testing
