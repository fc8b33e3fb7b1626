// Angles as the library reads and writes them: an answer's number, or degrees,
// minutes and seconds in their spellings.
#include "spheric/angle_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace spheric {
namespace {

struct accepted_case {
  const char* text;
  double degrees;
};

const accepted_case accepted[] = {
    // Plain numbers, by the answer syntax: a bare point and a bare exponent
    // are allowed (the decimal reader underneath takes neither).
    {"2.", 2},
    {"-2.e1", -20},
    {"2e", 2},
    {"2.5E-", 2.5},
    {".5", 0.5},
    {"-0.25e+2", -25},
    // Degrees and minutes, with colons.
    {"32:34", 32 + 34.0 / 60},
    {"32:30", 32.5},
    {"32:34.5", 32 + 34.5 / 60},
    {"0:30", 0.5},
    {"-0:30", -0.5},  // the minus applies to the whole, even with 0 degrees
    // Degrees, minutes and seconds.
    {"32:34:10.5", 32 + (34 + 10.5 / 60) / 60},
    {"-32:34:10.5", -(32 + (34 + 10.5 / 60) / 60)},
    {"0:0:36", 0.01},
    {"400:0:0", 400},  // degrees have no bound of their own
    {"32:59:59.999", 32 + (59 + 59.999 / 60) / 60},
    // Letters.
    {"32d34m10.5s", 32 + (34 + 10.5 / 60) / 60},
    {"32d34.5m", 32 + 34.5 / 60},
    {"32.5d", 32.5},
    {"-12d", -12},
    // Unicode marks, and the ASCII apostrophe and quote, mixed too.
    {"32\u00B034\u203210.5\u2033", 32 + (34 + 10.5 / 60) / 60},
    {"32\u00B034'10.5\"", 32 + (34 + 10.5 / 60) / 60},
    {"32\u00B034'10.5\u2033", 32 + (34 + 10.5 / 60) / 60},
    {"32\u00B0", 32},
    {"-32\u00B030\u2032", -32.5},
};

TEST(degrees, accepted_forms) {
  for (const accepted_case& c : accepted) {
    SCOPED_TRACE(c.text);
    const std::optional<double> value = parse_degrees(c.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_NEAR(*value, c.degrees, 4e-15 * std::fabs(c.degrees));
  }
}

// Plain numbers are the window's answers: the very same double, so the very
// same radians, bit for bit.
const char* const refused[] = {
    "",                // nothing
    " 30",             // blanks belong between words, not in a value
    "30 ",             //
    "+30",             // a plus sign, as in the window
    "3 0",             //
    "abc",             //
    ":30",             // empty degrees
    "32:",             // empty minutes
    "32::10",          // empty minutes between
    "32:34:",          // empty seconds
    "32:60",           // minutes of 60 or more
    "32:59.99:1",      // a point in any but the last field
    "32.5:10",         //
    "32:30:60",        // seconds of 60 or more
    "32:30:61",        //
    "32:1:2:3",        // four fields
    "32:-5",           // a sign inside
    "-32:-5",          //
    "--32:5",          //
    "32:5e1",          // no exponents in degrees, minutes and seconds
    "32d34",           // every lettered field ends with its mark
    "32d34m10.5",      //
    "32m",             // minutes without degrees
    "32d10s",          // seconds without minutes
    "32s",             //
    "32d d",           //
    "32dm",            // an empty field
    "32d60m",          // minutes of 60
    "32d34m60s",       // seconds of 60
    "32\u00B0\u00B0",  // a mark twice
    "32:34m",          // colons and letters mixed
    "32d34:10",        //
    "10.d",            // a point with no decimals
    "d",               //
    "-",               //
    "32\xC2",          // a cut UTF-8 mark
    "1e5d",            //
    "e5",              // an exponent without a number before it
    ".e5",             //
    "-e5",             //
    "-.E1",            //
    "1/2",             // no slash among the digits
    "30/",             //
};

TEST(degrees, refused_forms) {
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_degrees(text).has_value());
  }
}

