// The navigation of the WebAssembly build (the library as the page compiles
// it, tests/library/reference/navigation_driver.cpp run by node) against the
// references of navigation_reference_test.cpp: ERFA's conversions between
// hour angle and declination and azimuth and altitude, and GeographicLib's
// GeodSolve on a sphere of radius 1. The references run here, natively;
// the cases go to the driver in one batch. Skipped without the driver (no
// em++), node, ERFA or GeodSolve. Each test prints its count and the worst
// difference.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#ifdef SPHERIC_HAVE_ERFA
#include <erfa.h>
#endif

namespace {

constexpr double rad = std::numbers::pi / 180;

// The remainder folds the difference into -180 to 180 before the sign is dropped, so azimuths on
// either side of north compare as close: 359.9999 and 0.0001 differ by 0.0002, not 359.9998.
double azimuth_difference(double x, double y) {
  return std::fabs(std::remainder(x - y, 360.0));
}

// Keeps the largest difference noted and the case that gave it. `where` stays empty while the
// differences are zero.
struct worst {
  double value = 0;
  std::string where;
  void note(double difference, const std::string& what) {
    // A NaN compares false with `>`, so it needs its own test. Once stored it cannot be displaced
    // by a number, since `difference > NaN` is false too, and the closing EXPECT_LT then fails on
    // it.
    if (difference > value || std::isnan(difference)) {
      value = difference;
      where = what;
    }
  }
};

// The numbers of each line `command` writes for `input` (NaN as "nan").
std::vector<std::vector<double>> run_lines(const std::string& command, const std::string& input) {
  // A writable array, because mkstemp puts the chosen name over the X's.
  char path[] = "/tmp/spheric-navigation-wasm-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  close(fd);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the command below opens it.
  std::ofstream(path) << input;
  std::vector<std::vector<double>> lines;
  if (FILE* pipe = popen((command + " < " + path).c_str(), "r")) {
    // A line has to fit in this buffer with its newline; a longer one would come back as two
    // entries and break the match between line and case.
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
      std::vector<double> numbers;
      char* at = buffer;
      for (;;) {
        char* end = nullptr;
        const double v = std::strtod(at, &end);
        // strtod leaves `end` at the start when it finds no number, which happens at the newline
        // or at a word. A line that begins with text therefore gives an empty vector, still
        // holding its place in the order.
        if (end == at) break;
        numbers.push_back(v);
        at = end;
      }
      lines.push_back(numbers);
    }
    // pclose waits for the command, so the file can go afterwards. The exit status is not looked
    // at: a command that fails early shows up as too few lines, which the callers check.
    pclose(pipe);
  }
  std::remove(path);
  return lines;
}

// Seventeen significant digits bring a double back exactly, so the driver and the native reference
// work on the same values. The same text labels a case in failure messages.
std::string numbers_text(std::initializer_list<double> values, const char* format = "%.17g") {
  std::string text;
  char number[64];
  for (double v : values) {
    std::snprintf(number, sizeof number, format, v);
    text += number;
    text += ' ';
  }
  return text;
}

