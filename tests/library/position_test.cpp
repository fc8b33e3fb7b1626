/*
 * Checks the reading and writing of latitudes, longitudes and positions as text. Tables of named
 * cases run through parse_coordinate, once for accepted forms with their degrees and once for
 * refused ones with their exact messages; parse_position is then checked to split at the comma and
 * pass on the message of the half that failed. Another table sends one number through the three
 * writers, which append to a string. The last test joins both directions by reading back what the
 * latitude writer produced.
 */
#include "spheric/angle_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace spheric {
namespace {

using enum coordinate_kind;

// One accepted text and the signed degrees it stands for, north and east positive.
struct read_case {
  std::string_view name;
  std::string_view text;
  coordinate_kind kind;
  double degrees;
};

// Within a unit or two in the last place: minutes and seconds are divided.
void expect_degrees(const coordinate_value& got, double want, std::string_view name) {
  // ASSERT returns from this helper and not from the calling test, so one refused text does not
  // stop the remaining cases.
  ASSERT_TRUE(got.error.empty()) << name << ": " << got.error;
  // The bound grows with the value: about 2.1e-14 for 52. For 0 it is 1e-300, so a zero has to
  // come back as zero for practical purposes.
  EXPECT_NEAR(got.degrees, want, 4e-16 * std::fabs(want) + 1e-300) << name;
}

TEST(position_test, reads_the_navigators_forms) {
  const read_case cases[] = {
      {"letter after whole degrees", "52N", latitude, 52},
      {"letter before", "N52", latitude, 52},
      {"south is negative", "52S", latitude, -52},
      {"south before", "S52.5", latitude, -52.5},
      {"decimal minutes with an apostrophe", "41\u00B029.0'N", latitude, 41 + 29.0 / 60},
      {"decimal minutes with a prime", "14\u00B032.2\u2032S", latitude, -(14 + 32.2 / 60)},
      {"the colon form", "41:29.0N", latitude, 41 + 29.0 / 60},
      {"the colon form with seconds", "S41:29:30", latitude, -(41 + 29.5 / 60)},
      {"the lettered form", "41d29.5mN", latitude, 41 + 29.5 / 60},
      {"lettered with seconds: s is the seconds mark", "41d29m30sS", latitude, -(41 + 29.5 / 60)},
      {"west is negative", "120W", longitude, -120},
      {"thirty east, not an exponent", "30E", longitude, 30},
      {"east before", "E30", longitude, 30},
      {"a declination like a latitude", "N23\u00B026.2\u2032", latitude, 23 + 26.2 / 60},
      {"the pole", "90N", latitude, 90},
      {"the other pole", "S90", latitude, -90},
      {"the antimeridian east", "180E", longitude, 180},
      {"the antimeridian west", "180W", longitude, -180},
      {"the equator as south is zero", "0S", latitude, 0},
      {"a signed number: north positive", "41.5", latitude, 41.5},
      {"a signed number: south", "-41.5", latitude, -41.5},
      {"a signed number keeps its exponent", "1e1", latitude, 10},
      {"a signed dms value", "-120:30", longitude, -120.5},
      {"just inside the bound", "89.99999999999999", latitude, 89.99999999999999},
  };
  for (const read_case& c : cases) {
    expect_degrees(parse_coordinate(c.text, c.kind), c.degrees, c.name);
  }
  // EXPECT_NEAR cannot tell -0.0 from 0, so the sign bit is looked at directly: negating a
  // southern or western zero must not leave a minus behind.
  EXPECT_FALSE(std::signbit(parse_coordinate("S0", latitude).degrees));
  EXPECT_FALSE(std::signbit(parse_coordinate("0:00W", longitude).degrees));
}

// The error is the whole message, compared for equality, so a change of wording in the parser has
// to be made here too.
struct refusal_case {
  std::string_view name;
  std::string_view text;
  coordinate_kind kind;
  std::string_view error;
};

TEST(position_test, refuses_with_what_is_wrong) {
  // Several rows settle which message wins. "E1E1" is refused for its exponent, not for a second
  // letter. "1e400" is too large for a double and gets the range message, not the one about form.
  // "90:00.1S" shows that the bound applies to degrees and minutes together.
  const refusal_case cases[] = {
      {"a longitude's letter on a latitude", "30E", latitude,
       "a latitude takes N or S, not E or W"},
      {"a latitude's letter on a longitude", "N30", longitude,
       "a longitude takes E or W, not N or S"},
      {"letter and minus after", "-30N", latitude,
       "a latitude takes a letter or a sign, not both (30S or -30)"},
      {"letter and minus before", "N-30", latitude,
       "a latitude takes a letter or a sign, not both (30S or -30)"},
      {"letter and plus", "W+30", longitude,
       "a longitude takes a letter or a sign, not both (30W or -30)"},
      {"two letters", "N30S", latitude, "a latitude takes one letter, N or S"},
      {"two letters together", "30NN", latitude, "a latitude takes one letter, N or S"},
      {"a letter in the middle", "30N30", latitude,
       "is not a latitude (41\u00B029.0\u2032N, N41.5, 41:29.0S, -41.5)"},
      {"an exponent with a letter", "3e1N", latitude, "a latitude with a letter takes no exponent"},
      {"an upper-case exponent with a letter", "E1E1", longitude,
       "a longitude with a letter takes no exponent"},
      {"beyond the pole", "90.5N", latitude, "a latitude lies within 90\u00B0 of the equator"},
      {"beyond the pole, signed", "-91", latitude,
       "a latitude lies within 90\u00B0 of the equator"},
      {"beyond the pole in minutes", "90:00.1S", latitude,
       "a latitude lies within 90\u00B0 of the equator"},
      {"beyond the antimeridian", "180.1W", longitude,
       "a longitude lies within 180\u00B0 of the prime meridian"},
      {"an infinity", "1e400", longitude,
       "a longitude lies within 180\u00B0 of the prime meridian"},
      {"lower case", "30n", latitude,
       "is not a latitude (41\u00B029.0\u2032N, N41.5, 41:29.0S, -41.5)"},
      {"a letter alone", "N", latitude,
       "is not a latitude (41\u00B029.0\u2032N, N41.5, 41:29.0S, -41.5)"},
      {"empty", "", longitude,
       "is not a longitude (120\u00B030.0\u2032W, E120.5, 120:30.0W, -120.5)"},
      {"a blank before the letter", "30 N", latitude,
       "is not a latitude (41\u00B029.0\u2032N, N41.5, 41:29.0S, -41.5)"},
      {"sixty minutes", "41:60.0N", latitude,
       "is not a latitude (41\u00B029.0\u2032N, N41.5, 41:29.0S, -41.5)"},
  };
  for (const refusal_case& c : cases) {
    EXPECT_EQ(parse_coordinate(c.text, c.kind).error, c.error) << c.name;
  }
}

// The text needs exactly one comma; after that each half follows the rules of its own kind.
TEST(position_test, reads_a_position_as_latitude_comma_longitude) {
  const position_value ok = parse_position("41\u00B029.0'N,120\u00B030.0\u2032W");
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  EXPECT_NEAR(ok.latitude, 41 + 29.0 / 60, 1e-14);
  EXPECT_NEAR(ok.longitude, -120.5, 1e-14);
  const position_value plain = parse_position("-33.5,151.25");
  // Both numbers are exact in binary, so they are compared without a tolerance.
  EXPECT_EQ(plain.latitude, -33.5);
  EXPECT_EQ(plain.longitude, 151.25);

  const std::string_view shape =
      "a position is LAT,LON (41\u00B029.0\u2032N,120\u00B030.0\u2032W or 41.5,-120.5)";
  // No comma, or more than one, gives the message about the shape of a position.
  EXPECT_EQ(parse_position("41N").error, shape);
  EXPECT_EQ(parse_position("41N,120W,3").error, shape);
  // Both halves are wrong here, and the latitude's message is the one reported.
  EXPECT_EQ(parse_position("120W,41N").error, "a latitude takes N or S, not E or W");
  EXPECT_EQ(parse_position("41N,41N").error, "a longitude takes E or W, not N or S");
  // An empty half still counts as a half: it is refused as a longitude, not as a misshapen
  // position.
  EXPECT_EQ(parse_position("41N,").error,
            "is not a longitude (120\u00B030.0\u2032W, E120.5, 120:30.0W, -120.5)");
}

// One number and its text from each of the three writers; the angle shows a minus sign where the
// others show a letter.
struct write_case {
  std::string_view name;
  double degrees;
  std::string_view latitude;
  std::string_view longitude;
  std::string_view angle;
};

TEST(position_test, writes_degrees_and_decimal_minutes) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  // Rounding comes before the sign and the carry: -1e-4 degrees is 0.006 minutes, rounds to zero
  // and is written N and E without a minus, and 59.96 minutes become one more degree. The writers
  // do not check the range, so 180 is written as a latitude as well. Very large and infinite
  // values are written without minutes.
  const write_case cases[] = {
      {"whole degrees", 52, "52\u00B000.0\u2032N", "52\u00B000.0\u2032E", "52\u00B000.0\u2032"},
      {"negative", -41.5, "41\u00B030.0\u2032S", "41\u00B030.0\u2032W", "-41\u00B030.0\u2032"},
      {"minutes take two digits", 14 + 5.3 / 60, "14\u00B005.3\u2032N", "14\u00B005.3\u2032E",
       "14\u00B005.3\u2032"},
      {"59.96 minutes carry into the degrees", 41 + 59.96 / 60, "42\u00B000.0\u2032N",
       "42\u00B000.0\u2032E", "42\u00B000.0\u2032"},
      {"59.94 minutes stay", 41 + 59.94 / 60, "41\u00B059.9\u2032N", "41\u00B059.9\u2032E",
       "41\u00B059.9\u2032"},
      {"zero", 0, "0\u00B000.0\u2032N", "0\u00B000.0\u2032E", "0\u00B000.0\u2032"},
      {"negative zero", -0.0, "0\u00B000.0\u2032N", "0\u00B000.0\u2032E", "0\u00B000.0\u2032"},
      {"rounds to zero from the south", -1e-4, "0\u00B000.0\u2032N", "0\u00B000.0\u2032E",
       "0\u00B000.0\u2032"},
      {"a tenth from the south", -0.05 / 60, "0\u00B000.1\u2032S", "0\u00B000.1\u2032W",
       "-0\u00B000.1\u2032"},
      {"the antimeridian", 180, "180\u00B000.0\u2032N", "180\u00B000.0\u2032E",
       "180\u00B000.0\u2032"},
      {"near the antimeridian", -179.9999, "180\u00B000.0\u2032S", "180\u00B000.0\u2032W",
       "-180\u00B000.0\u2032"},
      {"a true azimuth", 359.99, "359\u00B059.4\u2032N", "359\u00B059.4\u2032E",
       "359\u00B059.4\u2032"},
      {"a large angle", 4e9, "4e+09\u00B0", "4e+09\u00B0", "4e+09\u00B0"},
      {"an infinity", -inf, "-inf\u00B0", "-inf\u00B0", "-inf\u00B0"},
  };
  for (const write_case& c : cases) {
    // Fresh strings for each case, since the writers append. The two local names hide the
    // enumerators latitude and longitude inside this loop.
    std::string latitude, longitude, angle;
    append_dm_latitude(latitude, c.degrees);
    append_dm_longitude(longitude, c.degrees);
    append_dm_angle(angle, c.degrees);
    EXPECT_EQ(latitude, c.latitude) << c.name;
    EXPECT_EQ(longitude, c.longitude) << c.name;
    EXPECT_EQ(angle, c.angle) << c.name;
  }
}

