#include "command_line/session.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "command_line/error_writer.h"
#include "command_line/json_writer.h"
#include "command_line/navigation_line.h"
#include "command_line/plain_writer.h"
#include "runtime/text/quote.h"
#include "spheric/angle_text.h"
#include "window/rules/solve.h"
#include "window/rules/trig/trig.h"

namespace spheric::command_line {

struct given_parts {
  std::array<std::optional<double>, 5> degrees{};  // by index_of
  int count = 0;
  std::array<given_element, 6> elements{};  // in the order given
  int element_count = 0;
};

namespace {

std::optional<circular_part> part_named(std::string_view name) {
  for (circular_part p : circle_order) {
    if (part_name(p) == name) return p;
  }
  return std::nullopt;
}

// A side or angle is named by its one letter (element_name).
std::optional<element> element_named(std::string_view name) {
  if (name.size() != 1) return std::nullopt;
  switch (name[0]) {
    case 'a':
      return element::a;
    case 'b':
      return element::b;
    case 'c':
      return element::c;
    case 'A':
      return element::A;
    case 'B':
      return element::B;
    case 'C':
      return element::C;
    default:
      return std::nullopt;
  }
}

// A blank ends a word: a CR too, so that a line ended by CR LF reads as one
// ended by LF.
bool is_blank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r';
}

// Reads one side or angle word (a= b= c= A= B= C=) into `given`. Its value
// must be a finite number: the window's arithmetic, which faults on the
// others, has no part in a general triangle.
bool read_element(std::string_view word, element e, given_parts& given, std::string& error) {
  if (given.count) {
    error = "side or angle ";
    text::append_quoted(error, word);
    error.append(" mixed with circular parts");
    return false;
  }
  for (int i = 0; i < given.element_count; ++i) {
    if (given.elements[i].element == e) {
      error.assign(element_name(e)).append(" given twice: ");
      text::append_quoted(error, word);
      return false;
    }
  }
  const std::string_view number = word.substr(word.find('=') + 1);
  const std::optional<double> value = parse_degrees(number);
  if (!value || !std::isfinite(*value)) {
    error = value ? "not a finite number " : "unreadable value ";
    text::append_quoted(error, number);
    error.append(" in ");
    text::append_quoted(error, word);
    return false;
  }
  given.elements[given.element_count++] = {e, *value};
  return true;
}

// The words of a navigation line, split as a triangle's are; a line holds
// at most max_line_length bytes, so at most half as many words.
std::vector<std::string_view> navigation_words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  for (;;) {
    while (at < text.size() && is_blank(text[at])) ++at;
    if (at == text.size() || text[at] == '#') return words;
    std::size_t end = at;
    while (end < text.size() && !is_blank(text[end])) ++end;
    words.push_back(text.substr(at, end - at));
    at = end;
  }
}

// Reads one PART=VALUE word into `given`; false, with what is wrong in
// `error`, when it cannot.
bool read_word(std::string_view word, given_parts& given, std::string& error) {
  const std::size_t equals = word.find('=');
  if (equals == std::string_view::npos) {
    error = "not PART=VALUE: ";
    text::append_quoted(error, word);
    return false;
  }
  const std::string_view name = word.substr(0, equals);
  if (const std::optional<element> e = element_named(name)) {
    return read_element(word, *e, given, error);
  }
  const std::optional<circular_part> p = part_named(name);
  if (!p) {
    error = "unknown part ";
    text::append_quoted(error, word.substr(0, equals));
    error.append(" in ");
    text::append_quoted(error, word);
    error.append(" (the parts: angle_ac side_cc angle_bc side_a side_b)");
    return false;
  }
  if (given.element_count) {
    error = "circular part ";
    text::append_quoted(error, word);
    error.append(" mixed with sides and angles a b c A B C");
    return false;
  }
  std::optional<double>& slot = given.degrees[index_of(*p)];
  if (slot) {
    error.assign(part_name(*p)).append(" given twice: ");
    text::append_quoted(error, word);
    return false;
  }
  const std::optional<double> value = parse_degrees(word.substr(equals + 1));
  if (!value) {
    error = "unreadable value ";
    text::append_quoted(error, word.substr(equals + 1));
    error.append(" in ");
    text::append_quoted(error, word);
    return false;
  }
  slot = *value;
  ++given.count;
  return true;
}

bool check_two(const given_parts& given, std::string& error) {
  if (given.element_count >= 3) return true;
  if (given.element_count) {
    error = given.element_count == 1 ? "only one of a b c A B C given"
                                     : "only two of a b c A B C given";
    error.append(": three or more sides and angles are needed");
    return false;
  }
  if (given.count >= 2) return true;
  error = given.count == 0 ? "no parts given" : "only one part given";
  error.append(": two or more of angle_ac side_cc angle_bc side_a side_b are needed");
  return false;
}

// The window's parts, by the window's code: given parts converted and stored
// in circle order, the rest solved, all converted back. A fault propagates.
std::array<double, 5> window_parts(window::known& store, const given_parts& given) {
  store.clear_known();
  for (circular_part p : circle_order) {
    if (const std::optional<double>& d = given.degrees[index_of(p)]) {
      store.insert_known(p, window::trig::deg_to_rad(*d));
    }
  }
  window::solve(store);
  std::array<double, 5> parts{};
  for (circular_part p : circle_order)
    parts[index_of(p)] = window::trig::rad_to_deg(*store.find_known(p));
  return parts;
}