// The driver run by node, or empty when either is missing.
std::string driver_command() {
#if defined(SPHERIC_NAVIGATION_DRIVER) && defined(SPHERIC_NODE)
  if (access(SPHERIC_NAVIGATION_DRIVER, R_OK) == 0 && access(SPHERIC_NODE, X_OK) == 0) {
    return std::string(SPHERIC_NODE) + " " + SPHERIC_NAVIGATION_DRIVER;
  }
#endif
  return {};
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, and that
// has to be the test body. It also declares the command's variable there, so it cannot be wrapped
// in a block.
#define SKIP_WITHOUT_DRIVER(command)            \
  const std::string command = driver_command(); \
  if (command.empty()) GTEST_SKIP() << "the WebAssembly driver or node is missing"

struct sight_case {
  double lat, dec, lha;
};

// Sends latitude, declination and hour angle in degrees to the driver, which answers altitude and
// azimuth, and compares these with eraHd2ae, which works in radians.
TEST(navigation_wasm_test, sight_under_node_agrees_with_erfa_hd2ae) {
#ifndef SPHERIC_HAVE_ERFA
  GTEST_SKIP() << "ERFA (liberfa-dev) is not installed";
#else
  SKIP_WITHOUT_DRIVER(driver);
  std::vector<sight_case> cases;
  // The fixed seed repeats the same cases from run to run, so a reported worst case can be found
  // again.
  std::mt19937_64 random(20261224);
  std::uniform_real_distribution<double> latitude(-90, 90);
  std::uniform_real_distribution<double> hour_angle(0, 360);
  for (int i = 0; i < 8000; ++i) {
    sight_case s{latitude(random), latitude(random), hour_angle(random)};
    // Near the meridian, the horizon and the poles, as the native test.
    if (i % 8 == 1) {
      // Shrinks the distance to the nearest of 0, 180 and 360 a millionfold: 200 becomes 180.00002
      // and 300 becomes 359.99994. Adding 360 before fmod keeps the result from going negative.
      const double m = std::round(s.lha / 180) * 180;
      s.lha = std::fmod(m + (s.lha - m) * 1e-6 + 360, 360);
    }
    if (i % 8 == 3) s.dec = std::clamp(-s.lat + (s.dec / 90) * 1e-3, -90.0, 90.0);
    // Moves the latitude to within 0.009 degrees of the pole of its own hemisphere: -50 becomes
    // -89.995.
    if (i % 8 == 5) s.lat = std::copysign(90 - std::fabs(s.lat) * 1e-4, s.lat);
    cases.push_back(s);
  }
  const double edges[] = {-90,    -90 + 1e-13, -89.999999, -45,       -1e-10,     -1e-300, 0,
                          1e-300, 1e-10,       45,         89.999999, 90 - 1e-13, 90};
  const double hour_angles[] = {0,           4.9e-324, 1e-300,      1e-10, 90,
                                180 - 1e-13, 180,      180 + 1e-13, 270,   360 - 1e-13};
  // 13 latitudes by 13 declinations by 10 hour angles add 1690 cases to the 8000 random ones.
  for (double lat : edges)
    for (double dec : edges)
      for (double lha : hour_angles) cases.push_back({lat, dec, lha});

  std::string input;
  for (const sight_case& s : cases) input += "sight " + numbers_text({s.lat, s.dec, s.lha}) + "\n";
  const auto answers = run_lines(driver, input);
  ASSERT_EQ(answers.size(), cases.size());
  worst altitude, azimuth;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const sight_case& s = cases[i];
    const std::string what = numbers_text({s.lat, s.dec, s.lha});
    ASSERT_EQ(answers[i].size(), 2u) << what;
    double az = 0, el = 0;
    eraHd2ae(s.lha * rad, s.dec * rad, s.lat * rad, &az, &el);
    altitude.note(std::fabs(answers[i][0] - el / rad), what);
    // Close to the zenith or nadir, or with the observer close to a pole, a tiny change of input
    // swings the azimuth widely, so there the altitude alone is compared. The latitudes moved to
    // the poles above, 89.991 and beyond, fall under this.
    if (std::fabs(el / rad) < 89 && std::fabs(s.lat) < 89.99) {
      azimuth.note(azimuth_difference(answers[i][1], az / rad), what);
    }
  }
  std::printf(
      "ERFA eraHd2ae, under node: %zu sights, worst altitude %.3g deg (%s), azimuth %.3g deg "
      "(%s)\n",
      cases.size(), altitude.value, altitude.where.c_str(), azimuth.value, azimuth.where.c_str());
  EXPECT_LT(altitude.value, 1e-9) << altitude.where;
  EXPECT_LT(azimuth.value, 1e-9) << azimuth.where;
#endif
}

