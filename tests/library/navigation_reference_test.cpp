// The sight, the amplitude and the course against implementations written
// elsewhere: ERFA's conversion of hour angle and declination to azimuth and
// altitude (and back), and GeographicLib's GeodSolve on a sphere of radius 1
// for the great circle's distance, courses and the point at the vertex.
// Each is skipped when it is not installed. Cases are drawn with a fixed
// seed over every quadrant of hour angle and course and both hemispheres;
// each test prints the count and the worst difference it found.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "spheric/navigation.h"

#ifdef SPHERIC_HAVE_ERFA
#include <erfa.h>
#endif

namespace spheric {
namespace {

constexpr double rad = std::numbers::pi / 180;

// The difference of two azimuths around the circle, in [0, 180].
double azimuth_difference(double x, double y) {
  const double d = std::fabs(std::remainder(x - y, 360.0));
  return d;
}

struct worst {
  double value = 0;
  std::string where;
  void note(double difference, const std::string& what) {
    if (difference > value || std::isnan(difference)) {
      value = difference;
      where = what;
    }
  }
};

// Prints how far the sights lay from the reference at worst, and expects
// both within 1e-9 degrees.
void expect_sights_agree(const char* reference, int cases, const worst& altitude,
                         const worst& azimuth) {
  std::printf(
      "%s: %d sights, worst altitude difference %.3g deg (%s), worst azimuth %.3g deg (%s)\n",
      reference, cases, altitude.value, altitude.where.c_str(), azimuth.value,
      azimuth.where.c_str());
  EXPECT_LT(altitude.value, 1e-9) << altitude.where;
  EXPECT_LT(azimuth.value, 1e-9) << azimuth.where;
}

std::string case_text(std::initializer_list<double> values) {
  std::ostringstream out;
  out.precision(17);
  for (double v : values) out << v << ' ';
  return out.str();
}

TEST(navigation_reference_test, sight_agrees_with_erfa_hd2ae) {
#ifndef SPHERIC_HAVE_ERFA
  GTEST_SKIP() << "ERFA (liberfa-dev) is not installed";
#else
  std::mt19937_64 random(20261224);
  std::uniform_real_distribution<double> latitude(-90, 90);
  std::uniform_real_distribution<double> hour_angle(0, 360);
  constexpr int cases = 40000;
  worst altitude, azimuth;
  for (int i = 0; i < cases; ++i) {
    // A quarter of the cases near the meridian, the horizon or the poles,
    // where the quadrant of the azimuth is easiest to get wrong.
    double lat = latitude(random);
    double dec = latitude(random);
    double lha = hour_angle(random);
    switch (i % 8) {
      case 1:
        lha = std::fmod(
            std::round(lha / 180) * 180 + (lha - std::round(lha / 180) * 180) * 1e-6 + 360, 360);
        break;
      case 3:
        dec = std::clamp(-lat + (dec / 90) * 1e-3, -90.0,
                         90.0);  // of the other name, as far from the equator
        break;
      case 5:
        lat = std::copysign(90 - std::fabs(lat) * 1e-4, lat);
        break;
      default:
        break;
    }
    const sight_result r = sight(lat, dec, lha);
    ASSERT_TRUE(r.error.empty()) << case_text({lat, dec, lha}) << r.error;
    double az = 0, el = 0;
    eraHd2ae(lha * rad, dec * rad, lat * rad, &az, &el);
    const std::string what = case_text({lat, dec, lha});
    altitude.note(std::fabs(r.hc - el / rad), what);
    // The azimuth is well conditioned away from the zenith and the nadir.
    if (std::fabs(el / rad) < 89) {
      ASSERT_TRUE(r.zn.has_value()) << what;
      azimuth.note(azimuth_difference(*r.zn, az / rad), what);
      // The naming says the same as the true azimuth.
      const double from_north = r.z_from == 'N' ? *r.z : 180 - *r.z;
      const double named = r.z_toward == 'W' ? 360 - from_north : from_north;
      EXPECT_LT(azimuth_difference(named, *r.zn), 1e-12) << what;
    }
  }
  expect_sights_agree("ERFA eraHd2ae", cases, altitude, azimuth);
#endif
}

// The edges of each input, every combination, against ERFA: the altitude
// always, the azimuth where it is well conditioned (away from the zenith,
// the nadir and the poles).
TEST(navigation_reference_test, sight_at_the_edges_agrees_with_erfa_hd2ae) {
#ifndef SPHERIC_HAVE_ERFA
  GTEST_SKIP() << "ERFA (liberfa-dev) is not installed";
#else
  const double latitudes[] = {-90,    -90 + 1e-13, -89.999999, -45,       -1e-10,     -1e-300, 0,
                              1e-300, 1e-10,       45,         89.999999, 90 - 1e-13, 90};
  const double hour_angles[] = {0,           4.9e-324, 1e-300,      1e-10, 90,
                                180 - 1e-13, 180,      180 + 1e-13, 270,   360 - 1e-13};
  int cases = 0;
  worst altitude, azimuth;
  for (const double lat : latitudes) {
    for (const double dec : latitudes) {
      for (const double lha : hour_angles) {
        const sight_result r = sight(lat, dec, lha);
        ASSERT_TRUE(r.error.empty());
        double az = 0, el = 0;
        eraHd2ae(lha * rad, dec * rad, lat * rad, &az, &el);
        const std::string what = case_text({lat, dec, lha});
        ++cases;
        altitude.note(std::fabs(r.hc - el / rad), what);
        if (std::fabs(el / rad) < 89 && std::fabs(lat) < 89) {
          ASSERT_TRUE(r.zn.has_value()) << what;
          azimuth.note(azimuth_difference(*r.zn, az / rad), what);
        }
      }
    }
  }
  expect_sights_agree("ERFA eraHd2ae at the edges", cases, altitude, azimuth);
#endif
}

// A body at the amplitude's azimuth on the horizon has, by ERFA's inverse
// conversion, the declination it was given, east of the meridian at rising
// and west at setting.
TEST(navigation_reference_test, amplitude_agrees_with_erfa_ae2hd) {
#ifndef SPHERIC_HAVE_ERFA
  GTEST_SKIP() << "ERFA (liberfa-dev) is not installed";
#else
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> latitude(-89.9, 89.9);
  std::uniform_real_distribution<double> unit(-1, 1);
  constexpr int cases = 20000;
  worst declination;
  for (int i = 0; i < cases; ++i) {
    const double lat = latitude(random);
    const double dec = unit(random) * (90 - std::fabs(lat)) * 0.999;
    const amplitude_result r = amplitude(lat, dec);
    const std::string what = case_text({lat, dec});
    ASSERT_TRUE(r.error.empty()) << what << r.error;
    double ha = 0, back = 0;
    eraAe2hd(r.rising * rad, 0, lat * rad, &ha, &back);
    declination.note(std::fabs(back / rad - dec), what);
    // ERFA's hour angle is positive west: a rising body lies east of the meridian.
    EXPECT_LT(std::sin(ha), 1e-15) << "rising west of the meridian: " << what;
    eraAe2hd(r.setting * rad, 0, lat * rad, &ha, &back);
    declination.note(std::fabs(back / rad - dec), what);
    EXPECT_GT(std::sin(ha), -1e-15) << "setting east of the meridian: " << what;
  }
  // The edges of both inputs, where a body rises well clear of the north
  // and south points (near them the declination at a given azimuth is flat).
  const double edges[] = {-89.8,    -45,    -1e-10, -1e-300, -4.9e-324, 0,
                          4.9e-324, 1e-300, 1e-10,  45,      89.8};
  int edge_cases = 0;
  for (const double lat : edges) {
    for (const double dec : edges) {
      if (std::fabs(lat) + std::fabs(dec) > 89.9) continue;
      const amplitude_result r = amplitude(lat, dec);
      const std::string what = case_text({lat, dec});
      ASSERT_TRUE(r.error.empty()) << what << r.error;
      double ha = 0, back = 0;
      eraAe2hd(r.rising * rad, 0, lat * rad, &ha, &back);
      declination.note(std::fabs(back / rad - dec), what);
      eraAe2hd(r.setting * rad, 0, lat * rad, &ha, &back);
      declination.note(std::fabs(back / rad - dec), what);
      ++edge_cases;
    }
  }
  std::printf(
      "ERFA eraAe2hd: %d amplitudes and %d at the edges (rising and setting), worst declination "
      "difference %.3g deg (%s)\n",
      cases, edge_cases, declination.value, declination.where.c_str());
  EXPECT_LT(declination.value, 1e-9) << declination.where;
#endif
}

#ifdef SPHERIC_GEODSOLVE
// GeodSolve's answers, one line of numbers for each line of input.
std::vector<std::vector<double>> run_geodsolve(const std::string& options,
                                               const std::string& input) {
  char path[] = "/tmp/spheric-geodsolve-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  close(fd);
  std::ofstream(path) << input;
  const std::string command = std::string(SPHERIC_GEODSOLVE) + " " + options + " < " + path;
  std::vector<std::vector<double>> lines;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
      std::istringstream fields(buffer);
      std::vector<double> numbers;
      for (double v; fields >> v;) numbers.push_back(v);
      lines.push_back(numbers);
    }
    pclose(pipe);
  }
  std::remove(path);
  return lines;
}
#endif

