// How the command line writes degrees: exact to the last digit, and rounding
// to what the window's report shows.
#include "command_line/value_text.h"
#include "spheric/angle_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "runtime/numbers/real_format.h"
#include "tests/command_line/rounded_decimal.h"

namespace spheric::command_line {
namespace {

std::string exact(double x) {
  std::string out;
  append_exact(out, x);
  return out;
}

// The report's value field without its padding: "%5.2" trimmed.
std::string report(double x) {
  std::string out;
  format_real(out, "%.2", x);
  return out;
}

struct exact_case {
  const char* name;
  double value;
  const char* text;
};

TEST(value_text, exact_texts) {
  const exact_case cases[] = {
      {"whole number gets two decimals", 30, "30.00"},
      {"zero", 0, "0.00"},
      {"negative zero shows no sign", -0.0, "0.00"},
      {"one decimal gets a second", 45.5, "45.50"},
      {"shortest digits that read back", 26.565051176942248, "26.565051176942248"},
      {"a tiny negative keeps its sign", -0.001, "-0.001"},
      // The double nearest 26.565 lies above it: the shortest text 26.565
      // stands halfway (and a reader might round it down), so more digits
      // follow that show it rounds up, as the report does.
      {"halfway text of a double above it", 26.565, "26.565000000000001"},
      {"halfway text of a double below it", 1.005, "1.0049999999999999"},
      // 0.125 is exact: the text stands, and rounds to even like the report.
      {"an exact binary half", 0.125, "0.125"},
      {"from 2^40 the exact expansion", 1099511627776.125, "1099511627776.125"},
      {"from 2^40 down to the last bit", 0x1p40 + 0x1p-12, "1099511627776.000244140625"},
      // The shortest text, -70368759693855.1, would round to .10.
      {"a large negative by its expansion too", -70368759693855.09375, "-70368759693855.09375"},
      {"huge values in full", 1e20, "100000000000000000000.00"},
  };
  for (const exact_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(exact(c.value), c.text);
  }
}

// Every text reads back as its double, and rounds to two decimals as the
// report does: table values, values near the halfway points, random values
// over many magnitudes.
TEST(value_text, reads_back_and_rounds_like_the_report) {
  std::vector<double> values = {0.005,
                                0.015,
                                1.005,
                                2.675,
                                26.565,
                                359.99999999985,
                                360,
                                -30,
                                -0.005,
                                1e-300,
                                123456.785,
                                0x1p40 + 0.125,
                                0x1p45 + 0.125,
                                0x1p52 + 0.5,
                                9007199254740993.0,
                                1e17,
                                1e300};
  std::mt19937_64 random(9);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 20000; ++i) {
    // Halfway points of two decimals, nudged by a few units in the last place.
    const double tie = (std::floor(unit(random) * 72000) + 0.5) / 100 - 360;
    double x = tie;
    for (int k = static_cast<int>(random() % 7); k > 0; --k) x = std::nextafter(x, 1e9);
    values.push_back(x);
    values.push_back(std::nextafter(tie, -1e9));
    values.push_back(std::ldexp(unit(random), static_cast<int>(random() % 120) - 60));
  }
  for (double x : values) {
    const std::string text = exact(x);
    SCOPED_TRACE(text);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), x);
    EXPECT_EQ(testing::rounded_decimal(text), report(x));
  }
}

TEST(value_text, shortest) {
  const exact_case cases[] = {
      {"whole", 30, "30"},
      {"negative zero", -0.0, "0"},
      {"digits that read back", 52.23875609296497, "52.23875609296497"},
      {"small", 1e-5, "1e-05"},
  };
  for (const exact_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    append_shortest(out, c.value);
    EXPECT_EQ(out, c.text);
  }
}

}  // namespace
}  // namespace spheric::command_line