// The triangle itself, from the values as given, beside the window's parts.
right_triangle_answer true_triangles(const given_parts& given, const std::array<double, 5>& parts) {
  right_triangle_answer answer;
  answer.parts = parts;
  for (circular_part p : circle_order) {
    if (const std::optional<double>& d = given.degrees[index_of(p)]) {
      answer.given[answer.given_count++] = {p, *d};
    }
  }
  answer.triangles = solve_right(answer.given_list());
  answer.window = match_window(answer.triangles, parts);
  if (answer.given_count >= 3) {
    answer.disagreement = disagreement(answer.given_list());
    answer.inconsistent = is_inconsistent(*answer.disagreement);
  }
  return answer;
}

}  // namespace

std::string_view name_of(const given_part& g) {
  return part_name(g.part);
}

std::string_view name_of(const given_element& g) {
  return element_name(g.element);
}

triangle_measures measures_of(const triangle& t, double radius) {
  constexpr double radians = std::numbers::pi / 180;
  return {t.excess * radians * radius * radius, t.a * radians * radius, t.b * radians * radius,
          t.c * radians * radius};
}

int status_of(const line_result& result) {
  struct status_visitor {
    int operator()(const usage_failure&) const { return 2; }
    int operator()(const fault_failure& f) const { return f.status; }
    int operator()(const right_triangle_answer& a) const { return a.triangles.count == 0 ? 1 : 0; }
    int operator()(const general_triangle_answer& a) const {
      return a.triangles.count == 0 ? 1 : 0;
    }
    int operator()(const sight_answer& a) const { return a.result.error.empty() ? 0 : 1; }
    int operator()(const course_answer& a) const { return a.result.error.empty() ? 0 : 1; }
    int operator()(const amplitude_answer& a) const { return a.result.error.empty() ? 0 : 1; }
  };
  return std::visit(status_visitor{}, result.answer);
}

void session::answer_general(const given_parts& given, general_triangle_answer& answer) const {
  std::copy_n(given.elements.begin(), given.element_count, answer.given.begin());
  answer.given_count = static_cast<std::size_t>(given.element_count);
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

// The answer is built where it stays: a line's answer is large, and a
// million lines copy it a million times.
void session::answer_given(const given_parts& given, line_answer& answer) {
  if (given.element_count) return answer_general(given, answer.emplace<general_triangle_answer>());
  try {
    const std::array<double, 5> parts = window_parts(store_, given);
    answer = true_triangles(given, parts);
    std::get<right_triangle_answer>(answer).radius = options_.radius;
  } catch (const runtime_fault& fault) {
    answer = fault_failure{fault.number(), messages_ ? messages_(fault.number()) : std::string(),
                           module_text(fault.module()), fault.position(), fault.exit_status()};
  }
}

line_result session::result_of_words(std::span<const std::string_view> words,
                                     std::optional<long long> line) {
  if (!words.empty() && is_command_word(words.front())) {
    return navigation_result(words, line, options_.radius);
  }
  given_parts given;
  std::string error;
  for (std::string_view word : words) {
    if (!read_word(word, given, error)) return {line, usage_failure{std::move(error)}};
  }
  if (!check_two(given, error)) return {line, usage_failure{std::move(error)}};
  line_result result{line, {}};
  answer_given(given, result.answer);
  return result;
}

std::optional<line_result> session::result_of_line(std::string_view text, long long line) {
  given_parts given;
  std::string error;
  std::size_t at = 0;
  bool any = false;
  for (;;) {
    while (at < text.size() && is_blank(text[at])) ++at;
    if (at == text.size() || text[at] == '#') break;
    std::size_t end = at;
    while (end < text.size() && !is_blank(text[end])) ++end;
    if (!any && is_command_word(text.substr(at, end - at))) {
      return result_of_words(navigation_words(text.substr(at)), line);
    }
    any = true;
    if (!read_word(text.substr(at, end - at), given, error)) {
      return line_result{line, usage_failure{std::move(error)}};
    }
    at = end;
  }
  if (!any) return std::nullopt;  // blank or comment
  if (!check_two(given, error)) return line_result{line, usage_failure{std::move(error)}};
  std::optional<line_result> result(std::in_place, line_result{line, {}});
  answer_given(given, result->answer);
  return result;
}

line_result session::long_line_result(long long line) {
  return {line, usage_failure{"longer than " + std::to_string(max_line_length) + " bytes"}};
}

int session::write(const line_result& result, std::string& out, std::string& err) const {
  append_error(err, result);
  if (options_.json) {
    append_json(out, result);
  } else {
    append_plain(out, result, options_.form());
  }
  return status_of(result);
}

int session::solve_words(std::span<const std::string_view> words, std::optional<long long> line,
                         std::string& out, std::string& err) {
  return write(result_of_words(words, line), out, err);
}

int session::solve_line(std::string_view text, long long line, std::string& out, std::string& err) {
  const std::optional<line_result> result = result_of_line(text, line);
  return result ? write(*result, out, err) : 0;
}

int session::refuse_long_line(long long line, std::string& out, std::string& err) {
  return write(long_line_result(line), out, err);
}

}  // namespace spheric::command_line