// A line of GeodSolve's input. It reads "e" as a hemisphere (1e-3 is one
// degree east and then some), so numbers go in fixed notation, to 20
// decimals: a value below 1e-20 goes in as 0, a few units in the last place
// of the coordinates it sits beside.
std::string geod_line(std::initializer_list<double> values) {
  std::string line;
  char number[64];
  for (double v : values) {
    std::snprintf(number, sizeof number, "%.20f ", v);
    line += number;
  }
  line += '\n';
  return line;
}

struct route {
  double lat1, lon1, lat2, lon2;
};

std::vector<route> random_routes(int count) {
  std::mt19937_64 random(20261226);
  std::uniform_real_distribution<double> latitude(-90, 90);
  std::uniform_real_distribution<double> longitude(-180, 180);
  std::vector<route> routes;
  while (static_cast<int>(routes.size()) < count) {
    route r{latitude(random), longitude(random), latitude(random), longitude(random)};
    const int k = static_cast<int>(routes.size()) % 6;
    if (k == 1) r.lat2 = std::clamp(r.lat1 + r.lat2 * 1e-3, -90.0, 90.0);  // short routes
    if (k == 3) r.lat2 = -r.lat1 * 0.99;                                   // across the equator
    if (k == 5)
      r.lon2 = std::remainder(r.lon1 + 180 + r.lon2 * 1e-2, 360.0);  // near a pole's meridian
    routes.push_back(r);
  }
  return routes;
}

