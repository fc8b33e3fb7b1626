// The work: the perpendicular from C onto the great circle of side c, and
// the two right triangles it cuts the triangle into.
#include <cmath>

#include "library/triangle_math.h"
#include "spheric/triangle.h"

namespace spheric {

triangle_work work_of(const triangle& t) {
  using namespace triangle_math;
  triangle_work work;
  const sin_cos<double> A = sincos_degrees(t.A), B = sincos_degrees(t.B);
  const sin_cos<double> a = sincos_degrees(t.a), b = sincos_degrees(t.b);
  if (A.c == 0 && B.c == 0) {
    // C is the pole of side c: every point of its circle is 90 away.
    work.height = 90;
    return work;
  }
  // With A at (1, 0, 0) and side c along the equator, C lies at
  // (cos b, sin b cos A, sin b sin A): the foot is its projection on the
  // equator, the height its latitude. The same from B gives the foot's
  // distance from B towards A.
  work.height = atan2_degrees(b.s * A.s, std::hypot(b.c, b.s * A.c));
  work.foot = atan2_degrees(b.s * A.c, b.c);
  const double from_b = atan2_degrees(a.s * B.c, a.c);
  // A foot on a vertex, or on its antipode, leaves no right triangle there.
  auto degenerate = [](double x) { return x == 0 || std::fabs(x) == 180; };
  const double legs[2] = {std::fabs(work.foot), std::fabs(from_b)};
  for (int k = 0; k < 2; ++k) {
    if (degenerate(k == 0 ? work.foot : from_b)) continue;
    const given_part pair[] = {{circular_part::side_a, work.height},
                               {circular_part::side_b, legs[k]}};
    const triangle_set right = solve_right(pair);
    if (right.count == 0) continue;
    work.right[work.count++] = circular_parts(right.triangles[0]);
  }
  return work;
}

}  // namespace spheric
