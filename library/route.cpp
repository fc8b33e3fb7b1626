// The route alone (navigation.h's route): course_formulas.inc over one
// lane of doubles with the C library's sines, cosines and arctangents, and
// course() for every input outside the formulas' domain.
#include <cmath>

#include "spheric/navigation.h"

namespace spheric {
namespace {
namespace lane {

// One double, and one mask bit: what lane_math.inc asks of a lane type.
struct vd {
  double v;
};
struct vm {
  bool m;
};
struct sc {
  vd s;
  vd c;
};

vd splat(double x) {
  return {x};
}
vd operator+(vd x, vd y) {
  return {x.v + y.v};
}
vd operator-(vd x, vd y) {
  return {x.v - y.v};
}
vd operator*(vd x, vd y) {
  return {x.v * y.v};
}
vd operator/(vd x, vd y) {
  return {x.v / y.v};
}
vd operator-(vd x) {
  return {-x.v};
}
vm operator<(vd x, vd y) {
  return {x.v < y.v};
}
vm operator<=(vd x, vd y) {
  return {x.v <= y.v};
}
vm operator>(vd x, vd y) {
  return {x.v > y.v};
}
vm operator>=(vd x, vd y) {
  return {x.v >= y.v};
}
vm operator==(vd x, vd y) {
  return {x.v == y.v};
}
vm operator&(vm x, vm y) {
  return {x.m && y.m};
}
vm operator|(vm x, vm y) {
  return {x.m || y.m};
}
vm andnot(vm x, vm y) {
  return {x.m && !y.m};
}
vd select(vm m, vd if_true, vd if_false) {
  return m.m ? if_true : if_false;
}
vd abs_of(vd x) {
  return {std::fabs(x.v)};
}
vd sqrt_of(vd x) {
  return {std::sqrt(x.v)};
}
// To the nearest integer, ties to even, for |x| below 2^51 (the quadrant of
// an angle below 360), as the SSE2 kernel takes it.
vd round_even(vd x) {
  const double shift = 6755399441055744.0;  // 1.5 * 2^52
  return {(x.v + shift) - shift};
}
vm sign_bit(vd x) {
  return {std::signbit(x.v)};
}
sc sincos_radians(vd x) {
  return {{std::sin(x.v)}, {std::cos(x.v)}};
}
vd atan2_radians(vd y, vd x) {
  return {std::atan2(y.v, x.v)};
}

#include "library/lane_math.inc"

#include "library/course_formulas.inc"

}  // namespace lane
}  // namespace

route_result route(double from_lat, double from_lon, double to_lat, double to_lon) {
  const lane::course_lanes c = lane::course_formulas({from_lat}, {from_lon}, {to_lat}, {to_lon});
  route_result r;
  if (c.inside.m) {
    r.distance = c.distance.v;
    r.distance_nm = 60 * c.distance.v;
    r.initial = c.initial.v;
    r.final = c.final.v;
    return r;
  }
  const course_result whole = course(from_lat, from_lon, to_lat, to_lon);
  r.reason = whole.reason;
  r.error = whole.error;
  if (whole.reason == navigation_reason::none) {
    r.distance = whole.distance;
    r.distance_nm = whole.distance_nm;
    r.initial = whole.initial;
    r.final = whole.final;
  }
  return r;
}

}  // namespace spheric