TEST(navigation_reference_test, course_agrees_with_geodsolve_on_a_sphere) {
#ifndef SPHERIC_GEODSOLVE
  GTEST_SKIP() << "GeographicLib's GeodSolve (geographiclib-tools) is not installed";
#else
  constexpr int cases = 6000;
  const std::vector<route> routes = random_routes(cases);
  std::ostringstream inverse;
  for (const route& r : routes) inverse << geod_line({r.lat1, r.lon1, r.lat2, r.lon2});
  // -f: lat1 lon1 azi1 lat2 lon2 azi2 s12 a12 ...; a12 is the arc in degrees.
  const std::vector<std::vector<double>> answers =
      run_geodsolve("-i -e 1 0 -f -p 12", inverse.str());
  ASSERT_EQ(answers.size(), routes.size());

  worst distance, initial, final;
  std::ostringstream direct;
  std::vector<course_result> with_vertex;
  for (std::size_t i = 0; i < routes.size(); ++i) {
    const route& q = routes[i];
    const std::string what = case_text({q.lat1, q.lon1, q.lat2, q.lon2});
    const course_result r = course(q.lat1, q.lon1, q.lat2, q.lon2);
    ASSERT_TRUE(r.error.empty()) << what << r.error;
    ASSERT_GE(answers[i].size(), 8u) << what;
    distance.note(std::fabs(r.distance - answers[i][7]), what);
    // The courses are well conditioned away from the antipode and the poles.
    if (r.distance < 179 && std::fabs(q.lat1) < 89.9 && std::fabs(q.lat2) < 89.9) {
      initial.note(azimuth_difference(r.initial, answers[i][2]), what);
      final.note(azimuth_difference(r.final, answers[i][5]), what);
    }
    ASSERT_TRUE(r.vertex.has_value()) << what;
    if (std::fabs(q.lat1) < 89.9) {
      direct << geod_line({q.lat1, q.lon1, r.initial, r.vertex->distance});
      with_vertex.push_back(r);
    }
  }
  std::printf(
      "GeodSolve -i -e 1 0: %d courses, worst distance difference %.3g deg (%s), worst initial "
      "course "
      "%.3g deg (%s), worst final course %.3g deg (%s)\n",
      cases, distance.value, distance.where.c_str(), initial.value, initial.where.c_str(),
      final.value, final.where.c_str());
  EXPECT_LT(distance.value, 1e-9) << distance.where;
  EXPECT_LT(initial.value, 1e-9) << initial.where;
  EXPECT_LT(final.value, 1e-9) << final.where;

  // Sailing the initial course for the vertex's distance reaches the vertex,
  // heading due east or west there.
  const std::vector<std::vector<double>> ends = run_geodsolve("-e 1 0 -a -p 12", direct.str());
  ASSERT_EQ(ends.size(), with_vertex.size());
  worst latitude, longitude, heading;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const course_vertex& v = *with_vertex[i].vertex;
    ASSERT_GE(ends[i].size(), 3u);
    const std::string what = case_text({v.lat, v.lon.value_or(NAN), v.distance});
    latitude.note(std::fabs(ends[i][0] - v.lat), what);
    if (v.lon && std::fabs(v.lat) < 89.9) {
      longitude.note(azimuth_difference(ends[i][1], *v.lon), what);
      heading.note(std::fabs(std::fabs(ends[i][2]) - 90), what);
    }
  }
  std::printf(
      "GeodSolve -e 1 0 -a: %zu vertices, worst latitude difference %.3g deg (%s), worst longitude "
      "%.3g deg "
      "(%s), worst heading from due east or west %.3g deg (%s)\n",
      ends.size(), latitude.value, latitude.where.c_str(), longitude.value, longitude.where.c_str(),
      heading.value, heading.where.c_str());
  EXPECT_LT(latitude.value, 1e-9) << latitude.where;
  EXPECT_LT(longitude.value, 1e-9) << longitude.where;
  EXPECT_LT(heading.value, 1e-9) << heading.where;