// A decimal beyond a double's range is an infinity or a zero of its sign by
// where its first significant digit stands, however it is written: with an
// exponent, or with every digit spelled out (before or after the point). A
// dms whose degrees are such a number is refused.
TEST(degrees, numbers_beyond_a_double) {
  const std::string zeros(400, '0');
  const double inf = std::numeric_limits<double>::infinity();
  struct range_case {
    const char* name;
    std::string text;
    std::optional<double> value;
  };
  const range_case cases[] = {
      {"an exponent too large", "1e400", inf},
      {"an exponent too small", "1e-400", 0.0},
      {"digits too many", "1" + zeros, inf},
      {"digits too many, negative", "-1" + zeros, -inf},
      {"digits with a point", "1" + zeros + ".5", inf},
      {"zeros first", zeros + "1" + zeros, inf},
      {"zeros after the point", "0." + zeros + "1", 0.0},
      {"zeros after the point, negative", "-0." + zeros + "1", -0.0},
      {"digits outweigh a small exponent", "1" + zeros + "e-50", inf},
      {"an exponent outweighs the digits", "1" + zeros + "e-800", 0.0},
      {"zeros after the point outweigh an exponent", "0." + zeros + "1e50", 0.0},
      {"an exponent outweighs the zeros", "0." + zeros + "1e800", inf},
      {"dms degrees too many", "1" + zeros + ":30", std::nullopt},
      {"lettered degrees too many", "1" + zeros + "d30m", std::nullopt},
  };
  for (const range_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> value = parse_degrees(c.text);
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (!value) continue;
    EXPECT_EQ(*value, *c.value);
    EXPECT_EQ(std::signbit(*value), std::signbit(*c.value));
    EXPECT_EQ(parse_number(c.text), value);
  }
}

// What --dms writes, and that it reads back.
struct written_case {
  const char* name;
  double value;
  const char* text;
};

TEST(degrees, written_as_degrees_minutes_seconds) {
  const written_case cases[] = {
      {"whole degrees", 30, "30\u00B00\u20320.000000\u2033"},
      {"minutes and seconds", 32 + (34 + 10.5 / 60) / 60, "32\u00B034\u203210.500000\u2033"},
      {"negative", -0.5, "-0\u00B030\u20320.000000\u2033"},
      {"a rounding up carries into the degrees", 29.9999999999999, "30\u00B00\u20320.000000\u2033"},
      {"a tiny negative rounds to no sign", -1e-15, "0\u00B00\u20320.000000\u2033"},
      {"a tiny negative that rounds to a millionth keeps its sign", -1e-9,
       "-0\u00B00\u20320.000004\u2033"},
      {"just below 60 seconds carries into the minutes", 10 + 59.9999999 / 3600,
       "10\u00B01\u20320.000000\u2033"},
      {"below 1e9 degrees, still in seconds", 999999999.5, "999999999\u00B030\u20320.000000\u2033"},
      {"too large for seconds", 1e12, "1e+12\u00B0"},
      {"from 1e9 degrees alone", 1e9, "1e+09\u00B0"},
  };
  for (const written_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    append_dms(out, c.value);
    EXPECT_EQ(out, c.text);
    // Read back, it is the value to the millionth of a second.
    if (std::isfinite(c.value) && std::fabs(c.value) < 1e9) {
      const std::optional<double> back = parse_degrees(out);
      ASSERT_TRUE(back.has_value()) << out;
      EXPECT_NEAR(*back, c.value, 0.5e-6 / 3600 + 1e-12 * std::fabs(c.value));
    }
  }
}

// The shortest decimal that reads back as the same double, appended to what
// the string holds; zero without a sign, whichever its sign.
TEST(degrees, written_as_the_shortest_decimal) {
  const double inf = std::numeric_limits<double>::infinity();
  const written_case cases[] = {
      {"whole degrees", 30, "30"},
      {"all seventeen digits", 52.23875609296497, "52.23875609296497"},
      {"negative", -12.5, "-12.5"},
      {"zero", 0.0, "0"},
      {"negative zero", -0.0, "0"},
      {"a small value", 1e-5, "1e-05"},
      {"the longest form: sign, 17 digits, a three-digit exponent", -2.2250738585072014e-308,
       "-2.2250738585072014e-308"},
      {"the smallest double", 5e-324, "5e-324"},
      {"infinity", inf, "inf"},
      {"negative infinity", -inf, "-inf"},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const written_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "x = ";
    append_shortest(out, c.value);
    EXPECT_EQ(out, std::string("x = ") + c.text);
    EXPECT_EQ(shortest_text(c.value), c.text);
    if (std::isfinite(c.value)) {
      const std::optional<double> back = parse_degrees(c.text);
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(c.value + 0.0));
    }
  }
  // The texts of dms_text are append_dms's.
  for (const double x : {30.0, -0.5, 1e12, -1e-9}) {
    std::string out;
    append_dms(out, x);
    EXPECT_EQ(dms_text(x), out) << x;
  }
}

}  // namespace
}  // namespace spheric
