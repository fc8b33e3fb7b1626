// The array functions of batch.h.
//
// Every function answers each element through its scalar function, except
// the three bulk cases, course, sas and ssa, which go through a vector
// kernel (batch_simd.h: SSE2, AVX2 or AVX-512F) where the library is built
// with SLEEF. The kernels take SLEEF's sines, cosines and arctangents of
// 3.5 ulp: on every family of the tests their answers lie as close to the
// scalar functions' as with those of 1 ulp (within 2e-11 degrees), which
// cost a third more time. A kernel takes the elements whose answer its
// formulas give to the scalar function's accuracy and leaves the rest,
// decided per element from that element's inputs alone (and the kernel's
// own arithmetic on them), to the scalar function:
//
// course: in the kernel when both latitudes lie strictly inside (-90, 90),
//   both longitudes in [-180, 180], the difference of longitude L (reduced
//   to (-180, 180]) is neither 0 nor 180 and at least 1e-100 in size, and the
//   two latitudes are not both 0. That leaves to the scalar function every
//   special value of navigation.h (a pole, one meridian or opposite ones, the
//   same or antipodal points, the equator, values out of range or NaN) and
//   the differences of longitude whose products would leave the range of
//   doubles. With the vertex asked for, also a course angle T within 1e-9
//   (relative) of 90, where the side of the vertex turns on the last bits,
//   or of 0 and 180, where the scalar function's right triangle gives way
//   (90 - T rounds to 90: it takes the start for the vertex), and a route a
//   hair from the equator (|(cos T, sin lat1)| below 1e-3), where the vertex
//   slides along the route with the rounding of the colatitudes.
//   Near points and near-antipodal points stay in the kernel: its formulas
//   (sin(b - a) and sin^2(L/2) up to L = 90, sin(b + a) and cos^2(L/2)
//   above, colatitudes b = 90 - lat1, a = 90 - lat2 as the scalar function
//   rounds them) have no cancellation there, as the scalar function's.
// sas: in the kernel when a, b and C all lie in [1e-30, 180) (below, the
//   scalar function works in long double) and c, A, B come out above
//   1e-280; the formulas are the scalar function's, the small excess taken
//   at C from the given parts. Left to the scalar function: an excess below
//   1e-3 with a part within 1e-6 of 180, which the scalar function takes at
//   another vertex (one whose parts it judges farther from 180, a computed
//   one among them) and the kernel's would differ from by more than rounding.
// ssa: in the kernel when a, b, A lie in [1e-30, 180), a != b, a + b != 180
//   (the scalar function takes exact values there), and the case is clear
//   of every edge of its count: the squared cosine of B (times sin^2 a) more
//   than 1e-6 of its terms' size away from 0 (the kernel gives "no triangle"
//   below, two candidates above), each rule of the larger side decided by a
//   value at least 1e-9 from 0 for both candidates, two triangles not within
//   a factor 2 of the 1e-9 degrees that makes them one, every result above
//   1e-280; the small excess as for sas.
//
// One kernel serves every element of every call on a machine, the widest
// the CPU runs (chosen once); the last partial vector of an array goes
// through it padded, so an element's bits never depend on its place, n or
// a block split. Without SLEEF every function is the element loop.
#include "spheric/batch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "spheric/navigation.h"
#if SPHERIC_HAVE_SLEEF
#include "library/batch_dispatch.h"
#endif

