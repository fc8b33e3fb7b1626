// A host program's locale changes nothing the library reads or writes: under
// a locale whose decimal point is a comma (de_DE.UTF-8), angles read and
// written and the reasons' texts are those of the "C" locale. Without such a
// locale on the system, the one the build generates (SPHERIC_TEST_LOCALES,
// found through LOCPATH); skipped when there is neither.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "spheric/angle_text.h"
#include "spheric/navigation.h"
#include "spheric/triangle.h"

namespace {

using namespace spheric;

// What the library makes of a few texts and values, as texts.
std::vector<std::string> answers() {
  std::vector<std::string> out;
  auto number = [&out](std::optional<double> x) {
    out.push_back(x ? shortest_text(*x) : std::string("none"));
  };
  number(parse_number("1.5"));
  number(parse_number("-2.25e-3"));
  number(parse_degrees("32:34:10.5"));
  number(parse_degrees("32°34′10.5″"));
  const coordinate_value lat = parse_coordinate("41°29.5′N", coordinate_kind::latitude);
  out.push_back(shortest_text(lat.degrees) + std::string(lat.error));
  const position_value pos = parse_position("52.5,-1.25");
  out.push_back(shortest_text(pos.latitude) + " " + shortest_text(pos.longitude));
  out.push_back(shortest_text(52.23875609296497));
  out.push_back(dms_text(-32.569583333));
  std::string dm;
  append_dm_latitude(dm, 41.4925);
  append_dm_longitude(dm, -120.25);
  append_dm_angle(dm, 3.125);
  out.push_back(dm);
  // Reasons whose numbers have decimals.
  const given_element too_long[] = {{element::a, 100.5}, {element::b, 30.25}, {element::c, 40}};
  out.push_back(reason_text(solve_general(too_long).reason));
  const triangle_set sine =
      solve_right({circular_part::side_a, 30.5}, {circular_part::angle_ac, 70.25});
  out.push_back(reason_text(sine.reason));
  out.push_back(std::string(navigation_reason_text(sight(95, 0, 0).reason)));
  return out;
}

bool comma_locale_in_effect() {
  return std::localeconv()->decimal_point == std::string(",");
}

// Sets a locale whose decimal point is a comma, if there is one.
bool set_comma_locale() {
  const char* const names[] = {"de_DE.UTF-8", "de_DE.utf8",  "fr_FR.UTF-8", "nl_NL.UTF-8",
                               "es_ES.UTF-8", "it_IT.UTF-8", "ru_RU.UTF-8"};
  for (const char* name : names) {
    if (std::setlocale(LC_ALL, name) && comma_locale_in_effect()) return true;
  }
#ifdef SPHERIC_TEST_LOCALES
  setenv("LOCPATH", SPHERIC_TEST_LOCALES, 1);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") && comma_locale_in_effect()) return true;
#endif
  std::setlocale(LC_ALL, "C");
  return false;
}

TEST(locale, a_comma_for_the_point_changes_nothing_read_or_written) {
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  const std::vector<std::string> in_c = answers();
  if (!set_comma_locale()) GTEST_SKIP() << "no locale with a comma for the decimal point";
  // The locale is in effect: printf writes its comma.
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 1.5);
  EXPECT_STREQ(printed, "1,5");
  const std::vector<std::string> in_comma = answers();
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(in_comma, in_c);
  // And what the "C" answers are: a point in each number.
  EXPECT_EQ(in_c[0], "1.5");
  EXPECT_EQ(in_c[9], "side a = 100.5 is at least the sum of the others, b + c = 70.25");
}

}  // namespace
