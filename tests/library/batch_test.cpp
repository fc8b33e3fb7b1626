// The array functions against the scalar ones they stand for: every vector
// kernel this CPU runs, on large random sets of each family, within 1e-9
// degrees of the scalar answer (the scalar functions are checked against
// 60-digit references elsewhere), with the same statuses and counts; NaN
// and the reason for elements without an answer; the same bits for an
// element wherever and however it is passed; null columns left alone.
#include "spheric/batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "spheric/navigation.h"
#include "spheric/triangle.h"
#if SPHERIC_HAVE_SLEEF
#include "library/batch_dispatch.h"
#endif

namespace spheric::batch {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double deg = 180 / std::numbers::pi;
constexpr double tolerance = 1e-9;

// --- Random inputs ---

struct random_source {
  std::mt19937_64 engine;
  explicit random_source(std::uint64_t seed) : engine(seed) {}
  double uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(engine);
  }
  // 10^U(lo, hi), with a random sign when `signed_`.
  double magnitude(double lo, double hi, bool signed_ = false) {
    const double x = std::pow(10.0, uniform(lo, hi));
    return signed_ && uniform(0, 1) < 0.5 ? -x : x;
  }
  bool coin() { return uniform(0, 1) < 0.5; }
  double latitude() { return std::asin(uniform(-1, 1)) * deg; }
  double longitude() { return uniform(-180, 180); }
};

double wrap_longitude(double x) {
  while (x > 180) x -= 360;
  while (x < -180) x += 360;
  return x;
}

double clamp_latitude(double x) {
  return std::clamp(x, -90.0, 90.0);
}

// The columns of one call, with room for both slots of the ambiguous case.
struct course_table {
  std::vector<double> distance, distance_nm, initial, final, vertex_lat, vertex_lon,
      vertex_distance;
  std::vector<std::uint8_t> status;
  explicit course_table(std::size_t n)
      : distance(n),
        distance_nm(n),
        initial(n),
        final(n),
        vertex_lat(n),
        vertex_lon(n),
        vertex_distance(n),
        status(n) {}
  course_columns columns(bool vertex = true) {
    return {distance.data(),
            distance_nm.data(),
            initial.data(),
            final.data(),
            vertex ? vertex_lat.data() : nullptr,
            vertex ? vertex_lon.data() : nullptr,
            vertex ? vertex_distance.data() : nullptr};
  }
};

struct triangle_table {
  std::vector<double> v[7];  // a b c A B C excess
  std::vector<std::uint8_t> count, status;
  triangle_table(std::size_t n, int slots) : count(n), status(n) {
    for (auto& c : v) c.assign(n * slots, 0.0);
  }
  triangle_columns columns() {
    return {v[0].data(), v[1].data(), v[2].data(), v[3].data(),
            v[4].data(), v[5].data(), v[6].data()};
  }
};

struct course_inputs {
  std::vector<double> lat1, lon1, lat2, lon2;
  void add(double a, double b, double c, double d) {
    lat1.push_back(a);
    lon1.push_back(b);
    lat2.push_back(c);
    lon2.push_back(d);
  }
  std::size_t size() const { return lat1.size(); }
};

struct triangle_inputs {
  std::vector<double> x, y, z;  // in the order of the call: sas (a, C, b), ssa (a, b, A)
  void add(double a, double b, double c) {
    x.push_back(a);
    y.push_back(b);
    z.push_back(c);
  }
  std::size_t size() const { return x.size(); }
};

// --- The families ---

constexpr std::size_t family_size = 40000;

course_inputs course_family(const std::string& name, std::uint64_t seed) {
  random_source r(seed);
  course_inputs in;
  while (in.size() < family_size) {
    const double lat1 = r.latitude(), lon1 = r.longitude();
    if (name == "uniform") {
      in.add(lat1, lon1, r.latitude(), r.longitude());
    } else if (name == "near") {
      // The end a hair to a degree from the start, in any direction.
      const double d = r.magnitude(-13, 0), t = r.uniform(0, 2 * std::numbers::pi);
      in.add(lat1, lon1, clamp_latitude(lat1 + d * std::cos(t)),
             wrap_longitude(lon1 + d * std::sin(t)));
    } else if (name == "near_antipodal") {
      const double d = r.magnitude(-13, 0), t = r.uniform(0, 2 * std::numbers::pi);
      in.add(lat1, lon1, clamp_latitude(-lat1 + d * std::cos(t)),
             wrap_longitude(lon1 + 180 + d * std::sin(t)));
    } else if (name == "near_pole") {
      const double p = (r.coin() ? 1 : -1) * (90 - r.magnitude(-12, 0));
      const double q = r.coin() ? (r.coin() ? 1 : -1) * (90 - r.magnitude(-12, 0)) : r.latitude();
      if (r.coin()) {
        in.add(p, lon1, q, r.longitude());
      } else {
        in.add(q, lon1, p, r.longitude());
      }
    } else if (name == "near_equator") {
      const double p = r.coin() ? 0.0 : r.magnitude(-15, -1, true);
      in.add(p, lon1, r.magnitude(-15, -1, true), r.longitude());
    } else if (name == "meridians") {
      // One meridian or opposite ones, and a hair off them.
      const double off = r.coin() ? 0.0 : r.magnitude(-13, -3, true);
      in.add(lat1, lon1, r.latitude(), wrap_longitude(lon1 + (r.coin() ? 0 : 180) + off));
    } else if (name == "east_or_west") {
      // Setting out a hair from due east or west, where the vertex lies a
      // hair ahead of the start or behind it.
      const double course = (r.coin() ? 90 : 270) + r.magnitude(-14, -4, true);
      const double f1 = lat1 / deg, t = course / deg, d = r.uniform(1, 170) / deg;
      const double f2 =
          std::asin(std::sin(f1) * std::cos(d) + std::cos(f1) * std::sin(d) * std::cos(t));
      const double l = std::atan2(std::sin(t) * std::sin(d) * std::cos(f1),
                                  std::cos(d) - std::sin(f1) * std::sin(f2));
      in.add(lat1, lon1, clamp_latitude(f2 * deg), wrap_longitude(lon1 + l * deg));
    }
  }
  return in;
}

