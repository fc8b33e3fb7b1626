#include "command_line/session.h"

#include <array>
#include <utility>

namespace spheric::command_line {
namespace {

// The triangle itself, from the values as given, beside the window's parts
// (answer.parts).
void answer_true(const line_parts& given, right_triangle_answer& answer) {
  for (circular_part p : circle_order) {
    if (given.has(index_of(p))) {
      answer.given[answer.given_count++] = {p, given.values[index_of(p)].first};
    }
  }
  answer.triangles = solve_right(answer.given_list());
  if (answer.parts) answer.window = match_window(answer.triangles, *answer.parts);
  if (answer.given_count >= 3) {
    answer.disagreement = disagreement(answer.given_list());
    answer.inconsistent = is_inconsistent(*answer.disagreement);
  }
}

}  // namespace

void session::answer_right(const line_parts& parts, line_answer& answer) {
  right_triangle_answer& right = answer.emplace<right_triangle_answer>();
  if (window_) {
    if (std::optional<fault_failure> fault = window_->solve(parts, right.parts.emplace())) {
      answer = std::move(*fault);
      return;
    }
  }
  answer_true(parts, right);
  right.radius = options_.radius;
}

void session::answer_general(const line_parts& parts, general_triangle_answer& answer) const {
  for (std::uint8_t at : parts.given_order()) {
    answer.given[answer.given_count++] = {static_cast<element>(at - place::first_element),
                                          parts.values[at].first};
  }
  answer.triangles = solve_general(answer.given_list());
  answer.radius = options_.radius;
  // The work is the larger part of a general line's arithmetic: only where
  // it is written.
  answer.has_work = options_.work || options_.json;
  for (int t = 0; answer.has_work && t < answer.triangles.count; ++t) {
    answer.work[t] = work_of(answer.triangles.triangles[t]);
  }
  if (answer.given_count >= 4) {
    answer.disagreement = general_disagreement(answer.given_list());
    answer.inconsistent = is_inconsistent(*answer.disagreement);
  }
}

void session::answer_command(const line_parts& parts, line_result& result) const {
  const auto& v = parts.values;
  switch (result.what) {
    case command::sight:
      result.answer = sight_answer{
          sight(v[place::lat].first, v[place::dec].first, v[place::lha].first,
                parts.has(place::ho) ? std::optional<double>(v[place::ho].first) : std::nullopt)};
      return;
    case command::course:
      result.answer = course_answer{course(v[place::from].first, v[place::from].second,
                                           v[place::to].first, v[place::to].second),
                                    options_.radius};
      return;
    case command::amplitude:
      result.answer = amplitude_answer{amplitude(v[place::lat].first, v[place::dec].first)};
      return;
    case command::triangle:
      return;
  }
}

void session::answer_words(std::span<const std::string_view> words, line_result& result) {
  result.what = words.empty() ? command::triangle : command_of(words.front());
  if (result.what != command::triangle) words = words.subspan(1);
  line_parts parts;
  std::string error = read_parts(result.what, words, parts);
  if (!error.empty()) {
    result.answer = usage_failure{std::move(error)};
  } else if (result.what != command::triangle) {
    answer_command(parts, result);
  } else if (parts.order[0] >= place::first_element) {
    answer_general(parts, result.answer.emplace<general_triangle_answer>());
  } else {
    answer_right(parts, result.answer);
  }
}

line_result session::result_of_words(std::span<const std::string_view> words,
                                     std::optional<long long> line) {
  line_result result;
  result.line = line;
  answer_words(words, result);
  return result;
}

std::optional<line_result> session::result_of_line(std::string_view text, long long line) {
  split_words(text, words_);
  if (words_.empty()) return std::nullopt;  // blank or comment
  std::optional<line_result> result(std::in_place);
  result->line = line;
  answer_words(words_, *result);
  return result;
}

line_result session::long_line_result(long long line) {
  return {line, command::triangle,
          usage_failure{"longer than " + std::to_string(max_line_length) + " bytes"}};
}

}  // namespace spheric::command_line