namespace spheric::batch {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Every input column of a call is required: a null one with elements to
// read is the call wrong as a whole (no element's answer), refused before
// any element is read or written.
using input = std::pair<const char*, const double*>;
void require(const char* function, std::size_t n, std::initializer_list<input> inputs) {
  if (n == 0) return;
  for (const input& column : inputs) {
    if (!column.second) {
      // Appended, not added: an operator+ of std::string would be emitted
      // here and exported with the library's own functions.
      std::string what = "spheric::batch::";
      what.append(function).append(": the input column ").append(column.first).append(" is null");
      throw std::invalid_argument(what);
    }
  }
}

void put(double* column, std::size_t i, double value) {
  if (column) column[i] = value;
}

void put_triangle(const triangle_columns& out, std::size_t i, const triangle* t) {
  put(out.a, i, t ? t->a : nan);
  put(out.b, i, t ? t->b : nan);
  put(out.c, i, t ? t->c : nan);
  put(out.A, i, t ? t->A : nan);
  put(out.B, i, t ? t->B : nan);
  put(out.C, i, t ? t->C : nan);
  put(out.excess, i, t ? t->excess : nan);
}

std::uint8_t code_of(const triangle_set& set) {
  return set.count > 0 ? 0 : static_cast<std::uint8_t>(set.reason.code);
}

// One triangle an element: the first of the set.
void one_of(std::size_t i, element e0, const double* v0, element e1, const double* v1, element e2,
            const double* v2, const triangle_columns& out, std::uint8_t* status) {
  const given_element given[] = {{e0, v0[i]}, {e1, v1[i]}, {e2, v2[i]}};
  const triangle_set set = solve_general(given);
  put_triangle(out, i, set.count > 0 ? &set.triangles[0] : nullptr);
  if (status) status[i] = code_of(set);
}

void one_each(std::size_t n, element e0, const double* v0, element e1, const double* v1, element e2,
              const double* v2, const triangle_columns& out, std::uint8_t* status) {
  for (std::size_t i = 0; i < n; ++i) one_of(i, e0, v0, e1, v1, e2, v2, out, status);
}

// Two slots an element.
void two_of(std::size_t i, element e0, const double* v0, element e1, const double* v1, element e2,
            const double* v2, const triangle_columns& out, std::uint8_t* count,
            std::uint8_t* status) {
  const given_element given[] = {{e0, v0[i]}, {e1, v1[i]}, {e2, v2[i]}};
  const triangle_set set = solve_general(given);
  for (int k = 0; k < 2; ++k)
    put_triangle(out, 2 * i + k, k < set.count ? &set.triangles[k] : nullptr);
  if (count) count[i] = static_cast<std::uint8_t>(set.count);
  if (status) status[i] = code_of(set);
}

void two_each(std::size_t n, element e0, const double* v0, element e1, const double* v1, element e2,
              const double* v2, const triangle_columns& out, std::uint8_t* count,
              std::uint8_t* status) {
  for (std::size_t i = 0; i < n; ++i) two_of(i, e0, v0, e1, v1, e2, v2, out, count, status);
}

void course_of(std::size_t i, const double* from_lat, const double* from_lon, const double* to_lat,
               const double* to_lon, const course_columns& out, std::uint8_t* status) {
  const course_result r = spheric::course(from_lat[i], from_lon[i], to_lat[i], to_lon[i]);
  const bool ok = r.reason == navigation_reason::none;
  put(out.distance, i, ok ? r.distance : nan);
  put(out.distance_nm, i, ok ? r.distance_nm : nan);
  put(out.initial, i, ok ? r.initial : nan);
  put(out.final, i, ok ? r.final : nan);
  const bool vertex = ok && r.vertex;
  put(out.vertex_lat, i, vertex ? r.vertex->lat : nan);
  put(out.vertex_lon, i, vertex && r.vertex->lon ? *r.vertex->lon : nan);
  put(out.vertex_distance, i, vertex ? r.vertex->distance : nan);
  if (status) status[i] = static_cast<std::uint8_t>(r.reason);
}

#if SPHERIC_HAVE_SLEEF

using detail::course_block;
using detail::sas_block;
using detail::ssa_block;
using detail::triangle_out;

static_assert(detail::ssa_sine_code == static_cast<std::uint8_t>(reason_code::ssa_sine_A_b));
static_assert(detail::ssa_rule_code == static_cast<std::uint8_t>(reason_code::ssa_rule_A_b));

// Elements a pass: a multiple of every kernel's width.
constexpr std::size_t chunk = 256;
constexpr std::size_t max_width = 8;

// The last partial vector of an array, copied and padded with an ordinary
// element of the kernel's domain.
struct tail_space {
  double in[4][max_width];
  double out[7][2 * max_width];
  std::uint8_t count[max_width];
  std::uint8_t status[max_width];
};

template <class T>
T* at(T* column, std::size_t i) {
  return column ? column + i : nullptr;
}

triangle_out at(const triangle_out& o, std::size_t i) {
  return {at(o.a, i), at(o.b, i), at(o.c, i), at(o.A, i), at(o.B, i), at(o.C, i), at(o.excess, i)};
}

// The block from element `start` on.
course_block shifted(const course_block& b, std::size_t start) {
  return {b.from_lat + start,
          b.from_lon + start,
          b.to_lat + start,
          b.to_lon + start,
          at(b.distance, start),
          at(b.distance_nm, start),
          at(b.initial, start),
          at(b.final, start),
          at(b.vertex_lat, start),
          at(b.vertex_lon, start),
          at(b.vertex_distance, start),
          at(b.status, start),
          nullptr};
}
sas_block shifted(const sas_block& b, std::size_t start) {
  return {b.a + start, b.b + start, b.C + start, at(b.out, start), at(b.status, start), nullptr};
}
ssa_block shifted(const ssa_block& b, std::size_t start) {
  return {b.a + start,        b.b + start,         b.A + start, at(b.out, 2 * start),
          at(b.count, start), at(b.status, start), nullptr};
}

// Inputs of `len` elements from `from` into w-lane buffers, the rest padding.
void pad_inputs(std::initializer_list<const double*> from, std::initializer_list<double> padding,
                std::size_t len, std::size_t w, tail_space& t) {
  std::size_t k = 0;
  auto p = padding.begin();
  for (const double* column : from) {
    std::copy_n(column, len, t.in[k]);
    std::fill(t.in[k] + len, t.in[k] + w, *p++);
    ++k;
  }
}

double* tail_column(double* column, tail_space& t, int k) {
  return column ? t.out[k] : nullptr;
}

triangle_out tail_out(const triangle_out& o, tail_space& t) {
  return {tail_column(o.a, t, 0),     tail_column(o.b, t, 1), tail_column(o.c, t, 2),
          tail_column(o.A, t, 3),     tail_column(o.B, t, 4), tail_column(o.C, t, 5),
          tail_column(o.excess, t, 6)};
}

void copy_back(double* to, const double* from, std::size_t len) {
  if (to) std::copy_n(from, len, to);
}

void copy_back(std::uint8_t* to, const std::uint8_t* from, std::size_t len) {
  if (to) std::copy_n(from, len, to);
}

void copy_back(const triangle_out& to, const triangle_out& from, std::size_t len) {
  copy_back(to.a, from.a, len);
  copy_back(to.b, from.b, len);
  copy_back(to.c, from.c, len);
  copy_back(to.A, from.A, len);
  copy_back(to.B, from.B, len);
  copy_back(to.C, from.C, len);
  copy_back(to.excess, from.excess, len);
}

// The padded block of the `len` elements at `b` (already shifted), and the
// copy of its answers back.
course_block padded(const course_block& b, std::size_t len, std::size_t w, tail_space& t) {
  pad_inputs({b.from_lat, b.from_lon, b.to_lat, b.to_lon}, {10, 20, 30, 40}, len, w, t);
  return {t.in[0],
          t.in[1],
          t.in[2],
          t.in[3],
          tail_column(b.distance, t, 0),
          tail_column(b.distance_nm, t, 1),
          tail_column(b.initial, t, 2),
          tail_column(b.final, t, 3),
          tail_column(b.vertex_lat, t, 4),
          tail_column(b.vertex_lon, t, 5),
          tail_column(b.vertex_distance, t, 6),
          b.status ? t.status : nullptr,
          nullptr};
}
void unpad(const course_block& to, const course_block& from, std::size_t len) {
  copy_back(to.distance, from.distance, len);
  copy_back(to.distance_nm, from.distance_nm, len);
  copy_back(to.initial, from.initial, len);
  copy_back(to.final, from.final, len);
  copy_back(to.vertex_lat, from.vertex_lat, len);
  copy_back(to.vertex_lon, from.vertex_lon, len);
  copy_back(to.vertex_distance, from.vertex_distance, len);
  copy_back(to.status, from.status, len);
}

sas_block padded(const sas_block& b, std::size_t len, std::size_t w, tail_space& t) {
  pad_inputs({b.a, b.b, b.C}, {30, 40, 50}, len, w, t);
  return {t.in[0], t.in[1], t.in[2], tail_out(b.out, t), b.status ? t.status : nullptr, nullptr};
}
void unpad(const sas_block& to, const sas_block& from, std::size_t len) {
  copy_back(to.out, from.out, len);
  copy_back(to.status, from.status, len);
}

ssa_block padded(const ssa_block& b, std::size_t len, std::size_t w, tail_space& t) {
  pad_inputs({b.a, b.b, b.A}, {40, 30, 30}, len, w, t);
  return {t.in[0],
          t.in[1],
          t.in[2],
          tail_out(b.out, t),
          b.count ? t.count : nullptr,
          b.status ? t.status : nullptr,
          nullptr};
}
void unpad(const ssa_block& to, const ssa_block& from, std::size_t len) {
  copy_back(to.out, from.out, 2 * len);
  copy_back(to.count, from.count, len);
  copy_back(to.status, from.status, len);
}

// Runs `kernel` over the n elements of `all` a chunk at a time, the last
// partial vector through a padded copy, then `scalar(i)` on each element
// the kernel leaves.
template <class Block, class Scalar>
void drive(std::size_t n, const Block& all, void (*kernel)(std::size_t, const Block&),
           std::size_t width, Scalar scalar) {
  std::uint8_t fallback[chunk];
  for (std::size_t start = 0; start < n; start += chunk) {
    const std::size_t len = std::min(chunk, n - start);
    const std::size_t full = len - len % width;
    Block block = shifted(all, start);
    if (full > 0) {
      block.fallback = fallback;
      kernel(full, block);
    }
    if (full < len) {
      tail_space t;
      const Block rest = shifted(block, full);
      Block tail = padded(rest, len - full, width, t);
      tail.fallback = fallback + full;
      kernel(width, tail);
      unpad(rest, tail, len - full);
    }
    for (std::size_t i = 0; i < len; ++i) {
      if (fallback[i]) scalar(start + i);
    }
  }
}

#endif  // SPHERIC_HAVE_SLEEF

}  // namespace