double tiny_or(random_source& r, double usual) {
  const double u = r.uniform(0, 1);
  if (u < 0.15) return r.magnitude(-35, -3);
  if (u < 0.3) return 180 - r.magnitude(-12, -3);
  return usual;
}

// SAS inputs in the call's order: a, C, b.
triangle_inputs sas_family(const std::string& name, std::uint64_t seed) {
  random_source r(seed);
  triangle_inputs in;
  while (in.size() < family_size) {
    if (name == "uniform") {
      in.add(r.uniform(0, 180), r.uniform(0, 180), r.uniform(0, 180));
    } else if (name == "small") {
      const double s = r.magnitude(-25, 0);
      in.add(s * r.uniform(0.1, 1), r.uniform(0, 180), s * r.uniform(0.1, 1));
    } else if (name == "edges") {
      // Any element tiny or a hair from 180.
      in.add(tiny_or(r, r.uniform(0, 180)), tiny_or(r, r.uniform(0, 180)),
             tiny_or(r, r.uniform(0, 180)));
    } else if (name == "thin") {
      // Two sides a hair apart and a small or nearly straight angle between
      // them: a form chosen for the wrong C would cancel.
      const double a = r.uniform(1, 179), b = a + r.magnitude(-12, -3, true);
      const double C = r.coin() ? r.magnitude(-12, -3) : 180 - r.magnitude(-12, -3);
      in.add(a, C, std::clamp(b, 1e-9, 180 - 1e-9));
    }
  }
  return in;
}

// A proper triangle's a, b and A.
bool random_ssa(random_source& r, double& a, double& b, double& A) {
  const given_element given[] = {{element::a, r.uniform(0, 180)},
                                 {element::C, r.uniform(0, 180)},
                                 {element::b, r.uniform(0, 180)}};
  const triangle_set set = solve_general(given);
  if (set.count == 0) return false;
  a = set.triangles[0].a;
  b = set.triangles[0].b;
  A = set.triangles[0].A;
  return true;
}

// SSA inputs in the call's order: a, b, A.
triangle_inputs ssa_family(const std::string& name, std::uint64_t seed) {
  random_source r(seed);
  triangle_inputs in;
  while (in.size() < family_size) {
    if (name == "uniform") {
      in.add(r.uniform(0, 180), r.uniform(0, 180), r.uniform(0, 180));
    } else if (name == "solvable") {
      // Taken from a triangle: one or two solutions.
      double a, b, A;
      if (random_ssa(r, a, b, A)) in.add(a, b, A);
    } else if (name == "sine_near_1") {
      // sin B = sin b sin A / sin a a hair from 1 either way.
      const double a = r.uniform(0, 180), b = r.uniform(0, 180);
      const double ratio = std::sin(a / deg) / std::sin(b / deg);
      if (ratio >= 1) continue;
      const double s = std::min(1.0, ratio * (1 + r.magnitude(-14, -2, true)));
      const double A = std::asin(s) * deg;
      in.add(a, b, r.coin() ? A : 180 - A);
    } else if (name == "rule_edges") {
      // a a hair from b or from 180 - b, and A, B near their own edges.
      double a, b, A;
      if (!random_ssa(r, a, b, A)) continue;
      const double e = r.magnitude(-14, -4, true);
      const int kind = static_cast<int>(r.uniform(0, 3));
      if (kind == 0) b = std::clamp(a + e, 1e-9, 180 - 1e-9);
      if (kind == 1) b = std::clamp(180 - a + e, 1e-9, 180 - 1e-9);
      if (kind == 2) A = std::clamp(A + e, 1e-9, 180 - 1e-9);
      in.add(a, b, A);
    } else if (name == "near_one") {
      // Two triangles all but one: sin B a hair below 1, where the two
      // roots B and 180 - B meet. Where b lies a few units in the last
      // place from a (toward the larger sine), A is taken where cos^2 B
      // would be 0 and moved a few hundred units away from 90, so that
      // cos^2 B sin^2 a = sin(a - b) sin(a + b) + (sin b cos A)^2 is a
      // little above 0: the two triangles lie from under 1e-9 degrees
      // apart (one triangle) to some 1e-8, across the band where the
      // kernel leaves them to the scalar function and beyond.
      double a = r.magnitude(-3, 1);
      if (r.coin()) a = 180 - a;
      double b = a;
      const int units = 1 + static_cast<int>(r.uniform(0, 4));
      for (int k = 0; k < units; ++k) b = std::nextafter(b, a < 90 ? 180.0 : 0.0);
      const double cross = std::sin((a - b) / deg) * std::sin((a + b) / deg);
      if (!(cross < 0)) continue;
      double A = std::acos(std::sqrt(-cross) / std::sin(b / deg)) * deg;
      if (r.coin()) A = 180 - A;
      const int away = static_cast<int>(r.uniform(0, 300));
      for (int k = 0; k < away; ++k) A = std::nextafter(A, A < 90 ? 0.0 : 180.0);
      in.add(a, b, A);
    } else if (name == "equal_or_supplementary") {
      // a = b or a + b = 180 exactly, where the scalar function takes exact
      // values (B = A, or B = 180 - A).
      const double a = r.uniform(0, 180), A = r.uniform(0, 180);
      in.add(a, r.coin() ? a : 180 - a, A);
    }
  }
  return in;
}

// --- Comparison with the scalar functions ---

// How far apart two values are: around the circle for azimuths and
// longitudes; 0 when both are NaN, infinite when only one is.
double apart(double x, double y, bool circular = false) {
  if (std::isnan(x) && std::isnan(y)) return 0;
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::infinity();
  const double d = std::fabs(x - y);
  return circular ? std::fmin(d, 360 - d) : d;
}

struct tally {
  std::size_t elements = 0;
  std::size_t outside = 0;  // elements further than the tolerance
  std::size_t status_differs = 0;
  std::size_t count_differs = 0;
  double worst = 0;
  std::size_t worst_at = 0;
  void add(std::size_t i, double d) {
    if (d > worst) {
      worst = d;
      worst_at = i;
    }
  }
};

using course_call = std::function<void(std::size_t, const double*, const double*, const double*,
                                       const double*, const course_columns&, std::uint8_t*)>;
using sas_call = std::function<void(std::size_t, const double*, const double*, const double*,
                                    const triangle_columns&, std::uint8_t*)>;
