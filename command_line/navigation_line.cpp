/*
 * Turns the words of a sight, course or amplitude line into a solved answer, or into a usage
 * failure that tells the first fault found. One table drives the reading: a command's row gives
 * its synopsis, its parts and the kind of each value. navigation_result finds the row, read_parts
 * fills one slot per part in the row's order, and the solver is called with those slots by index.
 * Errors travel as strings, and an empty one means success.
 */
#include "command_line/navigation_line.h"

#include <array>
#include <string>

#include "command_line/error_writer.h"
#include "runtime/text/quote.h"
#include "spheric/angle_text.h"

namespace spheric::command_line {
namespace {

enum class value_kind { latitude, hour_angle, altitude, position };

struct part_rule {
  std::string_view name;
  value_kind kind;
  bool optional;
};

struct command_rule {
  std::string_view word;
  std::string_view synopsis;
  std::array<part_rule, 4> parts;
  // How many of the four places are in use. Course and amplitude fill two and leave the others
  // with empty names, so loops stop here and not at the array's end.
  std::size_t count;
};

// The order of a row's parts is the order of the slots that navigation_result reads: sight's ho is
// v[3]. Moving a part here means changing the index there.
constexpr std::array<command_rule, 3> commands{{
    {"sight",
     "usage: spheric [--json | --dm] sight lat=LAT dec=DEC lha=LHA [ho=HO]",
     {{{"lat", value_kind::latitude, false},
       {"dec", value_kind::latitude, false},
       {"lha", value_kind::hour_angle, false},
       {"ho", value_kind::altitude, true}}},
     4},
    {"course",
     "usage: spheric [--json | --dm] [--radius R] course from=LAT,LON to=LAT,LON",
     {{{"from", value_kind::position, false}, {"to", value_kind::position, false}}},
     2},
    {"amplitude",
     "usage: spheric [--json | --dm] amplitude lat=LAT dec=DEC",
     {{{"lat", value_kind::latitude, false}, {"dec", value_kind::latitude, false}}},
     2},
}};

const command_rule* command_named(std::string_view word) {
  for (const command_rule& c : commands) {
    if (c.word == word) return &c;
  }
  return nullptr;
}

// A part's value: one number, or a position's two.
struct part_value {
  bool given = false;
  double first = 0;
  double second = 0;
};

// "the parts of sight: lat dec lha ho"
void append_part_names(std::string& error, const command_rule& c) {
  error.append(" (").append(c.word).append(" takes");
  for (std::size_t i = 0; i < c.count; ++i) error.append(" ").append(c.parts[i].name).append("=");
  error.push_back(')');
}

// The refusal of `word`'s value: the word, then why. A declination is read
// as a latitude is, and refused in its own name.
std::string refusal(std::string_view word, std::string_view why) {
  std::string error;
  text::append_quoted(error, word);
  // A reason that begins with "is " carries on the sentence after the quoted word; another reason
  // is set off by a colon.
  error.append(why.starts_with("is ") ? " " : ": ");
  const std::size_t at = why.find("latitude");
  if (word.starts_with("dec=") && at != std::string_view::npos) {
    error.append(why.substr(0, at)).append("declination").append(why.substr(at + 8));
  } else {
    error.append(why);
  }
  return error;
}

// Reads `value` as `kind`; the refusal of `word` when it cannot.
std::string read_value(std::string_view word, std::string_view value, value_kind kind,
                       part_value& slot) {
  switch (kind) {
    case value_kind::latitude: {
      const coordinate_value v = parse_coordinate(value, coordinate_kind::latitude);
      if (!v.error.empty()) return refusal(word, v.error);
      slot.first = v.degrees;
      break;
    }
    case value_kind::position: {
      const position_value v = parse_position(value);
      if (!v.error.empty()) return refusal(word, v.error);
      slot.first = v.latitude;
      slot.second = v.longitude;
      break;
    }
    case value_kind::hour_angle: {
      const std::optional<double> v = parse_degrees(value);
      if (!v) {
        return refusal(word,
                       "is not an hour angle (degrees westward from the meridian, 0 to 360, "
                       "without a letter: 37.5, 322:15.4)");
      }
      // The negated range also refuses a NaN, for which both comparisons are false. 0 passes, 360
      // does not.
      if (!(*v >= 0 && *v < 360)) return refusal(word, "an hour angle lies in [0, 360)");
      slot.first = *v;
      break;
    }
    case value_kind::altitude: {
      const std::optional<double> v = parse_degrees(value);
      if (!v) return refusal(word, "is not an altitude (42.5, 42:30.0, -0:30)");
      if (!(*v >= -90 && *v <= 90)) return refusal(word, "an altitude lies in [-90, 90]");
      slot.first = *v;
      break;
    }
  }
  // Reached only after a successful read, so a refused value never marks its slot as given.
  slot.given = true;
  return {};
}

// Reads each word into its part's slot; what is wrong, or nothing.
std::string read_parts(const command_rule& c, std::span<const std::string_view> words,
                       std::array<part_value, 4>& values) {
  for (std::string_view word : words) {
    const std::size_t equals = word.find('=');
    std::string error;
    if (equals == std::string_view::npos) {
      error = "not PART=VALUE: ";
      text::append_quoted(error, word);
      append_part_names(error, c);
      return error;
    }
    const std::string_view name = word.substr(0, equals);
    // A word such as "=5" has an empty name; stopping at the count keeps it from matching an
    // unused place of the row.
    std::size_t index = 0;
    while (index < c.count && c.parts[index].name != name) ++index;
    if (index == c.count) {
      error = "unknown part ";
      text::append_quoted(error, name);
      error.append(" in ");
      text::append_quoted(error, word);
      append_part_names(error, c);
      return error;
    }
    // Tested before the value is read, so a repeated part is refused as a repeat even when its
    // value is unreadable.
    if (values[index].given) {
      error.assign(name).append(" given twice: ");
      text::append_quoted(error, word);
      return error;
    }
    error = read_value(word, word.substr(equals + 1), c.parts[index].kind, values[index]);
    if (!error.empty()) return error;
  }
  // Gaps are looked for once the words have all been read, so a faulty word is reported before a
  // missing one. For "sight dec=10" the first gap is lat, and the text is "missing lat=: sight
  // needs lat= dec= lha=".
  for (std::size_t i = 0; i < c.count; ++i) {
    if (!values[i].given && !c.parts[i].optional) {
      std::string error = "missing ";
      error.append(c.parts[i].name).append("=: ").append(c.word).append(" needs");
      for (std::size_t j = 0; j < c.count; ++j) {
        if (!c.parts[j].optional) error.append(" ").append(c.parts[j].name).append("=");
      }
      return error;
    }
  }
  return {};
}

}  // namespace

bool is_command_word(std::string_view word) {
  return command_named(word) != nullptr;
}

std::string_view synopsis_of(std::string_view command) {
  const command_rule* c = command_named(command);
  return c ? c->synopsis : synopsis;
}

line_result navigation_result(std::span<const std::string_view> words,
                              std::optional<long long> line, std::optional<double> radius) {
  // The pointer is not tested, so `words` must not be empty and its first word must satisfy
  // is_command_word.
  const command_rule& c = *command_named(words.front());
  line_result result{line, usage_failure{}, c.word};
  std::array<part_value, 4> v{};
  std::string error = read_parts(c, words.subspan(1), v);
  if (!error.empty()) {
    result.answer = usage_failure{std::move(error)};
  } else if (c.word == "sight") {
    // An absent ho is passed as nullopt, since 0 would be a real altitude.
    result.answer =
        sight_answer{sight(v[0].first, v[1].first, v[2].first,
                           v[3].given ? std::optional<double>(v[3].first) : std::nullopt)};
  } else if (c.word == "course") {
    // The radius is not an input of the solver; it travels in the answer for the writer's
    // distance_r.
    result.answer = course_answer{course(v[0].first, v[0].second, v[1].first, v[1].second), radius};
  } else {
    result.answer = amplitude_answer{amplitude(v[0].first, v[1].first)};
  }
  return result;
}

}  // namespace spheric::command_line