#if SPHERIC_HAVE_SLEEF
namespace detail {

bool runs_here(const kernel_set& kernels) {
  __builtin_cpu_init();
  if (&kernels == &avx512_kernels) return __builtin_cpu_supports("avx512f");
  if (&kernels == &avx2_kernels) {
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  }
  return true;
}

const kernel_set& best_kernels() {
  static const kernel_set& chosen = []() -> const kernel_set& {
    if (runs_here(avx512_kernels)) return avx512_kernels;
    if (runs_here(avx2_kernels)) return avx2_kernels;
    return sse2_kernels;
  }();
  return chosen;
}

void course_with(const kernel_set& k, std::size_t n, const double* from_lat, const double* from_lon,
                 const double* to_lat, const double* to_lon, const course_columns& out,
                 std::uint8_t* status) {
  const course_block all{
      from_lat,    from_lon,  to_lat,         to_lon,         out.distance,        out.distance_nm,
      out.initial, out.final, out.vertex_lat, out.vertex_lon, out.vertex_distance, status,
      nullptr};
  drive(n, all, k.course, k.width,
        [&](std::size_t i) { course_of(i, from_lat, from_lon, to_lat, to_lon, out, status); });
}

void sas_with(const kernel_set& k, std::size_t n, const double* a, const double* C, const double* b,
              const triangle_columns& out, std::uint8_t* status) {
  const sas_block all{a,      b,      C, {out.a, out.b, out.c, out.A, out.B, out.C, out.excess},
                      status, nullptr};
  drive(n, all, k.sas, k.width, [&](std::size_t i) {
    one_of(i, element::a, a, element::C, C, element::b, b, out, status);
  });
}

void ssa_with(const kernel_set& k, std::size_t n, const double* a, const double* b, const double* A,
              const triangle_columns& out, std::uint8_t* count, std::uint8_t* status) {
  const ssa_block all{a,     b,      A,      {out.a, out.b, out.c, out.A, out.B, out.C, out.excess},
                      count, status, nullptr};
  drive(n, all, k.ssa, k.width, [&](std::size_t i) {
    two_of(i, element::a, a, element::b, b, element::A, A, out, count, status);
  });
}

}  // namespace detail
#endif