using ssa_call = std::function<void(std::size_t, const double*, const double*, const double*,
                                    const triangle_columns&, std::uint8_t*, std::uint8_t*)>;

// The scalar answers of a family, computed once for every path.
std::vector<course_result> scalar_courses(const course_inputs& in) {
  std::vector<course_result> out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    out.push_back(spheric::course(in.lat1[i], in.lon1[i], in.lat2[i], in.lon2[i]));
  }
  return out;
}

tally compare_course(const course_call& call, const course_inputs& in,
                     const std::vector<course_result>& scalar, bool vertex) {
  const std::size_t n = in.size();
  course_table t(n);
  call(n, in.lat1.data(), in.lon1.data(), in.lat2.data(), in.lon2.data(), t.columns(vertex),
       t.status.data());
  tally y;
  y.elements = n;
  for (std::size_t i = 0; i < n; ++i) {
    const course_result& r = scalar[i];
    const bool ok = r.reason == navigation_reason::none;
    if (t.status[i] != static_cast<std::uint8_t>(r.reason)) ++y.status_differs;
    double d = std::fmax(apart(t.distance[i], ok ? r.distance : nan),
                         apart(t.distance_nm[i] / 60, ok ? r.distance : nan));
    d = std::fmax(d, apart(t.initial[i], ok ? r.initial : nan, true));
    d = std::fmax(d, apart(t.final[i], ok ? r.final : nan, true));
    if (vertex) {
      const bool v = ok && r.vertex;
      d = std::fmax(d, apart(t.vertex_lat[i], v ? r.vertex->lat : nan));
      d = std::fmax(d, apart(t.vertex_lon[i], v && r.vertex->lon ? *r.vertex->lon : nan, true));
      d = std::fmax(d, apart(t.vertex_distance[i], v ? r.vertex->distance : nan));
    }
    if (d > tolerance) ++y.outside;
    y.add(i, d);
  }
  return y;
}

// The scalar triangles of a given element triple.
triangle_set scalar_set(element e0, double v0, element e1, double v1, element e2, double v2) {
  const given_element given[] = {{e0, v0}, {e1, v1}, {e2, v2}};
  return solve_general(given);
}

// The largest difference of one slot from the scalar triangle (or NaN), in
// degrees; with `relative`, a side, angle or excess below 1e-3 degrees
// relative to itself as well (a triangle of small given parts keeps its
// relative precision, its area too).
double triangle_apart(const triangle_table& t, std::size_t at, const triangle* s, bool relative) {
  const double want[7] = {s ? s->a : nan, s ? s->b : nan, s ? s->c : nan,     s ? s->A : nan,
                          s ? s->B : nan, s ? s->C : nan, s ? s->excess : nan};
  double d = 0;
  for (int k = 0; k < 7; ++k) {
    const double got = t.v[k][at];
    double e = apart(got, want[k]);
    if (relative && std::isfinite(e) && std::fabs(want[k]) < 1e-3 && want[k] != 0) {
      e = std::fmax(e, std::fabs(got - want[k]) / std::fabs(want[k]));
    }
    d = std::fmax(d, e);
  }
  return d;
}

std::vector<triangle_set> scalar_sets(const triangle_inputs& in, element e0, element e1,
                                      element e2) {
  std::vector<triangle_set> out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    out.push_back(scalar_set(e0, in.x[i], e1, in.y[i], e2, in.z[i]));
  }
  return out;
}

tally compare_sas(const sas_call& call, const triangle_inputs& in,
                  const std::vector<triangle_set>& scalar, bool relative) {
  const std::size_t n = in.size();
  triangle_table t(n, 1);
  call(n, in.x.data(), in.y.data(), in.z.data(), t.columns(), t.status.data());
  tally y;
  y.elements = n;
  for (std::size_t i = 0; i < n; ++i) {
    const triangle_set& s = scalar[i];
    const std::uint8_t code = s.count > 0 ? 0 : static_cast<std::uint8_t>(s.reason.code);
    if (t.status[i] != code) ++y.status_differs;
    const double d = triangle_apart(t, i, s.count > 0 ? &s.triangles[0] : nullptr, relative);
    if (d > tolerance) ++y.outside;
    y.add(i, d);
  }
  return y;
}

tally compare_ssa(const ssa_call& call, const triangle_inputs& in,
                  const std::vector<triangle_set>& scalar) {
  const std::size_t n = in.size();
  triangle_table t(n, 2);
  call(n, in.x.data(), in.y.data(), in.z.data(), t.columns(), t.count.data(), t.status.data());
  tally y;
  y.elements = n;
  for (std::size_t i = 0; i < n; ++i) {
    const triangle_set& s = scalar[i];
    const std::uint8_t code = s.count > 0 ? 0 : static_cast<std::uint8_t>(s.reason.code);
    if (t.status[i] != code) ++y.status_differs;
    if (t.count[i] != s.count) {
      ++y.count_differs;
      continue;
    }
    double d = 0;
    for (int k = 0; k < 2; ++k) {
      d = std::fmax(d,
                    triangle_apart(t, 2 * i + k, k < s.count ? &s.triangles[k] : nullptr, false));
    }
    if (d > tolerance) ++y.outside;
    y.add(i, d);
  }
  return y;
}

// --- Which arithmetic: every kernel set this CPU runs, and the public call ---

struct path {
  std::string name;
  course_call course_fn;
  sas_call sas_fn;
  ssa_call ssa_fn;
};

std::string inputs_of(const course_inputs& in, std::size_t i) {
  char text[160];
  std::snprintf(text, sizeof text, "(%.17g, %.17g) to (%.17g, %.17g)", in.lat1[i], in.lon1[i],
                in.lat2[i], in.lon2[i]);
  return text;
}

std::string inputs_of(const triangle_inputs& in, std::size_t i) {
  char text[120];
  std::snprintf(text, sizeof text, "%.17g %.17g %.17g", in.x[i], in.y[i], in.z[i]);
  return text;
}