// Every tenth of a minute written reads back as itself, and no text ever
// shows sixty minutes.
TEST(position_test, what_is_written_reads_back_to_a_tenth_of_a_minute) {
  // Tenths of a minute from -90 degrees (-54000 / 600) upwards; the step of 7 shares no factor
  // with 600, so the minutes run through their different values.
  for (long long tenths = -54000; tenths <= 54000; tenths += 7) {
    // Moves the value off the exact tenth so that the writer has to round: 5 tenths become 0.5499
    // minutes, written 00.5. For negative tenths the remainder is zero or negative, so the shift
    // there is one to three times 0.0499 minutes southward. At -54000 the value lies just beyond
    // the pole, yet it rounds to 90 degrees, which the reader accepts.
    const double degrees = tenths / 600.0 + 0.0499 / 60 * (tenths % 3 - 1);
    std::string text;
    append_dm_latitude(text, degrees);
    // Sixty whole degrees do not match, because a degree sign follows them and not a point.
    EXPECT_EQ(text.find("60.0"), std::string::npos) << text;
    const coordinate_value back = parse_coordinate(text, latitude);
    ASSERT_TRUE(back.error.empty()) << text << ": " << back.error;
    // Compared with the unrounded value, so the bound is half a tenth of a minute with a little
    // room for floating-point error.
    EXPECT_NEAR(back.degrees, degrees, 0.0501 / 60) << text;
  }
}

}  // namespace
}  // namespace spheric
