// The array functions of batch.h, element by element through the scalar
// functions.
#include "spheric/batch.h"

#include <cmath>
#include <limits>

#include "spheric/navigation.h"

namespace spheric::batch {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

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
void one_each(std::size_t n, element e0, const double* v0, element e1, const double* v1, element e2,
              const double* v2, const triangle_columns& out, std::uint8_t* status) {
  for (std::size_t i = 0; i < n; ++i) {
    const given_element given[] = {{e0, v0[i]}, {e1, v1[i]}, {e2, v2[i]}};
    const triangle_set set = solve_general(given);
    put_triangle(out, i, set.count > 0 ? &set.triangles[0] : nullptr);
    if (status) status[i] = code_of(set);
  }
}

// Two slots an element.
void two_each(std::size_t n, element e0, const double* v0, element e1, const double* v1, element e2,
              const double* v2, const triangle_columns& out, std::uint8_t* count,
              std::uint8_t* status) {
  for (std::size_t i = 0; i < n; ++i) {
    const given_element given[] = {{e0, v0[i]}, {e1, v1[i]}, {e2, v2[i]}};
    const triangle_set set = solve_general(given);
    for (int k = 0; k < 2; ++k)
      put_triangle(out, 2 * i + k, k < set.count ? &set.triangles[k] : nullptr);
    if (count) count[i] = static_cast<std::uint8_t>(set.count);
    if (status) status[i] = code_of(set);
  }
}

}  // namespace

void sss(std::size_t n, const double* a, const double* b, const double* c,
         const triangle_columns& out, std::uint8_t* status) {
  one_each(n, element::a, a, element::b, b, element::c, c, out, status);
}

void sas(std::size_t n, const double* a, const double* C, const double* b,
         const triangle_columns& out, std::uint8_t* status) {
  one_each(n, element::a, a, element::C, C, element::b, b, out, status);
}

void asa(std::size_t n, const double* A, const double* c, const double* B,
         const triangle_columns& out, std::uint8_t* status) {
  one_each(n, element::A, A, element::c, c, element::B, B, out, status);
}

void aaa(std::size_t n, const double* A, const double* B, const double* C,
         const triangle_columns& out, std::uint8_t* status) {
  one_each(n, element::A, A, element::B, B, element::C, C, out, status);
}

void ssa(std::size_t n, const double* a, const double* b, const double* A,
         const triangle_columns& out, std::uint8_t* count, std::uint8_t* status) {
  two_each(n, element::a, a, element::b, b, element::A, A, out, count, status);
}

void aas(std::size_t n, const double* A, const double* B, const double* a,
         const triangle_columns& out, std::uint8_t* count, std::uint8_t* status) {
  two_each(n, element::A, A, element::B, B, element::a, a, out, count, status);
}

void right(circular_part first_part, circular_part second_part, std::size_t n, const double* first,
           const double* second, const triangle_columns& out, const part_columns& parts,
           std::uint8_t* count, std::uint8_t* status) {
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
  for (std::size_t i = 0; i < n; ++i) {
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
}

void sight(std::size_t n, const double* lat, const double* dec, const double* lha, const double* ho,
           const sight_columns& out, std::uint8_t* status) {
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
