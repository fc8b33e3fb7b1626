#include "spheric/navigation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>

namespace spheric {
namespace {

constexpr double rad = std::numbers::pi / 180;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double none = nan;  // an absent value in a table

void expect_optional(const std::optional<double>& got, double want, double tolerance,
                     std::string_view what) {
  if (std::isnan(want)) {
    EXPECT_FALSE(got.has_value()) << what;
  } else {
    ASSERT_TRUE(got.has_value()) << what;
    EXPECT_NEAR(*got, want, tolerance) << what;
  }
}

// --- The sight ---

struct sight_case {
  std::string_view name;
  double lat, dec, lha;
  double hc;
  double z;  // none: absent
  char from, toward;
  double zn;
  bool note;
};

// On the meridian, at a pole, at the zenith and the nadir: the answers are
// exact, and the naming is the table's.
TEST(navigation_test, sight_special_values) {
  const sight_case cases[] = {
      {"upper transit, the body toward the equator", 40, 10, 0, 60, 180, 'N', 0, 180, false},
      {"upper transit, the body poleward of the zenith", 40, 60, 0, 70, 0, 'N', 0, 0, false},
      {"lower transit above the horizon", 40, 60, 180, 10, 0, 'N', 0, 0, false},
      {"lower transit below the horizon", 40, 20, 180, -30, 0, 'N', 0, 0, false},
      {"south latitude, the body poleward", -30, -50, 0, 70, 0, 'S', 0, 180, false},
      {"south latitude, the body of the other name", -30, 10, 0, 50, 180, 'S', 0, 0, false},
      {"south latitude, lower transit", -50, -60, 180, 20, 0, 'S', 0, 180, false},
      {"latitude 0 names N", 0, -20, 0, 70, 180, 'N', 0, 180, false},
      {"latitude 0, a body to the north", 0, 20, 0, 70, 0, 'N', 0, 0, false},
      {"the body at the north celestial pole", 40, 90, 123, 40, 0, 'N', 0, 0, false},
      {"the body at the south celestial pole", 40, -90, 17, -40, 180, 'N', 0, 180, false},
      {"the celestial pole on the horizon", 0, 90, 250, 0, 0, 'N', 0, 0, false},
      {"the zenith", 41.5, 41.5, 0, 90, none, 'N', 0, none, true},
      {"the zenith on the equator", 0, 0, 0, 90, none, 'N', 0, none, true},
      {"the nadir", 30, -30, 180, -90, none, 'N', 0, none, true},
      {"the nadir from the south", -30, 30, 180, -90, none, 'S', 0, none, true},
      {"the observer at the north pole", 90, 20, 123, 20, none, 'N', 0, none, true},
      {"the observer at the south pole", -90, 20, 300, -20, none, 'S', 0, none, true},
  };
  for (const sight_case& c : cases) {
    const sight_result r = sight(c.lat, c.dec, c.lha);
    ASSERT_TRUE(r.error.empty()) << c.name << ": " << r.error;
    EXPECT_EQ(r.hc, c.hc) << c.name;
    expect_optional(r.z, c.z, 0, c.name);
    EXPECT_EQ(r.z_from, c.from) << c.name;
    EXPECT_EQ(r.z_toward, c.toward) << c.name;
    expect_optional(r.zn, c.zn, 0, c.name);
    EXPECT_EQ(!r.note.empty(), c.note) << c.name;
    EXPECT_FALSE(r.triangle.has_value()) << c.name;
    EXPECT_EQ(r.work.count, 0) << c.name;
  }
}

// The quadrant of the azimuth: Z takes the latitude's letter and E above an
// LHA of 180; Zn follows from it. Each case is a body 30 degrees of hour
// angle from the meridian, checked against the vector construction.
TEST(navigation_test, sight_names_the_azimuth_in_every_quadrant) {
  struct named {
    double lat, dec, lha;
    char from, toward;
  };
  const named cases[] = {
      {40, 20, 30, 'N', 'W'},   {40, 20, 330, 'N', 'E'},     {40, -20, 30, 'N', 'W'},
      {40, -20, 330, 'N', 'E'}, {-40, 20, 30, 'S', 'W'},     {-40, 20, 330, 'S', 'E'},
      {-40, -20, 30, 'S', 'W'}, {-40, -20, 330, 'S', 'E'},   {0, 10, 30, 'N', 'W'},
      {0, -10, 330, 'N', 'E'},  {-1e-300, 10, 30, 'S', 'W'},
  };
  for (const named& c : cases) {
    const sight_result r = sight(c.lat, c.dec, c.lha);
    ASSERT_TRUE(r.z.has_value());
    EXPECT_EQ(r.z_from, c.from) << c.lat << " " << c.dec << " " << c.lha;
    EXPECT_EQ(r.z_toward, c.toward) << c.lat << " " << c.dec << " " << c.lha;
    // The body seen from the observer, east and north components of its
    // direction: the true azimuth measured from north through east.
    const double h = c.lha * rad, d = c.dec * rad, p = c.lat * rad;
    const double east = -std::cos(d) * std::sin(h);
    const double north = std::sin(d) * std::cos(p) - std::cos(d) * std::cos(h) * std::sin(p);
    const double up = std::sin(d) * std::sin(p) + std::cos(d) * std::cos(h) * std::cos(p);
    double zn = std::atan2(east, north) / rad;
    if (zn < 0) zn += 360;
    EXPECT_NEAR(*r.zn, zn, 1e-12) << c.lat << " " << c.dec << " " << c.lha;
    EXPECT_NEAR(r.hc, std::asin(up) / rad, 1e-12);
  }
}

TEST(navigation_test, sight_intercept_is_sixty_miles_a_degree_toward_the_body) {
  const double hc = sight(40, 10, 0).hc;  // 60 exactly
  ASSERT_EQ(hc, 60);
  const sight_result toward = sight(40, 10, 0, 60.5);
  EXPECT_DOUBLE_EQ(*toward.intercept, 30);
  EXPECT_EQ(toward.toward, std::optional<bool>(true));
  const sight_result away = sight(40, 10, 0, 59.75);
  EXPECT_DOUBLE_EQ(*away.intercept, -15);
  EXPECT_EQ(away.toward, std::optional<bool>(false));
  const sight_result on = sight(40, 10, 0, 60);
  EXPECT_EQ(*on.intercept, 0);
  EXPECT_FALSE(on.toward.has_value());
  EXPECT_FALSE(sight(40, 10, 0).intercept.has_value());
  EXPECT_FALSE(sight(40, 10, 0).toward.has_value());
  // A body below the horizon is reduced all the same.
  const sight_result below = sight(40, -30, 150, -10);
  EXPECT_LT(below.hc, 0);
  EXPECT_NEAR(*below.intercept, 60 * (-10 - below.hc), 1e-9);
}

TEST(navigation_test, sight_refuses_values_out_of_range) {
  struct refused {
    std::string_view name;
    double lat, dec, lha;
    std::optional<double> ho;
  };
  const refused cases[] = {
      {"latitude beyond the pole", 90.000000001, 0, 0, {}},
      {"latitude NaN", nan, 0, 0, {}},
      {"declination beyond the pole", 0, -91, 0, {}},
      {"LHA of 360", 10, 10, 360, {}},
      {"negative LHA", 10, 10, -1e-300, {}},
      {"LHA NaN", 10, 10, nan, {}},
      {"LHA infinite", 10, 10, std::numeric_limits<double>::infinity(), {}},
      {"observed altitude beyond 90", 10, 10, 10, 90.5},
      {"observed altitude NaN", 10, 10, 10, nan},
  };
  for (const refused& c : cases) {
    EXPECT_FALSE(sight(c.lat, c.dec, c.lha, c.ho).error.empty()) << c.name;
  }
}

// The work: the perpendicular from the body onto the meridian, by the right
// triangle's own rules: sin R = sin p sin t, tan K = tan p cos t, with p the
// polar distance and t the meridian angle; its two right triangles share the
// perpendicular as a leg, and their other legs make the colatitude.
TEST(navigation_test, sight_work_is_the_perpendicular_onto_the_meridian) {
  struct worked {
    double lat, dec, lha;
  };
  const worked cases[] = {{40, 20, 30}, {-35, 15, 300}, {10, -60, 100}, {70, 65, 175}, {5, 80, 2}};
  for (const worked& c : cases) {
    const sight_result r = sight(c.lat, c.dec, c.lha);
    ASSERT_TRUE(r.triangle.has_value());
    const double p = (c.lat < 0 ? 90 + c.dec : 90 - c.dec) * rad;
    const double t = (c.lha <= 180 ? c.lha : 360 - c.lha) * rad;
    EXPECT_NEAR(r.work.height, std::asin(std::sin(p) * std::sin(t)) / rad, 1e-9)
        << c.lat << " " << c.lha;
    EXPECT_NEAR(r.work.foot, std::atan2(std::sin(p) * std::cos(t), std::cos(p)) / rad, 1e-9)
        << c.lat << " " << c.lha;
    ASSERT_GE(r.work.count, 1);
    EXPECT_NEAR(r.work.right[0][3], r.work.height, 1e-9);  // side_a of the triangle at the pole
  }
}

// --- The course ---

struct course_case {
  std::string_view name;
  double lat1, lon1, lat2, lon2;
  double distance, initial, final;
  double vertex_lat;  // none: no vertex
  double vertex_lon;  // none: no longitude
  double vertex_distance;
  bool on_route;
};

TEST(navigation_test, course_special_values) {
  const course_case cases[] = {
      {"from the north pole", 90, 45, 10, 20, 80, 180, 180, -90, none, 180, false},
      {"from the south pole", -90, -45, 10, 20, 100, 0, 0, 90, none, 180, false},
      {"into the north pole", 10, 20, 90, -100, 80, 0, 0, 90, none, 80, true},
      {"into the south pole", 10, 20, -90, 0, 100, 180, 180, -90, none, 100, true},
      {"north along a meridian", 10, 20, 50, 20, 40, 0, 0, 90, none, 80, false},
      {"south along a meridian", 50, 20, 10, 20, 40, 180, 180, -90, none, 140, false},
      {"over the north pole", 60, 20, 70, -160, 50, 0, 180, 90, none, 30, true},
      {"over the south pole", -60, 20, -70, -160, 50, 180, 0, -90, none, 30, true},
      {"over the pole from the other side", 60, -170, 70, 10, 50, 0, 180, 90, none, 30, true},
      {"the meridian 180 written both ways", 10, 180, 30, -180, 20, 0, 0, 90, none, 80, false},
      {"east along the equator", 0, 10, 0, 50, 40, 90, 90, none, none, 0, false},
      {"west along the equator", 0, 50, 0, 10, 40, 270, 270, none, none, 0, false},
      {"along the equator across the antimeridian", 0, 170, 0, -170, 20, 90, 90, none, none, 0,
       false},
  };
  for (const course_case& c : cases) {
    const course_result r = course(c.lat1, c.lon1, c.lat2, c.lon2);
    ASSERT_TRUE(r.error.empty()) << c.name << ": " << r.error;
    EXPECT_NEAR(r.distance, c.distance, 1e-12) << c.name;
    EXPECT_NEAR(r.distance_nm, 60 * c.distance, 1e-10) << c.name;
    EXPECT_NEAR(r.initial, c.initial, 1e-12) << c.name;
    EXPECT_NEAR(r.final, c.final, 1e-12) << c.name;
    if (std::isnan(c.vertex_lat)) {
      EXPECT_FALSE(r.vertex.has_value()) << c.name;
      EXPECT_FALSE(r.note.empty()) << c.name;
      continue;
    }
    ASSERT_TRUE(r.vertex.has_value()) << c.name;
    EXPECT_EQ(r.vertex->lat, c.vertex_lat) << c.name;
    expect_optional(r.vertex->lon, c.vertex_lon, 1e-12, c.name);
    EXPECT_NEAR(r.vertex->distance, c.vertex_distance, 1e-12) << c.name;
    EXPECT_NEAR(r.vertex->distance_nm, 60 * c.vertex_distance, 1e-10) << c.name;
    EXPECT_EQ(r.vertex->on_route, c.on_route) << c.name;
  }
}

TEST(navigation_test, course_refuses_the_same_and_antipodal_points) {
  struct refused {
    std::string_view name;
    double lat1, lon1, lat2, lon2;
  };
  const refused cases[] = {
      {"the same point", 10, 20, 10, 20},
      {"the same point across the antimeridian", 10, 180, 10, -180},
      {"the north pole at two longitudes", 90, 10, 90, -50},
      {"antipodal points", 10, 20, -10, -160},
      {"antipodal across the antimeridian", 10, 180, -10, 0},
      {"the two poles", 90, 0, -90, 77},
      {"latitude beyond the pole", 90.5, 0, 0, 0},
      {"longitude beyond 180", 0, 0, 0, 180.5},
      {"NaN", 0, nan, 0, 0},
  };
  for (const refused& c : cases) {
    EXPECT_FALSE(course(c.lat1, c.lon1, c.lat2, c.lon2).error.empty()) << c.name;
  }
}

// A route that starts at its vertex heads due east; one that crosses the
// equator has its vertex beyond the end or before it; the work's
// perpendicular from the pole meets the route at the vertex.
TEST(navigation_test, course_vertex_and_its_work) {
  const course_result at_start = course(45, 0, 0, 90);
  ASSERT_TRUE(at_start.vertex.has_value());
  EXPECT_NEAR(at_start.initial, 90, 1e-12);
  EXPECT_NEAR(at_start.vertex->lat, 45, 1e-9);
  EXPECT_NEAR(*at_start.vertex->lon, 0, 1e-9);
  EXPECT_NEAR(at_start.vertex->distance, 0, 1e-9);
  EXPECT_TRUE(at_start.vertex->on_route);

  struct route {
    double lat1, lon1, lat2, lon2;
  };
  const route routes[] = {
      {35, -75, 36, -6},   {-33.9, 18.4, -34.6, -58.4}, {37.8, -122.4, -33.9, 151.2},
      {10, 170, 20, -170}, {-10, 10, 50, 100},          {60, 0, 10, -100}};
  for (const route& q : routes) {
    const course_result r = course(q.lat1, q.lon1, q.lat2, q.lon2);
    ASSERT_TRUE(r.vertex.has_value() && r.vertex->lon.has_value());
    ASSERT_TRUE(r.triangle.has_value());
    // The heading pole is north exactly when the vertex is.
    EXPECT_EQ(r.initial < 90 || r.initial > 270, r.vertex->lat > 0) << q.lat1 << " " << q.lat2;
    // Clairaut: cos(vertex lat) = cos(lat) sin(course) all along the route.
    EXPECT_NEAR(std::cos(r.vertex->lat * rad),
                std::fabs(std::cos(q.lat1 * rad) * std::sin(r.initial * rad)), 1e-12);
    EXPECT_NEAR(std::cos(r.vertex->lat * rad),
                std::fabs(std::cos(q.lat2 * rad) * std::sin(r.final * rad)), 1e-12);
    EXPECT_NEAR(r.work.height, 90 - std::fabs(r.vertex->lat), 1e-9);
    EXPECT_NEAR(r.work.foot, r.vertex->distance, 1e-9);
    EXPECT_EQ(r.vertex->on_route, r.vertex->distance <= r.distance);
  }
}

// --- The amplitude ---

struct amplitude_case {
  std::string_view name;
  double lat, dec;
  double amplitude, rising, setting;
  char toward;
  bool grazes = false;  // its work the tangent triangle, b = c = B = 90
};

TEST(navigation_test, amplitude_special_values) {
  const amplitude_case cases[] = {
      {"a body on the equator", 50, 0, 0, 90, 270, 0},
      {"a body on the equator, south latitude", -50, 0, 0, 90, 270, 0},
      {"at the equator the amplitude is the declination", 0, 23.5, 23.5, 66.5, 293.5, 'N'},
      {"at the equator, south", 0, -23.5, -23.5, 113.5, 246.5, 'S'},
      {"grazing the north point", 60, 30, 90, 0, 0, 'N', true},
      {"grazing the south point", -60, -30, -90, 180, 180, 'S', true},
      {"a rounding from grazing", 90 - 1e-13, 1e-13, 90, 0, 0, 'N', true},
      // 19.3 + 70.7 rounds to 90, and is 3.6e-15 above it exactly.
      {"grazing, a hair beyond exactly", 19.3, -70.7, -90, 180, 180, 'S', true},
      // The leg ED underflows: the amplitude is the declination.
      {"both a hair from 0", 1e-300, 4.9e-324, 4.9e-324, 90, 270, 'N'},
      {"both subnormal", -4.9e-324, -4.9e-324, -4.9e-324, 90, 270, 'S'},
  };
  for (const amplitude_case& c : cases) {
    const amplitude_result r = amplitude(c.lat, c.dec);
    ASSERT_TRUE(r.error.empty()) << c.name << ": " << r.error;
    EXPECT_NEAR(r.amplitude, c.amplitude, 1e-9) << c.name;
    EXPECT_NEAR(r.rising, c.rising, 1e-9) << c.name;
    EXPECT_NEAR(r.setting, c.setting, 1e-9) << c.name;
    EXPECT_EQ(r.toward, c.toward) << c.name;
    if (c.grazes) {
      ASSERT_TRUE(r.triangle.has_value()) << c.name;
      EXPECT_EQ(r.triangle->b, 90) << c.name;
      EXPECT_EQ(r.triangle->c, 90) << c.name;
      EXPECT_EQ(r.triangle->a, std::fabs(c.dec)) << c.name;
      EXPECT_EQ(r.triangle->A, std::fabs(c.dec)) << c.name;
      // Its circular parts: angle_ac the latitude, side_a the declination.
      ASSERT_TRUE(r.work.has_value()) << c.name;
      EXPECT_NEAR((*r.work)[0], std::fabs(c.lat), 1e-12) << c.name;
      EXPECT_EQ((*r.work)[3], std::fabs(c.dec)) << c.name;
    }
  }
}

TEST(navigation_test, amplitude_general_case_and_its_triangle) {
  struct worked {
    double lat, dec;
  };
  const worked cases[] = {{50, 20},   {-50, 20},  {35, -10},  {-10, -70},
                          {66, 23.9}, {1e-8, 40}, {45, 1e-12}};
  for (const worked& c : cases) {
    const amplitude_result r = amplitude(c.lat, c.dec);
    ASSERT_TRUE(r.error.empty()) << c.lat << " " << c.dec << ": " << r.error;
    const double want = std::asin(std::sin(c.dec * rad) / std::cos(c.lat * rad)) / rad;
    EXPECT_NEAR(r.amplitude, want, 1e-9 + 1e-12 * std::fabs(want)) << c.lat << " " << c.dec;
    EXPECT_NEAR(r.rising, 90 - want, 1e-9);
    EXPECT_NEAR(r.setting, 270 + want, 1e-9);
    EXPECT_EQ(r.toward, c.dec > 0 ? 'N' : 'S');
    ASSERT_TRUE(r.work.has_value());
    // The circular parts as given: angle_ac is |lat|, side_a is |dec|.
    EXPECT_NEAR((*r.work)[0], std::fabs(c.lat), 1e-12);
    EXPECT_NEAR((*r.work)[3], std::fabs(c.dec), 1e-12 * std::fabs(c.dec));
    EXPECT_NEAR(90 - (*r.work)[1], std::fabs(r.amplitude), 1e-9);
  }
}

TEST(navigation_test, amplitude_refuses_a_body_that_never_rises_or_never_sets) {
  struct refused {
    std::string_view name;
    double lat, dec;
    std::string_view starts;
  };
  const refused cases[] = {
      {"circumpolar", 60, 40, "the body never sets"},
      {"circumpolar in the south", -60, -40, "the body never sets"},
      {"never rises", 60, -40, "the body never rises"},
      {"at the pole", 90, 10, "the body never sets"},
      {"at the pole, the other name", 90, -10, "the body never rises"},
      {"at the pole on the equator", -90, 0, "at a pole"},
      {"latitude NaN", nan, 10, "the latitude"},
      {"declination beyond 90", 10, 90.5, "the declination"},
  };
  for (const refused& c : cases) {
    const amplitude_result r = amplitude(c.lat, c.dec);
    EXPECT_EQ(r.error.substr(0, c.starts.size()), c.starts) << c.name << ": " << r.error;
  }
}

// --- Published worked examples, each at the precision its source gives ---

constexpr double dm(double degrees, double minutes) {
  return degrees + minutes / 60;
}

TEST(navigation_test, sights_worked_in_published_examples) {
  struct example {
    std::string_view source;
    double lat, dec, lha;
    double hc, z, zn;
    char from, toward;
    double hc_precision, z_precision;
  };
  const example cases[] = {
      // A sight reduction page's own example: LHA 8°18.1'E, so 351°41.9'.
      {"seamoss.dhs.org sight reduction page", dm(39, 50.6), dm(23, 8.4), 360 - dm(8, 18.1),
       dm(71, 52.8), dm(154, 43.7), dm(154, 43.7), 'N', 'E', 0.05 / 60, 0.05 / 60},
      // A table-method (H.O. 211) reduction checked by calculator: "Verify:
      // Hc = 61°06.7', Z = 135.8°, Zn = 135.8°".
      {"NavList, H.O. 211 reduction (Walden, 2008)", 43, dm(20, 6.0), 339, dm(61, 6.7), 135.8,
       135.8, 'N', 'E', 0.05 / 60, 0.05},
      // A haversine reduction with four-figure tables: Hc = 50°12'.
      {"NavList, longhand haversine reduction (Ix, 2014)", 10, 20, 40, dm(50, 12), none, none, 'N',
       'W', 0.5 / 60, 0},
  };
  for (const example& c : cases) {
    const sight_result r = sight(c.lat, c.dec, c.lha);
    ASSERT_TRUE(r.error.empty()) << c.source;
    EXPECT_NEAR(r.hc, c.hc, c.hc_precision) << c.source;
    EXPECT_EQ(r.z_from, c.from) << c.source;
    EXPECT_EQ(r.z_toward, c.toward) << c.source;
    if (!std::isnan(c.z)) {
      EXPECT_NEAR(*r.z, c.z, c.z_precision) << c.source;
      EXPECT_NEAR(*r.zn, c.zn, c.z_precision) << c.source;
    }
  }
}

TEST(navigation_test, courses_worked_in_published_examples) {
  // Wikipedia, "Great-circle navigation", the worked example from
  // Valparaíso (33°S, 71.6°W) to Shanghai (31.4°N, 121.8°E): alpha1 =
  // -94.41°, alpha2 = -78.42°, sigma12 = 168.56°, s12 = 18743 km for R =
  // 6371 km; the azimuth at the node alpha0 = -56.74° puts the vertex at
  // 90 - 56.74 degrees from the equator, sigma01 = -96.76° puts the southern
  // vertex (sigma = -90°) 6.76° along the route.
  const course_result shanghai = course(-33, -71.6, 31.4, 121.8);
  ASSERT_TRUE(shanghai.error.empty());
  EXPECT_NEAR(shanghai.initial, 360 - 94.41, 0.005);
  EXPECT_NEAR(shanghai.final, 360 - 78.42, 0.005);
  EXPECT_NEAR(shanghai.distance, 168.56, 0.005);
  EXPECT_NEAR(shanghai.distance * rad * 6371, 18743, 0.5);
  ASSERT_TRUE(shanghai.vertex.has_value());
  EXPECT_NEAR(shanghai.vertex->lat, -(90 - 56.74), 0.005);
  EXPECT_NEAR(shanghai.vertex->distance, 96.76 - 90, 0.005);
  EXPECT_TRUE(shanghai.vertex->on_route);

  // sailorsknowit.com, a composite great-circle track from Montevideo
  // (34°35'S, 56°10'W) with a limiting latitude of 38°S: to the vertex V1
  // on that latitude, 28.06° of longitude east, AV1 = 22.78° = 1367.1
  // miles, the initial course S 73.2° E = 106.8°. The great circle to V1 has
  // its vertex there.
  const course_result montevideo = course(-dm(34, 35), -dm(56, 10), -38, -dm(56, 10) + 28.06);
  ASSERT_TRUE(montevideo.error.empty());
  EXPECT_NEAR(montevideo.initial, 106.8, 0.05);
  // The source's degrees are cut to two decimals (1367.1 miles is 22.785°).
  EXPECT_NEAR(montevideo.distance, 22.78, 0.01);
  EXPECT_NEAR(montevideo.distance_nm, 1367.1, 0.3);
  ASSERT_TRUE(montevideo.vertex.has_value());
  EXPECT_NEAR(montevideo.vertex->lat, -38, 0.005);
  EXPECT_NEAR(montevideo.vertex->distance, 22.78, 0.01);
}

TEST(navigation_test, amplitudes_worked_in_published_examples) {
  struct example {
    std::string_view source;
    double lat, dec;
    double amplitude, precision;
  };
  const example cases[] = {
      // "Amplitude = 19.57 or simply E 20 S", from five-figure sines, cut
      // (not rounded) to two decimals.
      {"oic-nwreviewer, finding the Sun's amplitude", dm(41, 29), -dm(14, 32.2), -19.57, 0.01},
      // Bowditch's amplitude table at latitude 51°, declination 19°: 31.2°.
      {"Navy navigation course, Bowditch table 27", 51, 19, 31.2, 0.05},
      // "sine of 39°47' = the amplitude sought".
      {"British Encyclopedia, Amplitude", dm(51, 31), dm(23, 28), dm(39, 47), 0.5 / 60},
  };
  for (const example& c : cases) {
    const amplitude_result r = amplitude(c.lat, c.dec);
    ASSERT_TRUE(r.error.empty()) << c.source;
    EXPECT_NEAR(r.amplitude, c.amplitude, c.precision) << c.source;
    EXPECT_NEAR(r.rising, 90 - c.amplitude, c.precision) << c.source;
    EXPECT_NEAR(r.setting, 270 + c.amplitude, c.precision) << c.source;
  }
}

// --- Hostile values: every combination of the edges of each input gives an
// answer in range, never a NaN, and an error only where one is due ---

constexpr double edge_latitudes[] = {-90,     -90 + 1e-13, -89.999999, -45,        -1e-10,
                                     -1e-300, -0.0,        0,          4.9e-324,   1e-300,
                                     1e-10,   45,          89.999999,  90 - 1e-13, 90};

TEST(navigation_test, sight_at_the_edges_stays_in_range) {
  const double hour_angles[] = {0,   4.9e-324,    1e-300, 1e-10,       90,         180 - 1e-13,
                                180, 180 + 1e-13, 270,    359.9999999, 360 - 1e-13};
  for (const double lat : edge_latitudes) {
    for (const double dec : edge_latitudes) {
      for (const double lha : hour_angles) {
        const sight_result r = sight(lat, dec, lha, 0.0);
        EXPECT_TRUE(r.error.empty()) << lat << " " << dec << " " << lha << ": " << r.error;
        if (!r.error.empty()) continue;
        EXPECT_TRUE(r.hc >= -90 && r.hc <= 90) << lat << " " << dec << " " << lha << ": " << r.hc;
        EXPECT_EQ(r.z.has_value(), r.note.empty()) << lat << " " << dec << " " << lha;
        EXPECT_EQ(r.z.has_value(), r.zn.has_value());
        if (r.z) {
          EXPECT_TRUE(*r.z >= 0 && *r.z <= 180) << lat << " " << dec << " " << lha << ": " << *r.z;
          EXPECT_TRUE(*r.zn >= 0 && *r.zn < 360)
              << lat << " " << dec << " " << lha << ": " << *r.zn;
        }
        EXPECT_TRUE(std::isfinite(*r.intercept));
        EXPECT_TRUE(std::isfinite(r.work.height) && std::isfinite(r.work.foot));
      }
    }
  }
}

TEST(navigation_test, course_at_the_edges_stays_in_range) {
  const double longitudes[] = {-180, -180 + 1e-13, -90, -1e-300, 0, 1e-10, 90, 180 - 1e-13, 180};
  for (const double lat1 : edge_latitudes) {
    for (const double lat2 : edge_latitudes) {
      for (const double lon1 : {-180.0, 0.0, 1e-300, 179.5}) {
        for (const double lon2 : longitudes) {
          const course_result r = course(lat1, lon1, lat2, lon2);
          if (!r.error.empty()) {
            // Only the same point or antipodal points, decided exactly.
            const double difference = std::fabs(std::remainder(lon2 - lon1, 360.0));
            const bool pole = std::fabs(lat1) == 90;
            EXPECT_TRUE((lat1 == lat2 && (pole || difference == 0)) ||
                        (lat1 == -lat2 && (pole || difference == 180)))
                << lat1 << " " << lon1 << " " << lat2 << " " << lon2 << ": " << r.error;
            continue;
          }
          const std::string where = std::to_string(lat1) + " " + std::to_string(lon1) + " " +
                                    std::to_string(lat2) + " " + std::to_string(lon2);
          EXPECT_TRUE(r.distance > 0 && r.distance <= 180) << where << ": " << r.distance;
          EXPECT_TRUE(r.initial >= 0 && r.initial < 360) << where << ": " << r.initial;
          EXPECT_TRUE(r.final >= 0 && r.final < 360) << where << ": " << r.final;
          EXPECT_EQ(r.vertex.has_value(), r.note.empty()) << where;
          if (r.vertex) {
            EXPECT_TRUE(r.vertex->lat >= -90 && r.vertex->lat <= 90)
                << where << ": " << r.vertex->lat;
            EXPECT_TRUE(r.vertex->distance >= 0 && r.vertex->distance <= 180)
                << where << ": " << r.vertex->distance;
            if (r.vertex->lon) {
              EXPECT_TRUE(*r.vertex->lon > -180 && *r.vertex->lon <= 180) << where;
            }
          }
        }
      }
    }
  }
}

TEST(navigation_test, amplitude_at_the_edges_stays_in_range) {
  for (const double lat : edge_latitudes) {
    for (const double dec : edge_latitudes) {
      const amplitude_result r = amplitude(lat, dec);
      if (!r.error.empty()) {
        EXPECT_TRUE(std::fabs(lat) + std::fabs(dec) >= 90) << lat << " " << dec << ": " << r.error;
        continue;
      }
      EXPECT_TRUE(r.amplitude >= -90 && r.amplitude <= 90)
          << lat << " " << dec << ": " << r.amplitude;
      EXPECT_TRUE(r.rising >= 0 && r.rising < 360) << lat << " " << dec;
      EXPECT_TRUE(r.setting >= 0 && r.setting < 360) << lat << " " << dec;
      EXPECT_EQ(std::signbit(r.amplitude) && r.amplitude != 0, dec < 0 && r.toward == 'S')
          << lat << " " << dec;
    }
  }
}

// A start on the equator and an end a rounding off it: the course is a
// hair from due east and the vertex a quarter of the circle along it.
TEST(navigation_test, course_from_the_equator_nearly_along_it) {
  const course_result r = course(0, 10, 1e-300, 50);
  ASSERT_TRUE(r.error.empty());
  EXPECT_NEAR(r.initial, 90, 1e-12);
  ASSERT_TRUE(r.vertex.has_value());
  EXPECT_NEAR(r.vertex->distance, 90, 1e-9);
  EXPECT_NEAR(*r.vertex->lon, 100, 1e-9);
  EXPECT_FALSE(r.vertex->on_route);
}

// From the equator a hair off it, the vertex is a quarter circle along: on
// the route when the end reaches it (the end included), not when it falls
// short.
TEST(navigation_test, course_from_the_equator_to_its_vertex) {
  struct row {
    const char* name;
    double to_lon;
    bool on_route;
  };
  const row rows[] = {
      {"the end a quarter circle along, at the vertex", 100, true},
      {"the end a degree short of the vertex", 99, false},
      {"the end a degree past the vertex", 101, true},
  };
  for (const row& c : rows) {
    SCOPED_TRACE(c.name);
    const course_result r = course(0, 10, 1e-300, c.to_lon);
    ASSERT_TRUE(r.error.empty());
    ASSERT_TRUE(r.vertex.has_value());
    EXPECT_NEAR(r.vertex->distance, 90, 1e-9);
    EXPECT_NEAR(*r.vertex->lon, 100, 1e-9);
    EXPECT_EQ(r.vertex->on_route, c.on_route);
  }
}

// A start exactly square to the meridian (the end on the equator, a
// quarter circle of longitude away): the start is the vertex of its own
// side's pole, and the work's foot lies on it, north or south of the equator.
TEST(navigation_test, course_square_to_the_meridian_has_the_start_for_vertex) {
  struct row {
    const char* name;
    double from_lat, from_lon, to_lon;
  };
  const row rows[] = {
      {"north of the equator, east", 75, 0, 90},
      {"south of the equator, east", -75, -180, -90},
      {"south of the equator, west", -30, 20, -70},
  };
  for (const row& c : rows) {
    SCOPED_TRACE(c.name);
    const course_result r = course(c.from_lat, c.from_lon, 0, c.to_lon);
    ASSERT_TRUE(r.error.empty());
    ASSERT_TRUE(r.vertex.has_value());
    EXPECT_EQ(r.vertex->lat, c.from_lat);
    EXPECT_EQ(r.vertex->distance, 0);
    EXPECT_TRUE(r.vertex->on_route);
    EXPECT_EQ(r.work.foot, 0);
    EXPECT_NEAR(r.work.height, 90 - std::fabs(c.from_lat), 1e-12);
  }
}

}  // namespace
}  // namespace spheric
