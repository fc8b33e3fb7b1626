#include "command_line/arguments.h"

#include <optional>

#include "runtime/text/quote.h"
#include "spheric/angle_text.h"

namespace spheric::command_line {
namespace {

// The largest radius: a distance of up to 180 degrees, pi times the radius,
// stays a finite double.
constexpr double max_radius = 1e300;

// The value of --radius: a positive number up to max_radius, or nothing.
std::optional<double> read_radius(std::string_view text) {
  const std::optional<double> value = parse_degrees(text);
  if (!value || !(*value > 0 && *value <= max_radius)) return std::nullopt;
  return value;
}

// Reads the radius of "--radius R" or "--radius=R" at arguments[i], moving i
// past its value; false, with what is wrong in result.error, when it cannot.
bool take_radius(std::span<const std::string_view> arguments, std::size_t& i, invocation& result) {
  const std::string_view word = arguments[i];
  const bool joined = word != "--radius";
  if (!joined && i + 1 == arguments.size()) {
    result.error = "\"--radius\" needs a value: --radius R, a positive number";
    return false;
  }
  const std::string_view value = joined ? word.substr(9) : arguments[++i];
  result.options.radius = read_radius(value);
  if (result.options.radius) return true;
  result.error = "the radius ";
  text::append_quoted(result.error, value);
  result.error.append(" is not a positive number up to 1e300");
  return false;
}

// What is wrong with the output forms asked for together, or nothing.
std::optional<std::string_view> form_conflict(const options& o) {
  if (o.json && o.dms)
    return "\"--json\" and \"--dms\" exclude each other: JSON numbers are degrees";
  if (o.dm && o.json) return "\"--json\" and \"--dm\" exclude each other: JSON numbers are degrees";
  if (o.dm && o.dms)
    return "\"--dms\" and \"--dm\" exclude each other: one form of angles at a time";
  return std::nullopt;
}

}  // namespace

invocation parse_arguments(std::span<const std::string_view> arguments) {
  invocation result;
  const auto refuse = [&result] {
    result.what = action::usage_error;
    return result;
  };
  bool options_end = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view word = arguments[i];
    if (options_end || word.empty() || word.front() != '-') {
      result.words.push_back(word);
    } else if (word == "--") {
      options_end = true;
    } else if (word == "--json") {
      result.options.json = true;
    } else if (word == "--dms") {
      result.options.dms = true;
    } else if (word == "--dm") {
      result.options.dm = true;
    } else if (word == "--work") {
      result.options.work = true;
    } else if (word == "--radius" || word.starts_with("--radius=")) {
      if (!take_radius(arguments, i, result)) return refuse();
    } else if (word == "--help" || word == "--version") {
      result.what = word == "--help" ? action::help : action::version;
      return result;
    } else {
      result.error = "unknown option ";
      text::append_quoted(result.error, word);
      return refuse();
    }
  }
  if (const std::optional<std::string_view> conflict = form_conflict(result.options)) {
    result.error = *conflict;
    return refuse();
  }
  result.what = result.words.empty() ? action::read_input : action::solve;
  return result;
}

}  // namespace spheric::command_line
