#include "window/rules/trig/trig.h"

#include "runtime/numbers/guarded.h"

namespace spheric::window::trig {

namespace {
constexpr double degrees_per_half_turn = 180.0;
}  // namespace

double deg_to_rad(double degrees) {
  const double p = guarded::multiply(degrees, pi, sites::degrees_times_pi);
  return guarded::divide(p, degrees_per_half_turn, unit);
}

double rad_to_deg(double radians) {
  const double p = guarded::multiply(radians, degrees_per_half_turn, sites::radians_times_180);
  return guarded::divide(p, pi, unit);
}

double arcsin(double x) {
  if (x >= 0.0 && x < 1.0) {
    // 1 - x x lies in (0, 1], so the root and the quotient are defined.
    const double t = guarded::multiply(x, x, sites::sine_squared);
    const double u = guarded::subtract(1.0, t, sites::one_minus_square);
    const double s = guarded::square_root(u, sites::root_of_difference);
    const double q = guarded::divide(x, s, unit);
    return guarded::arctangent(q);
  }
  if (x >= 1.0) return half_pi;
  // A negative sine (or a NaN, which the subtraction rejects) is measured
  // back from a full turn: 0 - x is positive and takes one of the cases above.
  const double y = guarded::subtract(0.0, x, sites::negated_sine);
  const double b = arcsin(y);
  return guarded::subtract(two_pi, b, sites::back_from_full_turn);
}

}  // namespace spheric::window::trig
