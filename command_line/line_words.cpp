#include "command_line/line_words.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "runtime/text/quote.h"
#include "spheric/angle_text.h"
#include "spheric/triangle.h"

namespace spheric::command_line {
namespace {

// The bytes that end a word: space, tab, CR.
constexpr std::array<bool, 256> blanks = [] {
  std::array<bool, 256> b{};
  b[' '] = b['\t'] = b['\r'] = true;
  return b;
}();

bool is_blank(char ch) {
  return blanks[static_cast<unsigned char>(ch)];
}

// The end of the word that starts at `at`: eight bytes at a time while none
// of them lies below 0x21, as every blank does (the test of each byte's top
// bit after subtracting 0x21 from all: exact as to whether any is below it),
// then byte by byte.
std::size_t word_end(std::string_view text, std::size_t at) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  while (text.size() - at >= 8) {
    std::uint64_t eight;
    std::memcpy(&eight, text.data() + at, 8);
    if ((eight - 0x21 * ones) & ~eight & (0x80 * ones)) break;
    at += 8;
  }
  while (at < text.size() && !is_blank(text[at])) ++at;
  return at;
}

// What a part's value is, and so how it is read and refused.
enum class value_kind : std::uint8_t {
  degrees,         // a circular part: any value of degrees
  finite_degrees,  // a side or angle: the general triangle has no fault for the others
  latitude,        // a latitude or a declination
  position,        // a latitude and a longitude
  hour_angle,      // [0, 360), no letter
  altitude,        // [-90, 90], no letter
};

struct part_rule {
  std::string_view name;
  value_kind kind;
  bool optional = false;
  std::uint8_t family = 0;  // a triangle's: 0 circular parts, 1 sides and angles
};

// The triangle's words, by place: the library's names of the circular parts
// in circle order, then the elements'; and each element's place by its one
// letter, so that a general line's words are found without a search.
struct triangle_words {
  std::array<part_rule, line_parts::max_parts> rules{};
  std::array<std::uint8_t, 256> letter_place{};  // 0 for a letter that names none
};

const triangle_words& triangle_table() {
  static const triangle_words table = [] {
    triangle_words t;
    for (circular_part p : circle_order) t.rules[index_of(p)] = {part_name(p), value_kind::degrees};
    for (std::uint8_t e = 0; e < 6; ++e) {
      const std::uint8_t at = static_cast<std::uint8_t>(place::first_element + e);
      const std::string_view name = element_name(static_cast<element>(e));
      t.rules[at] = {name, value_kind::finite_degrees, false, 1};
      t.letter_place[static_cast<unsigned char>(name[0])] = at;
    }
    return t;
  }();
  return table;
}

constexpr part_rule sight_rules[] = {{"lat", value_kind::latitude},
                                     {"dec", value_kind::latitude},
                                     {"lha", value_kind::hour_angle},
                                     {"ho", value_kind::altitude, true}};
constexpr part_rule course_rules[] = {{"from", value_kind::position}, {"to", value_kind::position}};
constexpr part_rule amplitude_rules[] = {{"lat", value_kind::latitude},
                                         {"dec", value_kind::latitude}};

std::span<const part_rule> rules_of(command c) {
  switch (c) {
    case command::sight:
      return sight_rules;
    case command::course:
      return course_rules;
    case command::amplitude:
      return amplitude_rules;
    case command::triangle:
      break;
  }
  return triangle_table().rules;
}

// " (sight takes lat= dec= lha= ho=)": what a command's line may hold.
void append_command_parts(std::string& error, command c) {
  error.append(" (").append(command_word(c)).append(" takes");
  for (const part_rule& r : rules_of(c)) error.append(" ").append(r.name).append("=");
  error.push_back(')');
}

// " angle_ac side_cc angle_bc side_a side_b": a family of triangle words.
void append_family(std::string& error, std::uint8_t family) {
  for (const part_rule& r : triangle_table().rules) {
    if (r.family == family) error.append(" ").append(r.name);
  }
}

// The refusal of a command's `word`: the word, then why. A declination is
// read as a latitude is, and refused in its own name.
bool refuse(std::string& error, std::string_view word, std::string_view why) {
  text::append_quoted(error, word);
  error.append(why.starts_with("is ") ? " " : ": ");
  const std::size_t at = why.find("latitude");
  if (word.starts_with("dec=") && at != std::string_view::npos) {
    error.append(why.substr(0, at)).append("declination").append(why.substr(at + 8));
  } else {
    error.append(why);
  }
  return false;
}

// A triangle's refusal of `value` in `word`.
bool refuse_value(std::string& error, std::string_view word, std::string_view value,
                  std::string_view what) {
  error.assign(what);
  text::append_quoted(error, value);
  error.append(" in ");
  text::append_quoted(error, word);
  return false;
}

// Reads `value` of `word` as `kind` into `slot`; false, with the refusal in
// `error`, when it cannot.
bool read_value(std::string_view word, std::string_view value, value_kind kind,
                line_parts::value& slot, std::string& error) {
  switch (kind) {
    case value_kind::degrees: {
      const std::optional<double> v = parse_degrees(value);
      if (!v) return refuse_value(error, word, value, "unreadable value ");
      slot.first = *v;
      return true;
    }
    case value_kind::finite_degrees: {
      const std::optional<double> v = parse_degrees(value);
      if (!v || !std::isfinite(*v)) {
        return refuse_value(error, word, value, v ? "not a finite number " : "unreadable value ");
      }
      slot.first = *v;
      return true;
    }
    case value_kind::latitude: {
      const coordinate_value v = parse_coordinate(value, coordinate_kind::latitude);
      if (!v.error.empty()) return refuse(error, word, v.error);
      slot.first = v.degrees;
      return true;
    }
    case value_kind::position: {
      const position_value v = parse_position(value);
      if (!v.error.empty()) return refuse(error, word, v.error);
      slot = {v.latitude, v.longitude};
      return true;
    }
    case value_kind::hour_angle: {
      const std::optional<double> v = parse_degrees(value);
      if (!v) {
        return refuse(error, word,
                      "is not an hour angle (degrees westward from the meridian, 0 to 360, "
                      "without a letter: 37.5, 322:15.4)");
      }
      if (!(*v >= 0 && *v < 360)) return refuse(error, word, "an hour angle lies in [0, 360)");
      slot.first = *v;
      return true;
    }
    case value_kind::altitude: {
      const std::optional<double> v = parse_degrees(value);
      if (!v) return refuse(error, word, "is not an altitude (42.5, 42:30.0, -0:30)");
      if (!(*v >= -90 && *v <= 90)) return refuse(error, word, "an altitude lies in [-90, 90]");
      slot.first = *v;
      return true;
    }
  }
  return true;
}

// The place of the part named `name` among `c`'s `rules`, or rules.size().
std::size_t place_of(command c, std::span<const part_rule> rules, std::string_view name) {
  if (c == command::triangle && name.size() == 1) {
    const std::uint8_t at = triangle_table().letter_place[static_cast<unsigned char>(name[0])];
    return at ? at : rules.size();
  }
  for (std::size_t at = 0; at < rules.size(); ++at) {
    const std::string_view r = rules[at].name;
    if (r.size() == name.size() && !name.empty() && r[0] == name[0] && r == name) return at;
  }
  return rules.size();
}

// A triangle's two kinds of word never stand on one line.
std::string mixing(std::string_view word, std::uint8_t family) {
  std::string error = family ? "side or angle " : "circular part ";
  text::append_quoted(error, word);
  error.append(family ? " mixed with circular parts" : " mixed with sides and angles");
  if (!family) append_family(error, 1);
  return error;
}

// What a triangle's line lacks: two circular parts, or three elements.
std::string too_few(const line_parts& parts) {
  const bool elements = parts.count && parts.order[0] >= place::first_element;
  if (elements && parts.count >= 3) return {};
  if (elements) {
    std::string error = parts.count == 1 ? "only one of" : "only two of";
    append_family(error, 1);
    return error.append(" given: three or more sides and angles are needed");
  }
  if (parts.count >= 2) return {};
  std::string error = parts.count == 0 ? "no parts given" : "only one part given";
  error.append(": two or more of");
  append_family(error, 0);
  return error.append(" are needed");
}

// "missing dec=: sight needs lat= dec= lha=", for the first part missing.
std::string missing(command c, const line_parts& parts) {
  const std::span<const part_rule> rules = rules_of(c);
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (parts.has(i) || rules[i].optional) continue;
    std::string error = "missing ";
    error.append(rules[i].name).append("=: ").append(command_word(c)).append(" needs");
    for (const part_rule& r : rules) {
      if (!r.optional) error.append(" ").append(r.name).append("=");
    }
    return error;
  }
  return {};
}

}  // namespace

