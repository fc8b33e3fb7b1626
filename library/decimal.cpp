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
    // Too large or too small: which, the decimal exponent says.
    const char* at = first;
    const bool negative = at != last && *at == '-';
    long long exponent = 0;
    bool seen_digit = false;
    for (; at != last && *at != 'e' && *at != 'E'; ++at) {
      if (*at == '.') continue;
      if (*at >= '1' && *at <= '9') seen_digit = true;
    }
    if (at != last) {
      ++at;
      bool minus = false;
      if (at != last && (*at == '+' || *at == '-')) minus = *at++ == '-';
      for (; at != last && exponent < 100000; ++at) exponent = exponent * 10 + (*at - '0');
      if (minus) exponent = -exponent;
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
