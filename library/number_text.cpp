// The plain decimal of angle_text.h, read without the locale.
#include <optional>
#include <string>
#include <string_view>

#include "library/decimal.h"
#include "library/text_syntax.h"
#include "spheric/angle_text.h"

namespace spheric {

std::optional<double> parse_number(std::string_view text) {
  std::size_t at = 0;
  auto skip_digits = [&] {
    const std::size_t from = at;
    while (at < text.size() && detail::is_digit(text[at])) ++at;
    return at - from;
  };
  if (at < text.size() && text[at] == '-') ++at;
  std::size_t digits = skip_digits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    digits += skip_digits();
  }
  if (digits == 0) return std::nullopt;  // ".", "-", "", "+1", "e5"
  bool bare_exponent = false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    bare_exponent = skip_digits() == 0;
  }
  if (at != text.size()) return std::nullopt;  // "1 2", "1e5x", "1..2"

  // The decimal reader takes digits after a point and digits in an
  // exponent: "2." is 2 and an exponent without digits is e0, so the text
  // it reads leaves out the bare point and the bare exponent.
  std::size_t mantissa_end = text.find_first_of("eE");
  if (mantissa_end == std::string_view::npos) mantissa_end = text.size();
  const bool bare_point = text[mantissa_end - 1] == '.';
  double value = 0;
  if (!bare_point && !bare_exponent) {
    if (!detail::read_decimal(text.data(), text.data() + text.size(), value)) return std::nullopt;
    return value;
  }
  std::string plain(text.substr(0, mantissa_end - (bare_point ? 1 : 0)));
  if (!bare_exponent) plain.append(text.substr(mantissa_end));
  if (!detail::read_decimal(plain.data(), plain.data() + plain.size(), value)) return std::nullopt;
  return value;
}

}  // namespace spheric
