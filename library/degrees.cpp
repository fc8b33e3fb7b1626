// Degrees, minutes and seconds of angle_text.h, read and written.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "library/decimal.h"
#include "library/text_syntax.h"
#include "spheric/angle_text.h"

namespace spheric {
namespace {

// The three kinds of mark, each in its spellings.
enum class mark { none, degrees, minutes, seconds, colon };

// Reads the mark at `at`, if any, and steps over it.
mark read_mark(std::string_view text, std::size_t& at) {
  auto takes = [&](std::string_view spelling) {
    if (text.substr(at, spelling.size()) != spelling) return false;
    at += spelling.size();
    return true;
  };
  if (takes(":")) return mark::colon;
  if (takes("d") || takes("\u00B0")) return mark::degrees;
  if (takes("m") || takes("'") || takes("\u2032")) return mark::minutes;
  if (takes("s") || takes("\"") || takes("\u2033")) return mark::seconds;
  return mark::none;
}

// A field: digits, and for the last field perhaps a point and digits.
struct field {
  std::string_view digits;
  bool has_point = false;
};

std::optional<field> read_field(std::string_view text, std::size_t& at) {
  const std::size_t from = at;
  while (at < text.size() && detail::is_digit(text[at])) ++at;
  if (at == from) return std::nullopt;
  field f;
  if (at < text.size() && text[at] == '.') {
    const std::size_t point = ++at;
    while (at < text.size() && detail::is_digit(text[at])) ++at;
    if (at == point) return std::nullopt;  // "10." has no decimals
    f.has_point = true;
  }
  f.digits = text.substr(from, at - from);
  return f;
}

double value_of(std::string_view digits) {
  double value = 0;
  detail::read_decimal(digits.data(), digits.data() + digits.size(), value);
  return value;
}

std::optional<double> parse_dms(std::string_view text) {
  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++at;

  field fields[3];
  mark marks[3] = {mark::none, mark::none, mark::none};
  int count = 0;
  while (count < 3) {
    std::optional<field> f = read_field(text, at);
    if (!f) return std::nullopt;
    fields[count] = *f;
    marks[count] = read_mark(text, at);
    ++count;
    if (at == text.size() || marks[count - 1] == mark::none) break;
  }
  if (at != text.size()) return std::nullopt;

  // The marks must be the colon form's or the lettered form's, in order.
  const bool colons = marks[0] == mark::colon;
  for (int i = 0; i < count; ++i) {
    const bool last = i == count - 1;
    mark want = colons ? (last ? mark::none : mark::colon) : static_cast<mark>(i + 1);
    if (marks[i] != want) return std::nullopt;
    if (!last && fields[i].has_point) return std::nullopt;
  }
  if (colons && count < 2) return std::nullopt;

  const double d = value_of(fields[0].digits);
  if (!std::isfinite(d)) return std::nullopt;  // more degrees than a double holds
  const double m = count > 1 ? value_of(fields[1].digits) : 0;
  const double s = count > 2 ? value_of(fields[2].digits) : 0;
  if (!(m < 60) || !(s < 60)) return std::nullopt;
  const double value = d + (m + s / 60) / 60;
  return negative ? -value : value;
}

}  // namespace

std::optional<double> parse_degrees(std::string_view text) {
  // A word holds no blanks; the answer syntax would let them in at its ends.
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return std::nullopt;
  if (std::optional<double> plain = parse_number(text)) return plain;
  return parse_dms(text);
}

void append_dms(std::string& out, double degrees) {
  const double magnitude = std::fabs(degrees);
  if (!(magnitude < 1e9)) {
    append_shortest(out, degrees);
    out.append("\u00B0");
    return;
  }
  // Whole millionths of a second, so that a rounding up carries into the
  // seconds, minutes and degrees.
  const long long units = std::llround(magnitude * 3600e6);
  const long long per_degree = 3600'000'000LL;
  const long long whole = units / per_degree;
  const long long rest = units % per_degree;
  const long long minutes = rest / 60'000'000LL;
  const long long micro = rest % 60'000'000LL;
  char text[96];
  std::snprintf(text, sizeof text, "%s%lld\u00B0%lld\u2032%lld.%06lld\u2033",
                degrees < 0 && units != 0 ? "-" : "", whole, minutes, micro / 1'000'000,
                micro % 1'000'000);
  out.append(text);
}

}  // namespace spheric
