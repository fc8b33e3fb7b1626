#include "solver/trig/trig.h"

#include "runtime/guarded.h"

namespace spheric::trig {

namespace {
constexpr double degrees_per_half_turn = 180.0;

constexpr fault_site at(int position) {
  return {module_id::trig, position};
}
}  // namespace

double deg_to_rad(double degrees) {
  const double p = guarded::multiply(degrees, pi, at(868));
  return guarded::divide(p, degrees_per_half_turn, module_id::trig);
}

double rad_to_deg(double radians) {
  const double p = guarded::multiply(radians, degrees_per_half_turn, at(925));
  return guarded::divide(p, pi, module_id::trig);
}

double arcsin(double x) {
  if (x >= 0.0 && x < 1.0) {
    // 1 - x x lies in (0, 1], so the root and the quotient are defined.
    const double t = guarded::multiply(x, x, at(1172));
    const double u = guarded::subtract(1.0, t, at(1167));
    const double s = guarded::square_root(u, at(1169));
    const double q = guarded::divide(x, s, module_id::trig);
    return guarded::arctangent(q);
  }
  if (x >= 1.0) return half_pi;
  // A negative sine (or a NaN, which the subtraction rejects) is measured
  // back from a full turn: 0 - x is positive and takes one of the cases above.
  const double y = guarded::subtract(0.0, x, at(1333));
  const double b = arcsin(y);
  return guarded::subtract(two_pi, b, at(1390));
}

}  // namespace spheric::trig