std::vector<path> paths() {
  std::vector<path> out;
  out.push_back({"best", course, sas, ssa});
#if SPHERIC_HAVE_SLEEF
  for (const detail::kernel_set* k :
       {&detail::sse2_kernels, &detail::avx2_kernels, &detail::avx512_kernels}) {
    if (!detail::runs_here(*k)) continue;
    out.push_back({k->name,
                   [k](std::size_t n, const double* a, const double* b, const double* c,
                       const double* d, const course_columns& o,
                       std::uint8_t* s) { detail::course_with(*k, n, a, b, c, d, o, s); },
                   [k](std::size_t n, const double* a, const double* b, const double* c,
                       const triangle_columns& o,
                       std::uint8_t* s) { detail::sas_with(*k, n, a, b, c, o, s); },
                   [k](std::size_t n, const double* a, const double* b, const double* c,
                       const triangle_columns& o, std::uint8_t* count,
                       std::uint8_t* s) { detail::ssa_with(*k, n, a, b, c, o, count, s); }});
  }
#endif
  return out;
}

void report(const std::string& what, const std::string& kernels, const tally& y) {
  std::printf(
      "%-28s %-7s %7zu elements: worst %.3g deg (element %zu), %zu beyond 1e-9, "
      "%zu statuses and %zu counts differ\n",
      what.c_str(), kernels.c_str(), y.elements, y.worst, y.worst_at, y.outside, y.status_differs,
      y.count_differs);
}

TEST(batch_test, course_matches_the_scalar_course_in_every_family) {
  const char* families[] = {"uniform",      "near",      "near_antipodal", "near_pole",
                            "near_equator", "meridians", "east_or_west"};
  std::uint64_t seed = 1;
  for (const char* family : families) {
    const course_inputs in = course_family(family, seed++);
    const std::vector<course_result> scalar = scalar_courses(in);
    for (const path& p : paths()) {
      for (bool vertex : {false, true}) {
        const tally y = compare_course(p.course_fn, in, scalar, vertex);
        report(std::string("course ") + family + (vertex ? " +vertex" : ""), p.name, y);
        EXPECT_EQ(y.outside, 0u) << family << " " << p.name << " worst at "
                                 << inputs_of(in, y.worst_at);
        EXPECT_EQ(y.status_differs, 0u) << family << " " << p.name;
      }
    }
  }
}

TEST(batch_test, sas_matches_the_scalar_solver_in_every_family) {
  std::uint64_t seed = 100;
  for (const char* family : {"uniform", "small", "edges", "thin"}) {
    const triangle_inputs in = sas_family(family, seed++);
    const std::vector<triangle_set> scalar = scalar_sets(in, element::a, element::C, element::b);
    for (const path& p : paths()) {
      const tally y = compare_sas(p.sas_fn, in, scalar, std::string(family) == "small");
      report(std::string("sas ") + family, p.name, y);
      EXPECT_EQ(y.outside, 0u) << family << " " << p.name << " worst at "
                               << inputs_of(in, y.worst_at);
      EXPECT_EQ(y.status_differs, 0u) << family << " " << p.name;
    }
  }
}

TEST(batch_test, ssa_matches_the_scalar_solver_in_every_family) {
  std::uint64_t seed = 200;
  for (const char* family :
       {"uniform", "solvable", "sine_near_1", "rule_edges", "near_one", "equal_or_supplementary"}) {
    const triangle_inputs in = ssa_family(family, seed++);
    const std::vector<triangle_set> scalar = scalar_sets(in, element::a, element::b, element::A);
    for (const path& p : paths()) {
      const tally y = compare_ssa(p.ssa_fn, in, scalar);
      report(std::string("ssa ") + family, p.name, y);
      EXPECT_EQ(y.outside, 0u) << family << " " << p.name << " worst at "
                               << inputs_of(in, y.worst_at);
      EXPECT_EQ(y.status_differs, 0u) << family << " " << p.name;
      EXPECT_EQ(y.count_differs, 0u) << family << " " << p.name;
    }
  }
}

// --- Elements without an answer ---

constexpr double inf = std::numeric_limits<double>::infinity();

struct bad_course {
  const char* name;
  double lat1, lon1, lat2, lon2;
  navigation_reason reason;
};

// Each among ordinary elements, in the vector part of an array and in its
// padded tail: NaN in every column and the reason as the status.
TEST(batch_test, course_elements_without_an_answer_are_nan_with_their_reason) {
  const bad_course cases[] = {
      {"latitude above 90", 90.5, 0, 10, 10, navigation_reason::latitude_outside},
      {"latitude NaN", 10, 0, nan, 10, navigation_reason::latitude_outside},
      {"latitude infinite", -inf, 0, 10, 10, navigation_reason::latitude_outside},
      {"longitude beyond 180", 10, 180.5, 20, 10, navigation_reason::longitude_outside},
      {"longitude NaN", 10, 0, 20, nan, navigation_reason::longitude_outside},
      {"the same point", 30, 40, 30, 40, navigation_reason::same_point},
      {"the same point, longitudes 180 and -180", 30, 180, 30, -180, navigation_reason::same_point},
      {"the same pole, longitudes apart", 90, 10, 90, -70, navigation_reason::same_point},
      {"antipodal points", 30, 40, -30, -140, navigation_reason::antipodal},
      {"the poles", -90, 0, 90, 100, navigation_reason::antipodal},
  };
  for (const bad_course& b : cases) {
    for (std::size_t at : {std::size_t{3}, std::size_t{17}}) {
      course_inputs in;
      for (std::size_t i = 0; i < 19; ++i) in.add(10 + i, 20, 30, 40 + i);
      in.lat1[at] = b.lat1;
      in.lon1[at] = b.lon1;
      in.lat2[at] = b.lat2;
      in.lon2[at] = b.lon2;
      course_table t(in.size());
      course(in.size(), in.lat1.data(), in.lon1.data(), in.lat2.data(), in.lon2.data(), t.columns(),
             t.status.data());
      EXPECT_EQ(t.status[at], static_cast<std::uint8_t>(b.reason)) << b.name;
      for (const std::vector<double>* c : {&t.distance, &t.distance_nm, &t.initial, &t.final,
                                           &t.vertex_lat, &t.vertex_lon, &t.vertex_distance}) {
        EXPECT_TRUE(std::isnan((*c)[at])) << b.name;
      }
      EXPECT_EQ(t.status[at == 3 ? 4 : 16], 0) << b.name << ": a neighbour";
      EXPECT_FALSE(std::isnan(t.distance[at == 3 ? 4 : 16])) << b.name << ": a neighbour";
    }
  }
}