// Checks the two azimuths backwards: each is given to eraAe2hd with altitude 0, and the
// declination that comes out has to be the one asked about.
TEST(navigation_wasm_test, amplitude_under_node_agrees_with_erfa_ae2hd) {
#ifndef SPHERIC_HAVE_ERFA
  GTEST_SKIP() << "ERFA (liberfa-dev) is not installed";
#else
  SKIP_WITHOUT_DRIVER(driver);
  std::vector<std::pair<double, double>> cases;
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> latitude(-89.9, 89.9);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 4000; ++i) {
    const double lat = latitude(random);
    // A body crosses the horizon when its declination is smaller in size than 90 less the
    // latitude. At latitude 60 the factor keeps it below 29.97, just short of grazing.
    cases.emplace_back(lat, unit(random) * (90 - std::fabs(lat)) * 0.999);
  }
  const double edges[] = {-89.8,    -45,    -1e-10, -1e-300, -4.9e-324, 0,
                          4.9e-324, 1e-300, 1e-10,  45,      89.8};
  for (double lat : edges)
    for (double dec : edges)
      if (std::fabs(lat) + std::fabs(dec) <= 89.9) cases.emplace_back(lat, dec);

  std::string input;
  for (const auto& [lat, dec] : cases) input += "amplitude " + numbers_text({lat, dec}) + "\n";
  const auto answers = run_lines(driver, input);
  ASSERT_EQ(answers.size(), cases.size());
  worst declination;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto [lat, dec] = cases[i];
    const std::string what = numbers_text({lat, dec});
    ASSERT_EQ(answers[i].size(), 2u) << what;
    double ha = 0, back = 0;
    eraAe2hd(answers[i][0] * rad, 0, lat * rad, &ha, &back);
    declination.note(std::fabs(back / rad - dec), what);
    // Hour angle counts westward, so a negative sine means east of the meridian. The small
    // allowance covers rounding when the hour angle is close to 0 or 180 degrees.
    EXPECT_LT(std::sin(ha), 1e-15) << "rising west of the meridian: " << what;
    eraAe2hd(answers[i][1] * rad, 0, lat * rad, &ha, &back);
    declination.note(std::fabs(back / rad - dec), what);
    EXPECT_GT(std::sin(ha), -1e-15) << "setting east of the meridian: " << what;
  }
  std::printf("ERFA eraAe2hd, under node: %zu amplitudes, worst declination %.3g deg (%s)\n",
              cases.size(), declination.value, declination.where.c_str());
  EXPECT_LT(declination.value, 1e-9) << declination.where;
#endif
}

