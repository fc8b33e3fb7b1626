/*
 * Offers the command line's solver and some library functions through plain C calls that pass only
 * numbers and pointers. The caller puts bytes into the input buffer, and word lengths into the
 * sizes for a solve, then makes the call and collects the results from the shared texts, numbers
 * or integers. These buffers are static and reused, so results must be copied before a later call
 * overwrites them, and calls must not overlap.
 */
#include "page/api/core_api.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/angle_form.h"
#include "command_line/arguments.h"
#include "command_line/line_result.h"
#include "command_line/line_words.h"
#include "command_line/line_writer.h"
#include "command_line/session.h"
#include "command_line/usage_text.h"
#include "library/decimal.h"
#include "spheric/angle_text.h"
#include "spheric/triangle.h"

#ifndef SPHERIC_VERSION
#error "SPHERIC_VERSION names the program's version"
#endif

namespace cl = spheric::command_line;

namespace {

constexpr std::size_t max_bytes = cl::max_line_length;
// Words of at least one byte with a blank between them take 2n - 1 bytes for n words, so a line of
// 11 bytes holds at most 6, which is 11 / 2 + 1.
constexpr std::size_t max_words = max_bytes / 2 + 1;
constexpr int max_digits = 1100;

// Its size is the limit for what a caller may claim to have written; solve and read both check
// against it.
std::string input;
std::array<std::uint32_t, max_words> sizes{};
// A solve fills these with the JSON answer, the plain output and the error output, in that order.
// Read and format use the first and leave the others as they were.
std::array<std::string, 3> texts;
std::array<double, 8> numbers{};
std::array<std::int32_t, 25> integers{};

// The program's answer to `arguments`, as its runner gives it: standard
// output's and standard error's texts and the exit status. No words read no
// input here: an empty standard input, which gives nothing.
int answer(std::span<const std::string_view> arguments, std::string& out, std::string& err) {
  const cl::invocation call = cl::parse_arguments(arguments);
  // Neither string is cleared here, and help, version and usage errors each set just one, so
  // callers pass both empty.
  switch (call.what) {
    case cl::action::help:
      out = cl::help_text();
      return 0;
    case cl::action::version:
      out = cl::version_text();
      return 0;
    case cl::action::usage_error:
      err = "spheric: " + call.error + "\n" + std::string(cl::synopsis) + "\n";
      return 2;
    case cl::action::read_input:
      return 0;
    case cl::action::solve:
      break;
  }
  // A new session for each answer, so the two runs of one solve share no session state.
  cl::session solver(call.options);
  return cl::write_line(solver.result_of_words(call.words, std::nullopt), call.options, out, err);
}

// A line too long, as the command line answers one of standard input.
int answer_long(const cl::options& o, std::string& out, std::string& err) {
  cl::line_result result = cl::session::long_line_result(0);
  result.line.reset();
  return cl::write_line(result, o, out, err);
}

void drop_line_end(std::string& text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
}

std::string_view too_long_text() {
  static const std::string text = "longer than " + std::to_string(max_bytes) + " bytes";
  return text;
}

}  // namespace