void sss(std::size_t n, const double* a, const double* b, const double* c,
         const triangle_columns& out, std::uint8_t* status) {
  require("sss", n, {{"a", a}, {"b", b}, {"c", c}});
  one_each(n, element::a, a, element::b, b, element::c, c, out, status);
}

void sas(std::size_t n, const double* a, const double* C, const double* b,
         const triangle_columns& out, std::uint8_t* status) {
  require("sas", n, {{"a", a}, {"C", C}, {"b", b}});
#if SPHERIC_HAVE_SLEEF
  detail::sas_with(detail::best_kernels(), n, a, C, b, out, status);
#else
  one_each(n, element::a, a, element::C, C, element::b, b, out, status);
#endif
}

void asa(std::size_t n, const double* A, const double* c, const double* B,
         const triangle_columns& out, std::uint8_t* status) {
  require("asa", n, {{"A", A}, {"c", c}, {"B", B}});
  one_each(n, element::A, A, element::c, c, element::B, B, out, status);
}

void aaa(std::size_t n, const double* A, const double* B, const double* C,
         const triangle_columns& out, std::uint8_t* status) {
  require("aaa", n, {{"A", A}, {"B", B}, {"C", C}});
  one_each(n, element::A, A, element::B, B, element::C, C, out, status);
}

