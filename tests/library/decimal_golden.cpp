// Prints what the standard library makes of a fixed set of conversions, one
// a line, for the decimal layer's check under node (decimal_wasm_check.cpp),
// where no <charconv> converts floating point:
//
//   S <bits> 0 <text>           std::to_chars shortest
//   F <bits> 0 <text>           std::to_chars fixed
//   P <bits> <precision> <text> std::to_chars fixed with a precision
//   G <bits> <precision> <text> std::to_chars general with a precision
//   R <bits> 0 <text>           strtod of <text> is the double of <bits>
//
// <bits> is the double's 64 bits in hexadecimal. Built natively by
// tools/wasm_check; the same inputs on every run.
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/library/decimal_samples.h"

namespace {

using namespace decimal_samples;

char text[4096];

void line(char kind, double v, int precision, const char* first, const char* last) {
  std::printf("%c %016" PRIx64 " %d %.*s\n", kind, bits_of(v), precision,
              static_cast<int>(last - first), first);
}

void shortest(double v) {
  line('S', v, 0, text, std::to_chars(text, text + sizeof text, v).ptr);
}

void fixed_shortest(double v) {
  line('F', v, 0, text, std::to_chars(text, text + sizeof text, v, std::chars_format::fixed).ptr);
}

void fixed(double v, int precision) {
  line('P', v, precision, text,
       std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, precision).ptr);
}

void general(double v, int precision) {
  line('G', v, precision, text,
       std::to_chars(text, text + sizeof text, v, std::chars_format::general, precision).ptr);
}

void read(const std::string& s) {
  line('R', std::strtod(s.c_str(), nullptr), 0, s.data(), s.data() + s.size());
}

}  // namespace

int main() {
  std::mt19937_64 rng(2024);
  const std::vector<double> structured = structured_values();
  for (double v : structured) shortest(v);
  for (int i = 0; i < 40000; ++i) shortest(from_bits(rng()));
  for (int i = 0; i < 40000; ++i) shortest(moderate(rng, 80));

  for (int i = 0; i < 5000; ++i) fixed_shortest(from_bits(rng()));
  for (int i = 0; i < 20000; ++i) fixed_shortest(moderate(rng, 80));

  for (int i = 0; i < 5000; ++i) fixed(from_bits(rng()), static_cast<int>(rng() % 20));
  for (int i = 0; i < 30000; ++i) fixed(moderate(rng, 70), static_cast<int>(rng() % 40));
  for (int i = 0; i < 10000; ++i) {
    int decimals;
    const double v = tie(rng, decimals);
    fixed(v, decimals);
  }
  for (int i = 0; i < 300; ++i) fixed(from_bits(rng()), static_cast<int>(rng() % 1100));

  for (int i = 0; i < 10000; ++i) general(from_bits(rng()), static_cast<int>(rng() % 25));
  for (int i = 0; i < 30000; ++i) general(moderate(rng, 60), static_cast<int>(rng() % 26) - 1);
  for (int i = 0; i < 300; ++i) general(from_bits(rng()), static_cast<int>(rng() % 900));

  for (int i = 0; i < 30000; ++i) {
    const double v = i % 2 ? from_bits(rng()) : moderate(rng, 70);
    if (!std::isfinite(v)) continue;
    read(std::string(text, std::to_chars(text, text + sizeof text, v).ptr));
  }
  for (int i = 0; i < 30000; ++i) read(random_decimal(rng, 1 + rng() % 40));
  for (int i = 0; i < 300; ++i) read(random_decimal(rng, 40 + rng() % 1500));
  if (std::numeric_limits<long double>::digits >= 64) {
    for (int i = 0; i < 3000; ++i) {
      const double v = std::fabs(i % 2 ? from_bits(rng()) : moderate(rng, 70));
      for (const std::string& s : halfway_texts(v, rng)) read(s);
    }
  }
  return 0;
}