struct bad_triangle {
  const char* name;
  double x, y, z;  // the call's order
  reason_code reason;
};

template <class Call>
void expect_no_triangle(const bad_triangle& b, int slots, Call call) {
  for (std::size_t at : {std::size_t{2}, std::size_t{17}}) {
    triangle_inputs in;
    for (std::size_t i = 0; i < 19; ++i) in.add(40 + i, 30, 30 + i);
    in.x[at] = b.x;
    in.y[at] = b.y;
    in.z[at] = b.z;
    triangle_table t(in.size(), slots);
    std::fill(t.count.begin(), t.count.end(), std::uint8_t{9});
    call(in, t);
    EXPECT_EQ(t.status[at], static_cast<std::uint8_t>(b.reason)) << b.name;
    if (slots == 2) {
      EXPECT_EQ(t.count[at], 0) << b.name;
    }
    for (int k = 0; k < 7; ++k) {
      for (int j = 0; j < slots; ++j) {
        EXPECT_TRUE(std::isnan(t.v[k][slots * at + j])) << b.name << " column " << k;
      }
    }
    EXPECT_EQ(t.status[at == 2 ? 3 : 16], 0) << b.name << ": a neighbour";
  }
}

TEST(batch_test, triangle_elements_without_an_answer_are_nan_with_their_reason) {
  const bad_triangle sas_cases[] = {
      {"side a of 0", 0, 40, 50, reason_code::a_outside},
      {"side a of 180", 180, 50, 40, reason_code::a_outside},
      {"side b of 180", 30, 50, 180, reason_code::b_outside},
      {"angle C of 180", 30, 180, 50, reason_code::C_outside},
      {"side b negative", 30, 40, -5, reason_code::b_outside},
      {"side a NaN", nan, 40, 50, reason_code::not_finite},
      {"angle C infinite", 30, inf, 50, reason_code::not_finite},
  };
  for (const bad_triangle& b : sas_cases) {
    expect_no_triangle(b, 1, [](triangle_inputs& in, triangle_table& t) {
      sas(in.size(), in.x.data(), in.y.data(), in.z.data(), t.columns(), t.status.data());
    });
  }
  const bad_triangle ssa_cases[] = {
      {"the sine of B above 1", 20, 60, 80, reason_code::ssa_sine_A_b},
      {"both candidates break the rules", 30, 40, 150, reason_code::ssa_rule_A_b},
      {"a = b = A = 90: not determined", 90, 90, 90, reason_code::ssa_open_A_b},
      {"angle A of 180", 30, 40, 180, reason_code::A_outside},
      {"side a of 180", 180, 40, 30, reason_code::a_outside},
      {"side b of 180", 30, 180, 40, reason_code::b_outside},
      {"side b NaN", 30, nan, 40, reason_code::not_finite},
  };
  for (const bad_triangle& b : ssa_cases) {
    expect_no_triangle(b, 2, [](triangle_inputs& in, triangle_table& t) {
      ssa(in.size(), in.x.data(), in.y.data(), in.z.data(), t.columns(), t.count.data(),
          t.status.data());
    });
  }
}

// --- The element loops ---

// The same double, or both NaN.
bool same(double x, double y) {
  return (std::isnan(x) && std::isnan(y)) || x == y;
}