TEST(navigation_wasm_test, course_under_node_agrees_with_geodsolve_on_a_sphere) {
#ifndef SPHERIC_GEODSOLVE
  GTEST_SKIP() << "GeographicLib's GeodSolve (geographiclib-tools) is not installed";
#else
  SKIP_WITHOUT_DRIVER(driver);
  struct route {
    double lat1, lon1, lat2, lon2;
  };
  std::vector<route> routes;
  std::mt19937_64 random(20261226);
  std::uniform_real_distribution<double> latitude(-90, 90);
  std::uniform_real_distribution<double> longitude(-180, 180);
  while (routes.size() < 4000) {
    route r{latitude(random), longitude(random), latitude(random), longitude(random)};
    // The index of the route about to be added, so three in six are bent towards hard cases:
    // nearly equal latitudes, nearly opposite latitudes, and longitudes within 1.8 degrees of half
    // a turn apart.
    const std::size_t k = routes.size() % 6;
    if (k == 1) r.lat2 = std::clamp(r.lat1 + r.lat2 * 1e-3, -90.0, 90.0);
    if (k == 3) r.lat2 = -r.lat1 * 0.99;
    if (k == 5) r.lon2 = std::remainder(r.lon1 + 180 + r.lon2 * 1e-2, 360.0);
    routes.push_back(r);
  }
  std::string input, inverse;
  for (const route& r : routes) {
    input += "course " + numbers_text({r.lat1, r.lon1, r.lat2, r.lon2}) + "\n";
    // GeodSolve reads "e" as a hemisphere: fixed notation.
    inverse += numbers_text({r.lat1, r.lon1, r.lat2, r.lon2}, "%.20f") + "\n";
  }
  const auto answers = run_lines(driver, input);
  ASSERT_EQ(answers.size(), routes.size());
  const auto references =
      run_lines(std::string(SPHERIC_GEODSOLVE) + " -i -e 1 0 -f -p 12", inverse);
  // Both batches were written in route order, so equal counts let one index serve routes, answers
  // and references.
  ASSERT_EQ(references.size(), routes.size());

  worst distance, initial, final;
  std::string direct;
  // Routes without a usable vertex are left out of the second batch; this maps a line of that
  // batch back to its route.
  std::vector<std::size_t> with_vertex;
  for (std::size_t i = 0; i < routes.size(); ++i) {
    const route& q = routes[i];
    const std::vector<double>& a = answers[i];
    const std::string what = numbers_text({q.lat1, q.lon1, q.lat2, q.lon2});
    ASSERT_EQ(a.size(), 6u) << what;
    ASSERT_GE(references[i].size(), 8u) << what;
    // Field 7 of GeodSolve's full output is the arc length in degrees; fields 2 and 5 are the
    // azimuths at the two ends.
    distance.note(std::fabs(a[0] - references[i][7]), what);
    // Near the antipode or a pole the azimuths are badly determined, while the distance is not.
    if (a[0] < 179 && std::fabs(q.lat1) < 89.9 && std::fabs(q.lat2) < 89.9) {
      initial.note(azimuth_difference(a[1], references[i][2]), what);
      final.note(azimuth_difference(a[2], references[i][5]), what);
    }
    // The last field is the distance to the vertex, NaN when the driver gives none.
    if (std::fabs(q.lat1) < 89.9 && !std::isnan(a[5])) {
      direct += numbers_text({q.lat1, q.lon1, a[1], a[5]}, "%.20f") + "\n";
      with_vertex.push_back(i);
    }
  }
  // Sailing the initial course for the vertex's distance reaches the vertex.
  const auto ends = run_lines(std::string(SPHERIC_GEODSOLVE) + " -e 1 0 -a -p 12", direct);
  ASSERT_EQ(ends.size(), with_vertex.size());
  worst vertex;
  for (std::size_t j = 0; j < ends.size(); ++j) {
    const std::vector<double>& a = answers[with_vertex[j]];
    ASSERT_GE(ends[j].size(), 2u);
    const std::string what = numbers_text({a[3], a[4], a[5]});
    vertex.note(std::fabs(ends[j][0] - a[3]), what);
    // The latitude is compared in either case; the longitude needs a number to compare with and a
    // vertex away from the pole, where meridians crowd together.
    if (!std::isnan(a[4]) && std::fabs(a[3]) < 89.9) {
      vertex.note(azimuth_difference(ends[j][1], a[4]), what);
    }
  }
  std::printf(
      "GeodSolve, under node: %zu courses, worst distance %.3g deg (%s), initial %.3g (%s), "
      "final %.3g (%s); %zu vertices, worst %.3g deg (%s)\n",
      routes.size(), distance.value, distance.where.c_str(), initial.value, initial.where.c_str(),
      final.value, final.where.c_str(), ends.size(), vertex.value, vertex.where.c_str());
  EXPECT_LT(distance.value, 1e-9) << distance.where;
  EXPECT_LT(initial.value, 1e-9) << initial.where;
  EXPECT_LT(final.value, 1e-9) << final.where;
  EXPECT_LT(vertex.value, 1e-9) << vertex.where;
#endif
}

}  // namespace
