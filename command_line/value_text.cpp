#include "command_line/value_text.h"

#include <cmath>
#include <cstring>

#include "library/decimal.h"
#include "spheric/angle_text.h"

namespace spheric::command_line {
namespace {

// The text stands exactly halfway at the second decimal: its third decimal
// is a 5 and nothing but zeros follow.
bool is_false_tie(const char* text, std::size_t length) {
  const char* point = static_cast<const char*>(std::memchr(text, '.', length));
  if (!point) return false;
  const std::size_t decimals = length - static_cast<std::size_t>(point + 1 - text);
  if (decimals < 3 || point[3] != '5') return false;
  for (std::size_t i = 4; i <= decimals; ++i) {
    if (point[i] != '0') return false;
  }
  return true;
}

// Decimals enough for the double's exact expansion: its fractional bits.
int exact_precision(double x) {
  const int bits = 52 - std::ilogb(x);
  return bits < 2 ? 2 : (bits > 1074 ? 1074 : bits);
}

// The library's fixed writers (library/decimal.h) are std::to_chars's texts
// in every build, emscripten's too, where <charconv> converts no double.
void append_fixed(std::string& out, double degrees, int precision) {
  char text[1500];
  const char* end = detail::write_fixed(text, text + sizeof text, degrees, precision);
  out.append(text, static_cast<std::size_t>(end - text));
}

}  // namespace

void append_exact(std::string& out, double degrees) {
  if (degrees == 0) degrees = 0.0;  // no sign for negative zero
  if (!std::isfinite(degrees)) return append_shortest(out, degrees);
  // From 2^40 on a unit in the last place is a 4096th or more, and the
  // shortest decimal can stand on the far side of a halfway point from the
  // double: the exact expansion, a dozen decimals at most, is written there.
  if (std::fabs(degrees) >= 0x1p40) {
    append_fixed(out, degrees, exact_precision(degrees));
    // Zeros past the expansion's end, down to two decimals, say nothing.
    const std::size_t point = out.rfind('.');
    while (out.size() > point + 3 && out.back() == '0') out.pop_back();
    return;
  }

  // Below 2^40 the shortest decimal and the double round alike to two
  // decimals, except when the decimal is itself halfway.
  char text[400];
  const char* end = detail::write_fixed_shortest(text, text + sizeof text, degrees);
  std::size_t length = static_cast<std::size_t>(end - text);
  if (is_false_tie(text, length)) {
    // The double lies on one side of the halfway decimal (unless it is that
    // decimal exactly, as 26.125 is: then the text stands, and like the
    // report it rounds to even): the first precision free of the tie shows
    // which side.
    const int full = exact_precision(degrees);
    for (int precision = 4; precision <= full; ++precision) {
      std::string more;
      append_fixed(more, degrees, precision);
      if (!is_false_tie(more.data(), more.size())) {
        out.append(more);
        return;
      }
    }
  }
  out.append(text, length);
  const char* point = static_cast<const char*>(std::memchr(text, '.', length));
  const std::size_t decimals = point ? length - static_cast<std::size_t>(point + 1 - text) : 0;
  if (!point) out.push_back('.');
  if (decimals < 2) out.append(2 - decimals, '0');
}

}  // namespace spheric::command_line
