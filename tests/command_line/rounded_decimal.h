// A decimal text rounded to two decimals as a reader rounds it, for checking
// the command line's digits against the window's report: to nearest, an exact
// half to even (as the report does for an exact binary half).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace spheric::testing {

inline std::string rounded_decimal(const std::string& text) {
  const std::string sign = text[0] == '-' ? "-" : "";
  const std::string digits = text.substr(sign.size());
  const std::size_t point = digits.find('.');
  std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
  fraction.resize(std::max<std::size_t>(fraction.size(), 2), '0');
  std::string kept = digits.substr(0, point) + fraction.substr(0, 2);
  const std::string rest = fraction.substr(2);
  bool up = !rest.empty() && rest[0] > '5';
  if (!rest.empty() && rest[0] == '5') {
    up = rest.find_first_not_of('0', 1) != std::string::npos || (kept.back() - '0') % 2 == 1;
  }
  if (up) {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[i - 1];
    }
  }
  return sign + kept.substr(0, kept.size() - 2) + "." + kept.substr(kept.size() - 2);
}

}  // namespace spheric::testing