// The functions without a kernel answer each element by its scalar call:
// every column, each slot, the count and the status, for elements with an
// answer and without.
TEST(batch_test, the_other_functions_are_their_scalar_calls_column_by_column) {
  struct general_call {
    const char* name;
    void (*call)(std::size_t, const double*, const double*, const double*, const triangle_columns&,
                 std::uint8_t*, std::uint8_t*);
    element e0, e1, e2;
    int slots;
  };
  const general_call calls[] = {
      {"sss",
       [](std::size_t n, const double* x, const double* y, const double* z,
          const triangle_columns& o, std::uint8_t*, std::uint8_t* s) { sss(n, x, y, z, o, s); },
       element::a, element::b, element::c, 1},
      {"asa",
       [](std::size_t n, const double* x, const double* y, const double* z,
          const triangle_columns& o, std::uint8_t*, std::uint8_t* s) { asa(n, x, y, z, o, s); },
       element::A, element::c, element::B, 1},
      {"aaa",
       [](std::size_t n, const double* x, const double* y, const double* z,
          const triangle_columns& o, std::uint8_t*, std::uint8_t* s) { aaa(n, x, y, z, o, s); },
       element::A, element::B, element::C, 1},
      {"aas", aas, element::A, element::B, element::a, 2},
  };
  triangle_inputs in;
  for (const auto& t : {std::array<double, 3>{50, 60, 70},
                        {100, 30, 40},
                        {30, 40, 150},
                        {80, 100, 120},
                        {20, 150, 30},
                        {60, 60, 60},
                        {170, 100, 90}}) {
    in.add(t[0], t[1], t[2]);
  }
  for (const general_call& g : calls) {
    triangle_table t(in.size(), g.slots);
    g.call(in.size(), in.x.data(), in.y.data(), in.z.data(), t.columns(), t.count.data(),
           t.status.data());
    for (std::size_t i = 0; i < in.size(); ++i) {
      SCOPED_TRACE(std::string(g.name) + " " + inputs_of(in, i));
      const triangle_set set = scalar_set(g.e0, in.x[i], g.e1, in.y[i], g.e2, in.z[i]);
      EXPECT_EQ(t.status[i], set.count > 0 ? 0 : static_cast<std::uint8_t>(set.reason.code));
      if (g.slots == 2) {
        EXPECT_EQ(t.count[i], set.count);
      }
      for (int k = 0; k < g.slots; ++k) {
        const triangle* want = k < set.count ? &set.triangles[k] : nullptr;
        EXPECT_EQ(triangle_apart(t, g.slots * i + k, want, false), 0) << "slot " << k;
      }
    }
  }

  // The right triangle of two circular parts, with the parts' columns.
  const double first[] = {30, 50, 89, 120};
  const double second[] = {40, 50, 10, 30};
  const std::size_t n = std::size(first);
  triangle_table t(n, 2);
  std::vector<double> parts[5];
  for (auto& c : parts) c.assign(2 * n, 0.0);
  right(circular_part::side_a, circular_part::angle_bc, n, first, second, t.columns(),
        {parts[0].data(), parts[1].data(), parts[2].data(), parts[3].data(), parts[4].data()},
        t.count.data(), t.status.data());
  for (std::size_t i = 0; i < n; ++i) {
    const triangle_set set =
        solve_right({circular_part::side_a, first[i]}, {circular_part::angle_bc, second[i]});
    EXPECT_EQ(t.count[i], set.count) << i;
    EXPECT_EQ(t.status[i], set.count > 0 ? 0 : static_cast<std::uint8_t>(set.reason.code)) << i;
    for (int k = 0; k < 2; ++k) {
      const triangle* want = k < set.count ? &set.triangles[k] : nullptr;
      EXPECT_EQ(triangle_apart(t, 2 * i + k, want, false), 0) << i << " slot " << k;
      const std::array<double, 5> p =
          want ? circular_parts(*want) : std::array<double, 5>{nan, nan, nan, nan, nan};
      for (int j = 0; j < 5; ++j) {
        EXPECT_TRUE(same(parts[j][2 * i + k], p[j])) << i << " slot " << k << " part " << j;
      }
    }
  }

  // Sights with and without an observed altitude, and amplitudes.
  const double lat[] = {40, -33.5, 95, 0, 60};
  const double dec[] = {20, 10, 0, -23, 30};
  const double lha[] = {300, 45, 10, 180, 0};
  const double ho[] = {30, 20, 10, 40, 50};
  const std::size_t m = std::size(lat);
  for (const bool with_ho : {false, true}) {
    std::vector<double> hc(m), z(m), zn(m), intercept(m);
    std::vector<std::uint8_t> status(m);
    sight(m, lat, dec, lha, with_ho ? ho : nullptr,
          {hc.data(), z.data(), zn.data(), intercept.data()}, status.data());
    for (std::size_t i = 0; i < m; ++i) {
      const sight_result r = spheric::sight(lat[i], dec[i], lha[i],
                                            with_ho ? std::optional<double>(ho[i]) : std::nullopt);
      const bool ok = r.reason == navigation_reason::none;
      SCOPED_TRACE("sight " + std::to_string(i) + (with_ho ? " with ho" : ""));
      EXPECT_EQ(status[i], static_cast<std::uint8_t>(r.reason));
      EXPECT_TRUE(same(hc[i], ok ? r.hc : nan));
      EXPECT_TRUE(same(z[i], ok && r.z ? *r.z : nan));
      EXPECT_TRUE(same(zn[i], ok && r.zn ? *r.zn : nan));
      EXPECT_TRUE(same(intercept[i], ok && r.intercept ? *r.intercept : nan));
    }
  }
  std::vector<double> amplitude_of(m), rising(m), setting(m);
  std::vector<std::uint8_t> status(m);
  amplitude(m, lat, dec, {amplitude_of.data(), rising.data(), setting.data()}, status.data());
  for (std::size_t i = 0; i < m; ++i) {
    const amplitude_result r = spheric::amplitude(lat[i], dec[i]);
    const bool ok = r.reason == navigation_reason::none;
    SCOPED_TRACE("amplitude " + std::to_string(i));
    EXPECT_EQ(status[i], static_cast<std::uint8_t>(r.reason));
    EXPECT_TRUE(same(amplitude_of[i], ok ? r.amplitude : nan));
    EXPECT_TRUE(same(rising[i], ok ? r.rising : nan));
    EXPECT_TRUE(same(setting[i], ok ? r.setting : nan));
  }
}

// --- Each element stands alone ---

// Every family, the elements without an answer among them, in one order.
course_inputs mixed_courses() {
  course_inputs all;
  std::uint64_t seed = 900;
  for (const char* f :
       {"uniform", "near", "near_antipodal", "near_pole", "near_equator", "meridians"}) {
    const course_inputs in = course_family(f, seed++);
    for (std::size_t i = 0; i < 1500; ++i) all.add(in.lat1[i], in.lon1[i], in.lat2[i], in.lon2[i]);
  }
  all.add(91, 0, 0, 0);
  all.add(nan, 0, 0, 0);
  all.add(30, 40, 30, 40);
  all.add(30, 40, -30, -140);
  return all;
}

triangle_inputs mixed_triangles(bool ambiguous) {
  triangle_inputs all;
  std::uint64_t seed = 950;
  const std::vector<std::string> families =
      ambiguous ? std::vector<std::string>{"uniform", "solvable", "sine_near_1", "rule_edges"}
                : std::vector<std::string>{"uniform", "small", "edges"};
  for (const std::string& f : families) {
    const triangle_inputs in = ambiguous ? ssa_family(f, seed++) : sas_family(f, seed++);
    for (std::size_t i = 0; i < 2000; ++i) all.add(in.x[i], in.y[i], in.z[i]);
  }
  all.add(0, 40, 50);
  all.add(nan, 40, 50);
  all.add(90, 90, 90);
  return all;
}

// Runs `call(first, count, out_offset)` over the elements in the given
// order, in blocks of the given sizes (cycled), each element's answers
// ending up in its own place of the table.
using block_call = std::function<void(const std::vector<std::size_t>& order, std::size_t first,
                                      std::size_t count)>;

void in_blocks(std::size_t n, const std::vector<std::size_t>& order,
               const std::vector<std::size_t>& sizes, const block_call& call) {
  std::size_t k = 0;
  for (std::size_t first = 0; first < n; ++k) {
    const std::size_t count = std::min(sizes[k % sizes.size()], n - first);
    call(order, first, count);
    first += count;
  }
}

bool same_bits(const std::vector<double>& x, const std::vector<double>& y) {
  return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
}

struct arrangement {
  const char* name;
  bool shuffled;
  std::vector<std::size_t> sizes;  // empty: the whole array at once
};

const arrangement arrangements[] = {
    {"alone", false, {1}},
    {"shuffled", true, {}},
    {"odd blocks", false, {1, 3, 5, 7, 11, 13, 17, 255, 257, 3}},
    {"shuffled odd blocks", true, {9, 2, 31, 6, 1}},
};

