// Inputs for the decimal layer's comparisons with the standard library,
// shared by the GoogleTest suite and the generator of the texts the check
// under node compares with (decimal_golden.cpp): values that the writers
// find hard and decimal texts that the reader finds hard.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace decimal_samples {

inline double from_bits(std::uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

inline std::uint64_t bits_of(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Values that the writers find hard, besides random bit patterns: every
// binary exponent with the smallest, largest and a few other mantissas;
// powers of ten and their neighbours; whole numbers about 2^53 and 2^64;
// short decimals at every scale; the specials.
inline std::vector<double> structured_values() {
  std::vector<double> values;
  std::mt19937_64 rng(7);
  const std::uint64_t mantissa_mask = (std::uint64_t{1} << 52) - 1;
  for (std::uint64_t biased = 0; biased < 2047; ++biased) {
    for (std::uint64_t m : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, mantissa_mask,
                            mantissa_mask - 1, rng() & mantissa_mask, rng() & mantissa_mask}) {
      values.push_back(from_bits(biased << 52 | m));
    }
  }
  for (int e = -324; e <= 308; ++e) {
    const std::string text = "1e" + std::to_string(e);
    double v = std::strtod(text.c_str(), nullptr);
    double up = v, down = v;
    for (int i = 0; i < 3; ++i) {
      values.push_back(up);
      values.push_back(down);
      up = std::nextafter(up, HUGE_VAL);
      down = std::nextafter(down, 0.0);
    }
  }
  for (double base : {0x1p53, 0x1p64, 1e15, 1e16, 1e17, 1e21, 1e22, 1e23}) {
    for (int i = -20; i <= 20; ++i) values.push_back(base + i * std::max(1.0, base * 0x1p-52));
  }
  for (int i = 0; i < 20000; ++i) {
    const std::string text =
        std::to_string(rng() % 100000) + "e" + std::to_string(static_cast<int>(rng() % 640) - 330);
    values.push_back(std::strtod(text.c_str(), nullptr));
  }
  values.push_back(std::numeric_limits<double>::infinity());
  values.push_back(-std::numeric_limits<double>::infinity());
  values.push_back(std::numeric_limits<double>::quiet_NaN());
  values.push_back(-std::numeric_limits<double>::quiet_NaN());
  values.push_back(from_bits(0x7FF0000000000001));  // a signalling NaN
  const std::size_t n = values.size();
  for (std::size_t i = 0; i < n; ++i) values.push_back(-values[i]);
  return values;
}

// A double of random bits whose binary exponent lies in [-range, range]:
// the numbers people write, where fixed and scientific compete.
inline double moderate(std::mt19937_64& rng, int range) {
  const std::uint64_t biased = 1023 + static_cast<std::uint64_t>(rng() % (2 * range + 1)) - range;
  return from_bits((rng() & (std::uint64_t{1} << 63)) | biased << 52 |
                   (rng() & ((std::uint64_t{1} << 52) - 1)));
}

// m / 2^j with j decimals, the last a 5: rounding to j - 1 decimals is an
// exact tie.
inline double tie(std::mt19937_64& rng, int& decimals) {
  const int j = 1 + static_cast<int>(rng() % 60);
  const std::uint64_t m = (rng() % (std::uint64_t{1} << 52)) | 1;
  decimals = j - 1;
  return std::ldexp(static_cast<double>(m), -j);
}

inline std::string random_digits(std::mt19937_64& rng, std::size_t count) {
  std::string s(count, '0');
  for (char& c : s) c = static_cast<char>('0' + rng() % 10);
  return s;
}

// Digits with a point somewhere and an exponent that puts the value
// anywhere from below the subnormals to past the largest double.
inline std::string random_decimal(std::mt19937_64& rng, std::size_t digits) {
  std::string s = rng() % 2 ? "-" : "";
  std::string d = random_digits(rng, digits);
  if (rng() % 4 == 0) d.insert(0, std::string(rng() % 30, '0'));
  const std::size_t point = rng() % (d.size() + 1);
  if (point == d.size()) {
    s += d;
  } else {
    s += d.substr(0, point) + "." + d.substr(point);
  }
  const int exponent = static_cast<int>(rng() % 700) - 360 - static_cast<int>(point);
  s += rng() % 2 ? 'e' : 'E';
  s += std::to_string(exponent);
  return s;
}

#if defined(__cpp_lib_to_chars)  // floating-point to_chars, for a long double
// The exact decimal of the point halfway above v (not negative) and texts
// a hair above and below it: the hardest to round; none for an infinity or
// a NaN. Needs a long double of 64 bits of mantissa, which holds every such
// point exactly.
inline std::vector<std::string> halfway_texts(double v, std::mt19937_64& rng) {
  if (!std::isfinite(v)) return {};
  const long double next = v == std::numeric_limits<double>::max()
                               ? 0x1p1024L
                               : static_cast<long double>(std::nextafter(v, HUGE_VAL));
  const long double mid = v + (next - v) / 2;
  char text[2000];
  char* end = std::to_chars(text, text + sizeof text, mid, std::chars_format::scientific, 800).ptr;
  const std::string exact(text, end);  // d.ddd...e±x, zeros up to 800 decimals
  const std::size_t e = exact.find('e');
  std::string mantissa = exact.substr(0, e);
  const std::string exponent = exact.substr(e);
  while (mantissa.back() == '0') mantissa.pop_back();
  if (mantissa.back() == '.') mantissa.pop_back();
  std::vector<std::string> texts;
  texts.push_back(mantissa + exponent);
  texts.push_back(mantissa + "0000000000000000000001" + exponent);  // above
  if (mantissa.size() > 19) {
    const std::size_t cut = 18 + rng() % (mantissa.size() - 19);
    texts.push_back(mantissa.substr(0, cut) + exponent);  // below: a nonzero tail removed
  }
  texts.push_back(mantissa.substr(0, mantissa.size() - 1) + static_cast<char>(mantissa.back() - 1) +
                  "9999999" + exponent);  // below
  return texts;
}
#endif

}  // namespace decimal_samples