void ssa(std::size_t n, const double* a, const double* b, const double* A,
         const triangle_columns& out, std::uint8_t* count, std::uint8_t* status) {
  require("ssa", n, {{"a", a}, {"b", b}, {"A", A}});
#if SPHERIC_HAVE_SLEEF
  detail::ssa_with(detail::best_kernels(), n, a, b, A, out, count, status);
#else
  two_each(n, element::a, a, element::b, b, element::A, A, out, count, status);
#endif
}

void aas(std::size_t n, const double* A, const double* B, const double* a,
         const triangle_columns& out, std::uint8_t* count, std::uint8_t* status) {
  require("aas", n, {{"A", A}, {"B", B}, {"a", a}});
  two_each(n, element::A, A, element::B, B, element::a, a, out, count, status);
}

void right(circular_part first_part, circular_part second_part, std::size_t n, const double* first,
           const double* second, const triangle_columns& out, const part_columns& parts,
           std::uint8_t* count, std::uint8_t* status) {
  require("right", n, {{"first", first}, {"second", second}});
  for (std::size_t i = 0; i < n; ++i) {
    const triangle_set set = solve_right({first_part, first[i]}, {second_part, second[i]});
    for (int k = 0; k < 2; ++k) {
      const std::size_t at = 2 * i + k;
      const triangle* t = k < set.count ? &set.triangles[k] : nullptr;
      put_triangle(out, at, t);
      const std::array<double, 5> p =
          t ? circular_parts(*t) : std::array<double, 5>{nan, nan, nan, nan, nan};
      put(parts.angle_ac, at, p[0]);
      put(parts.side_cc, at, p[1]);
      put(parts.angle_bc, at, p[2]);
      put(parts.side_a, at, p[3]);
      put(parts.side_b, at, p[4]);
    }
    if (count) count[i] = static_cast<std::uint8_t>(set.count);
    if (status) status[i] = code_of(set);
  }
}

void course(std::size_t n, const double* from_lat, const double* from_lon, const double* to_lat,
            const double* to_lon, const course_columns& out, std::uint8_t* status) {
  require("course", n,
          {{"from_lat", from_lat}, {"from_lon", from_lon}, {"to_lat", to_lat}, {"to_lon", to_lon}});
#if SPHERIC_HAVE_SLEEF
  detail::course_with(detail::best_kernels(), n, from_lat, from_lon, to_lat, to_lon, out, status);
#else
  for (std::size_t i = 0; i < n; ++i) course_of(i, from_lat, from_lon, to_lat, to_lon, out, status);
#endif
}

void sight(std::size_t n, const double* lat, const double* dec, const double* lha, const double* ho,
           const sight_columns& out, std::uint8_t* status) {
  require("sight", n, {{"lat", lat}, {"dec", dec}, {"lha", lha}});
  for (std::size_t i = 0; i < n; ++i) {
    const sight_result r =
        spheric::sight(lat[i], dec[i], lha[i], ho ? std::optional<double>(ho[i]) : std::nullopt);
    const bool ok = r.reason == navigation_reason::none;
    put(out.hc, i, ok ? r.hc : nan);
    put(out.z, i, ok && r.z ? *r.z : nan);
    put(out.zn, i, ok && r.zn ? *r.zn : nan);
    put(out.intercept, i, ok && r.intercept ? *r.intercept : nan);
    if (status) status[i] = static_cast<std::uint8_t>(r.reason);
  }
}

void amplitude(std::size_t n, const double* lat, const double* dec, const amplitude_columns& out,
               std::uint8_t* status) {
  require("amplitude", n, {{"lat", lat}, {"dec", dec}});
  for (std::size_t i = 0; i < n; ++i) {
    const amplitude_result r = spheric::amplitude(lat[i], dec[i]);
    const bool ok = r.reason == navigation_reason::none;
    put(out.amplitude, i, ok ? r.amplitude : nan);
    put(out.rising, i, ok ? r.rising : nan);
    put(out.setting, i, ok ? r.setting : nan);
    if (status) status[i] = static_cast<std::uint8_t>(r.reason);
  }
}

}  // namespace spheric::batch