extern "C" {

// Resizing may move the buffer, so a pointer from an earlier call is no longer valid. A size of 0
// still gives one byte.
char* spheric_page_input(std::uint32_t size) {
  if (size > max_bytes) return nullptr;
  input.resize(size ? size : 1);
  return input.data();
}

std::uint32_t* spheric_page_sizes(std::uint32_t count) {
  return count <= max_words ? sizes.data() : nullptr;
}

const char* spheric_page_text(int which) {
  return which >= 0 && which < 3 ? texts[which].data() : nullptr;
}

std::uint32_t spheric_page_text_size(int which) {
  return which >= 0 && which < 3 ? static_cast<std::uint32_t>(texts[which].size()) : 0;
}

const double* spheric_page_numbers() {
  return numbers.data();
}

const std::int32_t* spheric_page_integers() {
  return integers.data();
}

// Answers the same words twice, first as JSON and then with the work; the status returned is the
// second run's.
int spheric_page_solve(std::uint32_t count, int too_long) {
  for (std::string& t : texts) t.clear();
  // The words, checked against the bound and the input they claim to lie
  // in.
  std::size_t total = count ? count - 1 : 0;  // the blanks between them
  std::vector<std::string_view> words;
  if (!too_long && count <= max_words) {
    std::size_t at = 0;
    words.reserve(count + 1);
    // Keeps a slot in front, so both runs share one list and only this word changes.
    words.emplace_back();  // the form's option, below
    for (std::uint32_t i = 0; i < count; ++i) {
      // Each size first on its own: a sum of sizes near 2^32 would wrap
      // where size_t has 32 bits, as in WebAssembly.
      if (sizes[i] > max_bytes) break;
      total += sizes[i];
      // Leaving early makes the list shorter than count + 1, which the test after the loop takes
      // as too long. Sizes 3 and 4 give a total of 1 + 3 + 4 = 8, blank included.
      if (total > max_bytes || at + sizes[i] > input.size()) break;
      words.emplace_back(input.data() + at, sizes[i]);
      at += sizes[i];
    }
  }
  std::string ignored;
  if (too_long || count > max_words || total > max_bytes || words.size() != count + 1) {
    cl::options json;
    json.json = true;
    answer_long(json, texts[0], ignored);
    drop_line_end(texts[0]);
    return answer_long({}, texts[1], texts[2]);
  }
  words[0] = "--json";
  answer(words, texts[0], ignored);
  drop_line_end(texts[0]);
  words[0] = "--work";
  return answer(words, texts[1], texts[2]);
}

// Returns 1 with the value in the first two numbers, or 0 with the message in the first text; an
// unknown command gives 0 and no message.
int spheric_page_read(int command, std::uint32_t size, int too_long) {
  texts[0].clear();
  numbers[0] = numbers[1] = 0;
  if (command < 0 || command > 3) return 0;
  if (too_long || size > max_bytes || size > input.size()) {
    texts[0] = too_long_text();
    return 0;
  }
  cl::line_parts parts;
  const auto c = static_cast<cl::command>(command);
  texts[0] = cl::read_part(c, std::string_view(input.data(), size), parts);
  if (!texts[0].empty()) return 0;
  const cl::line_parts::value& v = parts.values[parts.order[0]];
  numbers[0] = v.first;
  numbers[1] = v.second;
  return 1;
}

int spheric_page_format(double value, int form, int kind, int digits) {
  texts[0].clear();
  if (form < 0 || form > 2 || kind < 0 || kind > 2 || digits > max_digits) return 0;
  // Fixed decimals ignore the kind. A negative digit count goes on to append_angle instead.
  if (form == 0 && digits >= 0) {
    char buffer[spheric::detail::fixed_chars(max_digits)];
    const char* end = spheric::detail::write_fixed(buffer, buffer + sizeof buffer, value, digits);
    if (end) texts[0].assign(buffer, static_cast<std::size_t>(end - buffer));
    return end ? 1 : 0;
  }
  cl::append_angle(texts[0], value, static_cast<cl::angle_form>(form),
                   static_cast<cl::angle_kind>(kind));
  return 1;
}

void spheric_page_circular_parts(double a, double b, double c, double A, double B, double C) {
  spheric::triangle t;
  t.a = a;
  t.b = b;
  t.c = c;
  t.A = A;
  t.B = B;
  t.C = C;
  const std::array<double, 5> parts = spheric::circular_parts(t);
  for (std::size_t i = 0; i < 5; ++i) numbers[i] = parts[i];
}

// Writes five rows of five integers, one row per part: known, whether the cosine rule applies, the
// middle part and its two companions. A return of 0 leaves all of them 0.
int spheric_page_rules(int first, int second) {
  integers.fill(0);
  if (first < 1 || first > 5 || second < 1 || second > 5) return 0;
  const auto rules = spheric::rules_of_parts(static_cast<spheric::circular_part>(first),
                                             static_cast<spheric::circular_part>(second));
  if (!rules) return 0;
  for (std::size_t k = 0; k < 5; ++k) {
    const spheric::part_derivation& d = (*rules)[k];
    std::int32_t* row = integers.data() + 5 * k;
    row[0] = d.known;
    // The rest of a known part's row keeps the zeros from the fill above.
    if (d.known) continue;
    row[1] = d.rule == spheric::part_rule::cosines;
    row[2] = static_cast<std::int32_t>(d.middle);
    row[3] = static_cast<std::int32_t>(d.with[0]);
    row[4] = static_cast<std::int32_t>(d.with[1]);
  }
  return 1;
}

const char* spheric_page_version() {
  return SPHERIC_VERSION;
}
}