std::vector<std::size_t> order_of(std::size_t n, bool shuffled) {
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937_64(5));
  return order;
}

TEST(batch_test, a_course_has_the_same_bits_wherever_it_stands) {
  const course_inputs in = mixed_courses();
  const std::size_t n = in.size();
  course_table whole(n);
  course(n, in.lat1.data(), in.lon1.data(), in.lat2.data(), in.lon2.data(), whole.columns(),
         whole.status.data());
  for (const arrangement& how : arrangements) {
    const std::vector<std::size_t> order = order_of(n, how.shuffled);
    // The inputs in the arrangement's order; the answers put back in place.
    course_inputs p;
    for (std::size_t i : order) p.add(in.lat1[i], in.lon1[i], in.lat2[i], in.lon2[i]);
    course_table got(n), back(n);
    in_blocks(n, order, how.sizes.empty() ? std::vector<std::size_t>{n} : how.sizes,
              [&](const std::vector<std::size_t>&, std::size_t first, std::size_t count) {
                course_columns c = got.columns();
                for (double** column : {&c.distance, &c.distance_nm, &c.initial, &c.final,
                                        &c.vertex_lat, &c.vertex_lon, &c.vertex_distance}) {
                  *column += first;
                }
                course(count, p.lat1.data() + first, p.lon1.data() + first, p.lat2.data() + first,
                       p.lon2.data() + first, c, got.status.data() + first);
              });
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = order[k];
      back.distance[i] = got.distance[k];
      back.distance_nm[i] = got.distance_nm[k];
      back.initial[i] = got.initial[k];
      back.final[i] = got.final[k];
      back.vertex_lat[i] = got.vertex_lat[k];
      back.vertex_lon[i] = got.vertex_lon[k];
      back.vertex_distance[i] = got.vertex_distance[k];
      back.status[i] = got.status[k];
    }
    EXPECT_TRUE(same_bits(back.distance, whole.distance)) << how.name;
    EXPECT_TRUE(same_bits(back.distance_nm, whole.distance_nm)) << how.name;
    EXPECT_TRUE(same_bits(back.initial, whole.initial)) << how.name;
    EXPECT_TRUE(same_bits(back.final, whole.final)) << how.name;
    EXPECT_TRUE(same_bits(back.vertex_lat, whole.vertex_lat)) << how.name;
    EXPECT_TRUE(same_bits(back.vertex_lon, whole.vertex_lon)) << how.name;
    EXPECT_TRUE(same_bits(back.vertex_distance, whole.vertex_distance)) << how.name;
    EXPECT_EQ(back.status, whole.status) << how.name;
  }
}

// The same for a triangle case of `slots` slots an element.
template <class Call>
void expect_same_bits_anywhere(const triangle_inputs& in, int slots, Call call) {
  const std::size_t n = in.size();
  triangle_table whole(n, slots);
  call(n, in.x.data(), in.y.data(), in.z.data(), whole, 0);
  for (const arrangement& how : arrangements) {
    const std::vector<std::size_t> order = order_of(n, how.shuffled);
    triangle_inputs p;
    for (std::size_t i : order) p.add(in.x[i], in.y[i], in.z[i]);
    triangle_table got(n, slots), back(n, slots);
    in_blocks(n, order, how.sizes.empty() ? std::vector<std::size_t>{n} : how.sizes,
              [&](const std::vector<std::size_t>&, std::size_t first, std::size_t count) {
                call(count, p.x.data() + first, p.y.data() + first, p.z.data() + first, got, first);
              });
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = order[k];
      for (int c = 0; c < 7; ++c) {
        for (int j = 0; j < slots; ++j) back.v[c][slots * i + j] = got.v[c][slots * k + j];
      }
      back.count[i] = got.count[k];
      back.status[i] = got.status[k];
    }
    for (int c = 0; c < 7; ++c) EXPECT_TRUE(same_bits(back.v[c], whole.v[c])) << how.name << c;
    EXPECT_EQ(back.count, whole.count) << how.name;
    EXPECT_EQ(back.status, whole.status) << how.name;
  }
}

TEST(batch_test, a_triangle_has_the_same_bits_wherever_it_stands) {
  expect_same_bits_anywhere(mixed_triangles(false), 1,
                            [](std::size_t n, const double* x, const double* y, const double* z,
                               triangle_table& t, std::size_t first) {
                              const triangle_columns all = t.columns();
                              const triangle_columns c{
                                  all.a + first, all.b + first, all.c + first,     all.A + first,
                                  all.B + first, all.C + first, all.excess + first};
                              sas(n, x, y, z, c, t.status.data() + first);
                            });
  expect_same_bits_anywhere(mixed_triangles(true), 2,
                            [](std::size_t n, const double* x, const double* y, const double* z,
                               triangle_table& t, std::size_t first) {
                              const triangle_columns all = t.columns();
                              const std::size_t at = 2 * first;
                              const triangle_columns c{all.a + at,     all.b + at, all.c + at,
                                                       all.A + at,     all.B + at, all.C + at,
                                                       all.excess + at};
                              ssa(n, x, y, z, c, t.count.data() + first, t.status.data() + first);
                            });
}

// --- Null columns ---

constexpr double untouched = -12345.0;

