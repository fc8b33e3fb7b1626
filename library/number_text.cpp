// The plain decimal of angle_text.h, read without the locale.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "library/decimal.h"
#include "library/text_syntax.h"
#include "spheric/angle_text.h"

namespace spheric {

std::optional<double> parse_number(std::string_view text) {
  const char* const first = text.data();
  const char* const last = first + text.size();
  const char* at = first;
  // Digits eight at a time while all eight are digits (each byte's high
  // nibble 3, and still 3 with 6 added: exact for all eight together, as a
  // carry out of a byte comes only from a byte that fails), then one by one.
  auto skip_digits = [&] {
    const char* const from = at;
    constexpr std::uint64_t high = 0xF0F0F0F0F0F0F0F0;
    while (last - at >= 8) {
      std::uint64_t eight;
      std::memcpy(&eight, at, 8);
      if (((eight & high) | (((eight + 0x0606060606060606) & high) >> 4)) != 0x3333333333333333) {
        break;
      }
      at += 8;
    }
    while (at != last && detail::is_digit(*at)) ++at;
    return at - from;
  };
  if (at != last && *at == '-') ++at;
  auto digits = skip_digits();
  bool bare_point = false;
  if (at != last && *at == '.') {
    ++at;
    const auto decimals = skip_digits();
    bare_point = decimals == 0;
    digits += decimals;
  }
  if (digits == 0) return std::nullopt;  // ".", "-", "", "+1", "e5"
  const char* const mantissa_end = at;
  bool bare_exponent = false;
  if (at != last && (*at == 'e' || *at == 'E')) {
    ++at;
    if (at != last && (*at == '+' || *at == '-')) ++at;
    bare_exponent = skip_digits() == 0;
  }
  if (at != last) return std::nullopt;  // "1 2", "1e5x", "1..2"

  // The text is now of the decimal reader's syntax, but for a bare point
  // ("2." is 2) and an exponent without digits (e0): the text it reads
  // leaves those out.
  if (!bare_point && !bare_exponent) return detail::read_checked_decimal(first, last);
  std::string plain(first, mantissa_end - (bare_point ? 1 : 0));
  if (!bare_exponent) plain.append(mantissa_end, last);
  double value = 0;
  if (!detail::read_decimal(plain.data(), plain.data() + plain.size(), value)) return std::nullopt;
  return value;
}

}  // namespace spheric
