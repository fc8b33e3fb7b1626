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

constexpr std::size_t family_size = 60000;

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

tally compare_course(const course_call& call, const course_inputs& in, bool vertex) {
  const std::size_t n = in.size();
  course_table t(n);
  call(n, in.lat1.data(), in.lon1.data(), in.lat2.data(), in.lon2.data(), t.columns(vertex),
       t.status.data());
  tally y;
  y.elements = n;
  for (std::size_t i = 0; i < n; ++i) {
    const course_result r = spheric::course(in.lat1[i], in.lon1[i], in.lat2[i], in.lon2[i]);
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
// degrees; with `relative`, a side or angle below 1e-3 degrees relative to
// itself as well (a triangle of small given parts keeps its relative
// precision).
double triangle_apart(const triangle_table& t, std::size_t at, const triangle* s, bool relative) {
  const double want[7] = {s ? s->a : nan, s ? s->b : nan, s ? s->c : nan,     s ? s->A : nan,
                          s ? s->B : nan, s ? s->C : nan, s ? s->excess : nan};
  double d = 0;
  for (int k = 0; k < 7; ++k) {
    const double got = t.v[k][at];
    double e = apart(got, want[k]);
    if (relative && k < 6 && std::isfinite(e) && std::fabs(want[k]) < 1e-3 && want[k] != 0) {
      e = std::fmax(e, std::fabs(got - want[k]) / std::fabs(want[k]));
    }
    d = std::fmax(d, e);
  }
  return d;
}

tally compare_sas(const sas_call& call, const triangle_inputs& in, bool relative) {
  const std::size_t n = in.size();
  triangle_table t(n, 1);
  call(n, in.x.data(), in.y.data(), in.z.data(), t.columns(), t.status.data());
  tally y;
  y.elements = n;
  for (std::size_t i = 0; i < n; ++i) {
    const triangle_set s =
        scalar_set(element::a, in.x[i], element::C, in.y[i], element::b, in.z[i]);
    const std::uint8_t code = s.count > 0 ? 0 : static_cast<std::uint8_t>(s.reason.code);
    if (t.status[i] != code) ++y.status_differs;
    const double d = triangle_apart(t, i, s.count > 0 ? &s.triangles[0] : nullptr, relative);
    if (d > tolerance) ++y.outside;
    y.add(i, d);
  }
  return y;
}

tally compare_ssa(const ssa_call& call, const triangle_inputs& in) {
  const std::size_t n = in.size();
  triangle_table t(n, 2);
  call(n, in.x.data(), in.y.data(), in.z.data(), t.columns(), t.count.data(), t.status.data());
  tally y;
  y.elements = n;
  for (std::size_t i = 0; i < n; ++i) {
    const triangle_set s =
        scalar_set(element::a, in.x[i], element::b, in.y[i], element::A, in.z[i]);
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
  const char* families[] = {"uniform",   "near",         "near_antipodal",
                            "near_pole", "near_equator", "meridians"};
  std::uint64_t seed = 1;
  for (const char* family : families) {
    const course_inputs in = course_family(family, seed++);
    for (const path& p : paths()) {
      for (bool vertex : {false, true}) {
        const tally y = compare_course(p.course_fn, in, vertex);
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
  for (const char* family : {"uniform", "small", "edges"}) {
    const triangle_inputs in = sas_family(family, seed++);
    for (const path& p : paths()) {
      const tally y = compare_sas(p.sas_fn, in, std::string(family) == "small");
      report(std::string("sas ") + family, p.name, y);
      EXPECT_EQ(y.outside, 0u) << family << " " << p.name << " worst at "
                               << inputs_of(in, y.worst_at);
      EXPECT_EQ(y.status_differs, 0u) << family << " " << p.name;
    }
  }
}

TEST(batch_test, ssa_matches_the_scalar_solver_in_every_family) {
  std::uint64_t seed = 200;
  for (const char* family : {"uniform", "solvable", "sine_near_1", "rule_edges"}) {
    const triangle_inputs in = ssa_family(family, seed++);
    for (const path& p : paths()) {
      const tally y = compare_ssa(p.ssa_fn, in);
      report(std::string("ssa ") + family, p.name, y);
      EXPECT_EQ(y.outside, 0u) << family << " " << p.name << " worst at "
                               << inputs_of(in, y.worst_at);
      EXPECT_EQ(y.status_differs, 0u) << family << " " << p.name;
      EXPECT_EQ(y.count_differs, 0u) << family << " " << p.name;
    }
  }
}

}  // namespace
}  // namespace spheric::batch