TEST(batch_test, a_null_column_is_skipped_and_the_others_unchanged) {
  const course_inputs in = mixed_courses();
  const std::size_t n = in.size();
  course_table full(n);
  course(n, in.lat1.data(), in.lon1.data(), in.lat2.data(), in.lon2.data(), full.columns(),
         full.status.data());
  // The distance and the vertex's longitude alone, no status.
  std::vector<double> distance(n, untouched), vertex_lon(n, untouched);
  course_columns some;
  some.distance = distance.data();
  some.vertex_lon = vertex_lon.data();
  course(n, in.lat1.data(), in.lon1.data(), in.lat2.data(), in.lon2.data(), some, nullptr);
  EXPECT_TRUE(same_bits(distance, full.distance));
  EXPECT_TRUE(same_bits(vertex_lon, full.vertex_lon));
  // No column at all: nothing to write, nothing fails.
  course(n, in.lat1.data(), in.lon1.data(), in.lat2.data(), in.lon2.data(), course_columns{},
         nullptr);

  const triangle_inputs t = mixed_triangles(true);
  const std::size_t m = t.size();
  triangle_table all(m, 2);
  ssa(m, t.x.data(), t.y.data(), t.z.data(), all.columns(), all.count.data(), all.status.data());
  std::vector<double> C(2 * m, untouched);
  std::vector<std::uint8_t> count(m, 9);
  triangle_columns only_C;
  only_C.C = C.data();
  ssa(m, t.x.data(), t.y.data(), t.z.data(), only_C, count.data(), nullptr);
  EXPECT_TRUE(same_bits(C, all.v[5]));
  EXPECT_EQ(count, all.count);
  std::vector<std::uint8_t> status(m, 99);
  ssa(m, t.x.data(), t.y.data(), t.z.data(), triangle_columns{}, nullptr, status.data());
  EXPECT_EQ(status, all.status);

  const triangle_inputs s = mixed_triangles(false);
  triangle_table sas_all(s.size(), 1);
  sas(s.size(), s.x.data(), s.y.data(), s.z.data(), sas_all.columns(), sas_all.status.data());
  std::vector<double> excess(s.size(), untouched);
  triangle_columns only_excess;
  only_excess.excess = excess.data();
  sas(s.size(), s.x.data(), s.y.data(), s.z.data(), only_excess, nullptr);
  EXPECT_TRUE(same_bits(excess, sas_all.v[6]));
}

// Every columns struct starts with every pointer null, so that a caller
// sets only the columns it wants: each is default-initialised and read in a
// constant expression, where a pointer without its default would be an
// indeterminate value, which does not compile.
template <class T, class... Member>
constexpr bool starts_null(Member T::*... member) {
  T t;
  return ((t.*member == nullptr) && ...);
}
static_assert(starts_null<triangle_columns>(&triangle_columns::a, &triangle_columns::b,
                                            &triangle_columns::c, &triangle_columns::A,
                                            &triangle_columns::B, &triangle_columns::C,
                                            &triangle_columns::excess));
static_assert(starts_null<part_columns>(&part_columns::angle_ac, &part_columns::side_cc,
                                        &part_columns::angle_bc, &part_columns::side_a,
                                        &part_columns::side_b));
static_assert(starts_null<course_columns>(&course_columns::distance, &course_columns::distance_nm,
                                          &course_columns::initial, &course_columns::final,
                                          &course_columns::vertex_lat, &course_columns::vertex_lon,
                                          &course_columns::vertex_distance));
static_assert(starts_null<sight_columns>(&sight_columns::hc, &sight_columns::z, &sight_columns::zn,
                                         &sight_columns::intercept));
static_assert(starts_null<amplitude_columns>(&amplitude_columns::amplitude,
                                             &amplitude_columns::rising,
                                             &amplitude_columns::setting));

// A null input column is the call wrong as a whole: refused with the
// function's and the column's names before anything is written; with no
// elements there is nothing to read, and sight's ho may be null.
TEST(batch_test, a_null_input_column_is_refused_by_name) {
  const std::vector<double> x(3, 30.0);
  const double* p = x.data();
  std::vector<std::uint8_t> status(3, 99), count(3, 99);
  std::vector<double> column(6, untouched);
  triangle_columns t;
  t.c = column.data();
  course_columns c;
  c.distance = column.data();
  sight_columns s;
  s.hc = column.data();
  amplitude_columns am;
  am.amplitude = column.data();
  std::uint8_t* st = status.data();
  std::uint8_t* ct = count.data();
  struct row {
    const char* message;
    std::function<void(std::size_t)> call;
  };
  const row rows[] = {
      {"spheric::batch::sss: the input column b is null",
       [&](std::size_t n) { sss(n, p, nullptr, p, t, st); }},
      {"spheric::batch::sas: the input column C is null",
       [&](std::size_t n) { sas(n, p, nullptr, p, t, st); }},
      {"spheric::batch::sas: the input column b is null",
       [&](std::size_t n) { sas(n, p, p, nullptr, t, st); }},
      {"spheric::batch::asa: the input column A is null",
       [&](std::size_t n) { asa(n, nullptr, p, p, t, st); }},
      {"spheric::batch::aaa: the input column C is null",
       [&](std::size_t n) { aaa(n, p, p, nullptr, t, st); }},
      {"spheric::batch::ssa: the input column a is null",
       [&](std::size_t n) { ssa(n, nullptr, p, p, t, ct, st); }},
      {"spheric::batch::ssa: the input column A is null",
       [&](std::size_t n) { ssa(n, p, p, nullptr, t, ct, st); }},
      {"spheric::batch::aas: the input column B is null",
       [&](std::size_t n) { aas(n, p, nullptr, p, t, ct, st); }},
      {"spheric::batch::right: the input column second is null",
       [&](std::size_t n) {
         right(circular_part::side_a, circular_part::side_b, n, p, nullptr, t, part_columns{}, ct,
               st);
       }},
      {"spheric::batch::course: the input column from_lat is null",
       [&](std::size_t n) { course(n, nullptr, p, p, p, c, st); }},
      {"spheric::batch::course: the input column to_lon is null",
       [&](std::size_t n) { course(n, p, p, p, nullptr, c, st); }},
      {"spheric::batch::sight: the input column lha is null",
       [&](std::size_t n) { sight(n, p, p, nullptr, p, s, st); }},
      {"spheric::batch::amplitude: the input column dec is null",
       [&](std::size_t n) { amplitude(n, p, nullptr, am, st); }},
  };
  for (const row& r : rows) {
    try {
      r.call(3);
      ADD_FAILURE() << "no error: " << r.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), r.message);
    }
    EXPECT_EQ(status, std::vector<std::uint8_t>(3, 99)) << r.message;
    EXPECT_EQ(count, std::vector<std::uint8_t>(3, 99)) << r.message;
    EXPECT_EQ(column, std::vector<double>(6, untouched)) << r.message;
    EXPECT_NO_THROW(r.call(0)) << r.message;
  }
  // Without ho, a sight has no intercept: not an error.
  EXPECT_NO_THROW(sight(3, p, p, p, nullptr, s, st));
  EXPECT_EQ(status, std::vector<std::uint8_t>(3, 0));
}

}  // namespace
}  // namespace spheric::batch
