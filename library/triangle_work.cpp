// The work: the perpendicular from C onto the great circle of side c, and
// the two right triangles it cuts the triangle into.
#include <cmath>

#include "library/triangle_math.h"
#include "spheric/triangle.h"

namespace spheric {
namespace {

using namespace triangle_math;

// cos A of the triangle with sides a, b, c (A opposite a), where A lies
// within rounding of 90: cos A sin b sin c = cos a - cos b cos c =
// cos a - cos b + cos b (1 - cos c)
// = -2 sin((a + b) / 2) sin((a - b) / 2) + 2 cos b sin^2(c / 2), each
// difference of sides taken from the sides, without the cancellation of
// the cosines.
double cosine_from_sides(double a, double b, double c) {
  const sin_cos<double> m = sincos_half_sum(a, b), d = sincos_half_sum(a, -b);
  const sin_cos<double> half_c = sincos_degrees(c / 2), side_b = sincos_degrees(b);
  const double numerator =
      -2 * m.s * d.s + 2 * side_b.c * half_c.s * half_c.s;  // cos a - cos b cos c
  return numerator / (side_b.s * 2 * half_c.s * half_c.c);
}

}  // namespace

triangle_work work_of(const triangle& t) {
  triangle_work work;
  triangle_work pole;
  pole.height = 90;
  sin_cos<double> A = sincos_degrees(t.A), B = sincos_degrees(t.B);
  bool recomputed = false;
  const sin_cos<double> a = sincos_degrees(t.a), b = sincos_degrees(t.b);
  if (A.c == 0 && B.c == 0) {
    // C is the pole of side c, every point of its circle 90 away, exactly
    // when a = b = 90. Angles that rounding put at 90 without it take their
    // cosines from the sides.
    if (t.a == 90 && t.b == 90) return pole;
    A = {1, cosine_from_sides(t.a, t.b, t.c)};
    B = {1, cosine_from_sides(t.b, t.a, t.c)};
    recomputed = true;
  }
  // With A at (1, 0, 0) and side c along the equator, C lies at
  // (cos b, sin b cos A, sin b sin A): the foot is its projection on the
  // equator, the height its latitude. The same from B gives the foot's
  // distance from B towards A.
  work.height = atan2_degrees(b.s * A.s, std::hypot(b.c, b.s * A.c));
  work.foot = atan2_degrees(b.s * A.c, b.c);
  const double from_b = atan2_degrees(a.s * B.c, a.c);
  // A foot on a vertex, or on its antipode, leaves no right triangle there.
  // With the cosines from the sides no angle is exactly 90, and a foot
  // within rounding of an antipode is the double below 180, as the
  // triangle's own elements are.
  auto degenerate = [recomputed](double x) {
    return x == 0 || (!recomputed && std::fabs(x) == 180);
  };
  double legs[2] = {std::fabs(work.foot), std::fabs(from_b)};
  for (double& leg : legs) leg = std::fmin(leg, std::nextafter(180.0, 0.0));
  for (int k = 0; k < 2; ++k) {
    if (degenerate(k == 0 ? work.foot : from_b)) continue;
    const given_part pair[] = {{circular_part::side_a, work.height},
                               {circular_part::side_b, legs[k]}};
    const triangle_set right = solve_right(pair);
    if (right.count == 0) continue;
    work.right[work.count++] = circular_parts(right.triangles[0]);
  }
  // Sides too close for their cosines to tell (a side c whose square lies
  // below the smallest double, the feet at 0) leave no right triangle from
  // the sides' cosines either: the pole case then stands.
  if (recomputed && work.count == 0) return pole;
  return work;
}

}  // namespace spheric
