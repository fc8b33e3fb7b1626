// Arbitrary answer lines for the number syntax. The syntax is read a second
// time here by a state table, independently of the module; parse_real must
// accept exactly the same lines and give the value strtod gives the number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/numbers/number_syntax.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

enum byte_class { blank, minus, plus, digit, point, exponent, other, class_count };

byte_class classify(char c) {
  if (c == ' ') return blank;
  if (c == '-') return minus;
  if (c == '+') return plus;
  if (c >= '0' && c <= '9') return digit;
  if (c == '.') return point;
  if (c == 'e' || c == 'E') return exponent;
  return other;
}

// States: 0 leading blanks, 1 sign, 2 digits, 3 digits and point, 4 point
// alone, 5 fraction, 6 exponent mark, 7 exponent sign, 8 exponent digits,
// 9 trailing blanks; -1 refused.
constexpr int refused = -1;
constexpr int next_state[10][class_count] = {
    //  blank minus plus digit point  E  other
    {0, 1, -1, 2, 4, -1, -1},     // 0
    {-1, -1, -1, 2, 4, -1, -1},   // 1
    {9, -1, -1, 2, 3, 6, -1},     // 2
    {9, -1, -1, 5, -1, 6, -1},    // 3
    {-1, -1, -1, 5, -1, -1, -1},  // 4
    {9, -1, -1, 5, -1, 6, -1},    // 5
    {9, 7, 7, 8, -1, -1, -1},     // 6
    {9, -1, -1, 8, -1, -1, -1},   // 7
    {9, -1, -1, 8, -1, -1, -1},   // 8
    {9, -1, -1, -1, -1, -1, -1},  // 9
};
constexpr bool accepting[10] = {false, false, true, true, false, true, true, true, true, true};

bool table_accepts(std::string_view line) {
  int state = 0;
  for (char c : line) {
    state = next_state[state][classify(c)];
    if (state == refused) return false;
  }
  return accepting[state];
}

// The number without its blanks, an exponent without digits dropped ("2e+"
// means 2), in the form strtod reads.
std::string strtod_text(std::string_view line) {
  std::size_t first = line.find_first_not_of(' ');
  std::size_t last = line.find_last_not_of(' ');
  std::string text(line.substr(first, last - first + 1));
  if (!text.empty() && (text.back() == '+' || text.back() == '-')) text.pop_back();
  if (!text.empty() && (text.back() == 'e' || text.back() == 'E')) text.pop_back();
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  const bool syntax = spheric::is_real_syntax(line);
  CHECK(syntax == table_accepts(line));
  const auto value = spheric::parse_real(line);
  CHECK(value.has_value() == syntax);
  if (!value) return 0;
  const std::string text = strtod_text(line);
  const double expected = std::strtod(text.c_str(), nullptr);
  if (std::isfinite(*value) || std::isfinite(expected)) CHECK(*value == expected);
  return 0;
}
