// The route alone against the whole course: on random families of every
// kind the same reason and text, the numbers within 1e-12 degrees, and
// course()'s answer bit for bit wherever an input is one of its special
// values; and each special value once, as a user reads it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <string_view>

#include "spheric/navigation.h"

namespace spheric {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double deg = 180 / std::numbers::pi;

// Every draw goes through uniform(), whose distribution is made afresh, so the engine is the only
// state and one extra draw changes all the points after it.
struct random_source {
  std::mt19937_64 engine;
  explicit random_source(std::uint64_t seed) : engine(seed) {}
  double uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(engine);
  }
  bool coin() { return uniform(0, 1) < 0.5; }
  double sign() { return coin() ? 1 : -1; }
  // Spreads the exponent evenly, so that tiny values come as often as large ones: magnitude(-13,
  // 0) falls in 1e-13 to 1e-12 as often as in 0.1 to 1.
  double magnitude(double lo, double hi) { return std::pow(10.0, uniform(lo, hi)); }
  // The sine is uniform, not the angle: this spreads the points evenly over the sphere's area
  // instead of crowding them at the poles.
  double latitude() { return std::asin(uniform(-1, 1)) * deg; }
  double longitude() { return uniform(-180, 180); }
};

// Takes off one turn at most, enough for the sums made here: 100 + 180 = 280 becomes -80. Both 180
// and -180 stay as they are.
double wrap_longitude(double x) {
  return x > 180 ? x - 360 : x < -180 ? x + 360 : x;
}

// A step past a pole stops on it: 90.3 becomes 90, not 89.7 on the opposite meridian.
double clamp_latitude(double x) {
  return std::fmax(-90, std::fmin(90, x));
}

// Two points, and whether they were made a special value of course()'s on
// purpose (a pole, one meridian or opposite ones, the equator, out of range).
struct points {
  double lat1, lon1, lat2, lon2;
  bool special;
};

// The first point is drawn before the family is looked at. A name that matches no branch falls
// through to the NaN points at the end, so a misspelt one raises no error.
points make(const std::string& family, random_source& r) {
  const double lat1 = r.latitude(), lon1 = r.longitude();
  // The end a hair to a degree from `lat`, `lon`, in any direction.
  auto near = [&](double lat, double lon) {
    // The step in longitude is not divided by the latitude's cosine, so near a pole its share of
    // the distance shrinks well below d.
    const double d = r.magnitude(-13, 0), t = r.uniform(0, 2 * std::numbers::pi);
    return points{lat1, lon1, clamp_latitude(lat + d * std::cos(t)),
                  wrap_longitude(lon + d * std::sin(t)), false};
  };
  if (family == "uniform") return {lat1, lon1, r.latitude(), r.longitude(), false};
  if (family == "near") return near(lat1, lon1);
  if (family == "near_antipodal") return near(-lat1, wrap_longitude(lon1 + 180));
  if (family == "poles") {
    const bool exact = r.coin();
    const double pole = r.sign() * (exact ? 90 : 90 - r.magnitude(-13, 0));
    return r.coin() ? points{pole, lon1, r.latitude(), r.longitude(), exact}
                    : points{r.latitude(), r.longitude(), pole, lon1, exact};
  }
  if (family == "meridians") {
    const bool exact = r.coin();
    const double off = exact ? 0 : r.sign() * r.magnitude(-13, -3);
    return {lat1, lon1, r.latitude(), wrap_longitude(lon1 + (r.coin() ? 0 : 180) + off), exact};
  }
  if (family == "equator") {
    const bool exact = r.coin();
    const double hair = r.sign() * r.magnitude(-15, -1);
    return {exact ? 0 : hair, lon1, exact ? 0 : r.sign() * r.magnitude(-15, -1), r.longitude(),
            exact};
  }
  if (family == "out_of_range") {
    // A unit in the last place past the edge, far past it, or infinite.
    auto beyond = [&](double edge) {
      // For an edge of 90 the first is 90.00000000000001. The index is cut to 0, 1 or 2, and the
      // sign puts the value beyond either end of the range.
      const double past[] = {std::nextafter(edge, inf), edge + r.magnitude(-10, 300), inf};
      return r.sign() * past[static_cast<int>(r.uniform(0, 3))];
    };
    switch (static_cast<int>(r.uniform(0, 4))) {
      case 0:
        return {beyond(90), lon1, r.latitude(), r.longitude(), true};
      case 1:
        return {lat1, beyond(180), r.latitude(), r.longitude(), true};
      case 2:
        return {lat1, lon1, beyond(90), r.longitude(), true};
      default:
        return {lat1, lon1, r.latitude(), beyond(180), true};
    }
  }
  // NaN in one or more of the four.
  points p{lat1, lon1, r.latitude(), r.longitude(), true};
  double* const inputs[] = {&p.lat1, &p.lon1, &p.lat2, &p.lon2};
  for (double* x : inputs) {
    if (r.uniform(0, 1) < 0.4) *x = nan;
  }
  // All four escape the loop with a chance of 0.6^4, about 13%. The sum is NaN as soon as one term
  // is, so this finds that case and spoils the last input.
  if (!std::isnan(p.lat1 + p.lon1 + p.lat2 + p.lon2)) p.lon2 = nan;
  return p;
}