#endif
}

// The edges of each coordinate, every combination, against GeodSolve: the
// distance always, the courses where they are well conditioned (off the
// poles, whose courses GeodSolve takes from the longitude given there, and
// away from the antipode).
TEST(navigation_reference_test, course_at_the_edges_agrees_with_geodsolve_on_a_sphere) {
#ifndef SPHERIC_GEODSOLVE
  GTEST_SKIP() << "GeographicLib's GeodSolve (geographiclib-tools) is not installed";
#else
  const double latitudes[] = {-90,    -90 + 1e-13, -89.999999, -45,       -1e-10,     -1e-300, 0,
                              1e-300, 1e-10,       45,         89.999999, 90 - 1e-13, 90};
  const double longitudes[] = {-180, -180 + 1e-13, -90, -1e-300, 0, 1e-10, 90, 180 - 1e-13, 180};
  std::vector<route> routes;
  std::vector<course_result> results;
  std::ostringstream inverse;
  for (const double lat1 : latitudes) {
    for (const double lat2 : latitudes) {
      for (const double lon1 : {-180.0, 0.0, 179.5}) {
        for (const double lon2 : longitudes) {
          const course_result r = course(lat1, lon1, lat2, lon2);
          if (!r.error.empty()) continue;  // the same point or antipodal points
          routes.push_back({lat1, lon1, lat2, lon2});
          results.push_back(r);
          inverse << geod_line({lat1, lon1, lat2, lon2});
        }
      }
    }
  }
  const std::vector<std::vector<double>> answers =
      run_geodsolve("-i -e 1 0 -f -p 12", inverse.str());
  ASSERT_EQ(answers.size(), routes.size());
  worst distance, initial, final;
  for (std::size_t i = 0; i < routes.size(); ++i) {
    const route& q = routes[i];
    const course_result& r = results[i];
    ASSERT_GE(answers[i].size(), 8u);
    const std::string what = case_text({q.lat1, q.lon1, q.lat2, q.lon2});
    distance.note(std::fabs(r.distance - answers[i][7]), what);
    if (r.distance < 179 && r.distance > 1e-6 && std::fabs(q.lat1) < 89 && std::fabs(q.lat2) < 89) {
      initial.note(azimuth_difference(r.initial, answers[i][2]), what);
      final.note(azimuth_difference(r.final, answers[i][5]), what);
    }
  }
  std::printf(
      "GeodSolve -i -e 1 0 at the edges: %zu courses, worst distance difference %.3g deg (%s), "
      "worst "
      "initial course %.3g deg (%s), worst final course %.3g deg (%s)\n",
      routes.size(), distance.value, distance.where.c_str(), initial.value, initial.where.c_str(),
      final.value, final.where.c_str());
  EXPECT_LT(distance.value, 1e-9) << distance.where;
  EXPECT_LT(initial.value, 1e-9) << initial.where;
  EXPECT_LT(final.value, 1e-9) << final.where;
#endif
}

}  // namespace
}  // namespace spheric
