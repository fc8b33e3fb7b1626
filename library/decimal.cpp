#include "library/decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace spheric::detail {

char* write_shortest(char* first, char* last, double value) {
  return std::to_chars(first, last, value).ptr;
}

bool read_decimal(const char* first, const char* last, double& out) {
  double value = 0;
  const std::from_chars_result r = std::from_chars(first, last, value);
  if (r.ptr != last) return false;
  if (r.ec == std::errc::result_out_of_range) {
    // Too large or too small: which, the decimal exponent of the first
    // significant digit says. The value is 0.d... times ten to the written
    // exponent plus the digits before the point from that digit on, or less
    // the zeros after the point before it; only a nonzero digit makes it so.
    const char* at = first;
    const bool negative = at != last && *at == '-';
    if (negative) ++at;
    long long exponent = 0;
    bool seen_digit = false;
    bool point = false;
    for (; at != last && *at != 'e' && *at != 'E'; ++at) {
      if (*at == '.') {
        point = true;
        continue;
      }
      if (*at != '0') seen_digit = true;
      if (!point && seen_digit) ++exponent;
      if (point && !seen_digit) --exponent;
    }
    if (at != last) {
      ++at;
      bool minus = false;
      if (at != last && (*at == '+' || *at == '-')) minus = *at++ == '-';
      // Held past 1e14, beyond any count of digits a text holds.
      long long written = 0;
      for (; at != last && written < 100'000'000'000'000; ++at)
        written = written * 10 + (*at - '0');
      exponent += minus ? -written : written;
    }
    const bool huge = seen_digit && exponent > 0;
    value = huge ? std::numeric_limits<double>::infinity() : 0.0;
    out = negative ? -value : value;
    return true;
  }
  if (r.ec != std::errc()) return false;
  out = value;
  return true;
}

}  // namespace spheric::detail
