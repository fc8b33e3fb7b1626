// What a digit is, for every reader of the library: ASCII 0-9 and nothing
// else, whatever the locale. Private to the library.
#pragma once

namespace spheric::detail {

constexpr bool is_digit(char ch) {
  return ch >= '0' && ch <= '9';
}

}  // namespace spheric::detail
