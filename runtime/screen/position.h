// A place in the window or on the terminal: a (row, column) pair of 16-bit
// signed integers, counted from 0.
#pragma once

#include <cstdint>

namespace spheric {

struct position {
  std::int16_t row = 0;
  std::int16_t column = 0;
  friend bool operator==(position, position) = default;
};

}  // namespace spheric