// Angles taken round the circle: 359.99999999999994 lies next to 0.
double angle_apart(double x, double y) {
  // For 359.9 and 0.1, d is 359.8 and the answer 0.2. Both angles must lie in [0, 360): more than
  // a turn apart, 360 - d would be negative and pass any upper limit.
  const double d = std::fabs(x - y);
  return std::fmin(d, 360 - d);
}

TEST(route_test, matches_course_in_every_family) {
  const char* families[] = {"uniform",   "near",    "near_antipodal", "poles",
                            "meridians", "equator", "out_of_range",   "nan"};
  std::uint64_t seed = 1;
  for (const char* family : families) {
    // A seed of its own keeps a change in one family's draws from moving the others, but a family
    // inserted in the list renumbers those after it.
    random_source r(seed++);
    double worst = 0;
    for (int i = 0; i < 20000; ++i) {
      const points p = make(family, r);
      const route_result got = route(p.lat1, p.lon1, p.lat2, p.lon2);
      const course_result want = course(p.lat1, p.lon1, p.lat2, p.lon2);
      const std::string where = std::string(family) + " " + std::to_string(i) + ": route(" +
                                std::to_string(p.lat1) + ", " + std::to_string(p.lon1) + ", " +
                                std::to_string(p.lat2) + ", " + std::to_string(p.lon2) + ")";
      // ASSERT ends the whole test, since the numbers cannot be compared once the reasons differ;
      // the EXPECTs below go on to the next point.
      ASSERT_EQ(got.reason, want.reason) << where;
      ASSERT_EQ(got.error, want.error) << where;
      if (got.reason != navigation_reason::none) continue;
      if (p.special) {
        EXPECT_EQ(got.distance, want.distance) << where;
        EXPECT_EQ(got.distance_nm, want.distance_nm) << where;
        EXPECT_EQ(got.initial, want.initial) << where;
        EXPECT_EQ(got.final, want.final) << where;
      }
      const double apart[] = {std::fabs(got.distance - want.distance),
                              std::fabs(got.distance_nm - want.distance_nm) / 60,
                              angle_apart(got.initial, want.initial),
                              angle_apart(got.final, want.final)};
      for (const double d : apart) {
        EXPECT_LE(d, 1e-12) << where;
        worst = std::fmax(worst, d);
      }
      EXPECT_TRUE(got.distance > 0 && got.distance <= 180) << where << ": " << got.distance;
      EXPECT_TRUE(got.initial >= 0 && got.initial < 360) << where << ": " << got.initial;
      EXPECT_TRUE(got.final >= 0 && got.final < 360) << where << ": " << got.final;
    }
    std::printf("%-15s worst %.3g degrees from course()\n", family, worst);
  }
}

// One of each special value: the answer a user reads, exact.
TEST(route_test, special_values) {
  struct row {
    std::string_view name;
    double lat1, lon1, lat2, lon2;
    navigation_reason reason;
    // For a refused row these are fillers: the loop moves on before comparing them.
    double distance, initial, final;
  };
  using enum navigation_reason;
  // The largest double below 90. Its cosine is about 2.5e-16, so 1e-310 degrees of longitude there
  // span some 2.5e-326 degrees of arc, less than the smallest subnormal double (4.9e-324): the
  // points differ, yet their distance would round to 0.
  const double below_pole = 89.99999999999999;
  // The answers can be worked by hand: from 60 over the pole to 70 is (90 - 60) + (90 - 70) = 50,
  // leaving north (0) and arriving south (180).
  const row rows[] = {
      {"from the north pole", 90, 45, 10, 20, none, 80, 180, 180},
      {"from the south pole", -90, -45, 10, 20, none, 100, 0, 0},
      {"into the north pole", 10, 20, 90, -100, none, 80, 0, 0},
      {"south along a meridian", 50, 20, 10, 20, none, 40, 180, 180},
      {"over the north pole", 60, 20, 70, -160, none, 50, 0, 180},
      {"west along the equator", 0, 50, 0, 10, none, 40, 270, 270},
      {"the same point across the antimeridian", 10, 180, 10, -180, same_point, 0, 0, 0},
      {"antipodal points", 10, 20, -10, -160, antipodal, 0, 0, 0},
      {"one latitude, a hair apart", below_pole, 0, below_pole, 1e-310, too_close, 0, 0, 0},
      {"a latitude past the pole", 0, 0, std::nextafter(-90.0, -inf), 0, latitude_outside, 0, 0, 0},
      {"a longitude past 180", 0, 180.5, 0, 0, longitude_outside, 0, 0, 0},
      {"a NaN latitude", nan, 0, 0, 0, latitude_outside, 0, 0, 0},
      {"a NaN longitude", 0, 0, 0, nan, longitude_outside, 0, 0, 0},
  };
  for (const row& c : rows) {
    const route_result r = route(c.lat1, c.lon1, c.lat2, c.lon2);
    EXPECT_EQ(r.reason, c.reason) << c.name;
    EXPECT_EQ(r.error, navigation_reason_text(c.reason)) << c.name;
    if (c.reason != none) continue;
    EXPECT_EQ(r.distance, c.distance) << c.name;
    EXPECT_EQ(r.distance_nm, 60 * c.distance) << c.name;
    EXPECT_EQ(r.initial, c.initial) << c.name;
    EXPECT_EQ(r.final, c.final) << c.name;
  }
}

}  // namespace
}  // namespace spheric