void split_words(std::string_view text, std::vector<std::string_view>& words) {
  words.clear();
  std::size_t at = 0;
  for (;;) {
    while (at < text.size() && is_blank(text[at])) ++at;
    if (at == text.size() || text[at] == '#') return;
    const std::size_t end = word_end(text, at);
    words.push_back(text.substr(at, end - at));
    at = end;
  }
}

command command_of(std::string_view word) {
  if (word.size() < 5 || word.size() > 9) return command::triangle;  // most words: PART=VALUE
  for (command c : {command::sight, command::course, command::amplitude}) {
    if (word == command_word(c)) return c;
  }
  return command::triangle;
}

std::string_view command_word(command c) {
  switch (c) {
    case command::sight:
      return "sight";
    case command::course:
      return "course";
    case command::amplitude:
      return "amplitude";
    case command::triangle:
      break;
  }
  return {};
}

std::string read_part(command c, std::string_view word, line_parts& parts) {
  const std::span<const part_rule> rules = rules_of(c);
  const bool triangle = c == command::triangle;
  // The equals sign, a few bytes in (a loop beats a call of memchr here).
  std::size_t equals = 0;
  while (equals < word.size() && word[equals] != '=') ++equals;
  if (equals == word.size()) equals = std::string_view::npos;
  std::string error;
  if (equals == std::string_view::npos) {
    error = "not PART=VALUE: ";
    text::append_quoted(error, word);
    if (!triangle) append_command_parts(error, c);
    return error;
  }
  const std::string_view name = word.substr(0, equals);
  const std::size_t at = place_of(c, rules, name);
  if (at == rules.size()) {
    error = "unknown part ";
    text::append_quoted(error, name);
    error.append(" in ");
    text::append_quoted(error, word);
    if (triangle) {
      error.append(" (the parts:");
      append_family(error, 0);
      error.push_back(')');
    } else {
      append_command_parts(error, c);
    }
    return error;
  }
  const part_rule& rule = rules[at];
  if (parts.count && rules[parts.order[0]].family != rule.family) {
    return mixing(word, rule.family);
  }
  if (parts.has(at)) {
    error.assign(name).append(" given twice: ");
    text::append_quoted(error, word);
    return error;
  }
  if (!read_value(word, word.substr(equals + 1), rule.kind, parts.values[at], error)) {
    return error;
  }
  parts.given[at] = true;
  parts.order[parts.count++] = static_cast<std::uint8_t>(at);
  return {};
}

std::string read_parts(command c, std::span<const std::string_view> words, line_parts& parts) {
  for (std::string_view word : words) {
    std::string error = read_part(c, word, parts);
    if (!error.empty()) return error;
  }
  return c == command::triangle ? too_few(parts) : missing(c, parts);
}

}  // namespace spheric::command_line
