// The route alone (navigation.h's route): course_formulas.inc over one
// lane of doubles with the C library's sines, cosines and arctangents, and
// course() for every input outside the formulas' domain. The same lane is
// course()'s frame (course_frame.h).
#include <cmath>

#include "library/course_frame.h"
#include "spheric/navigation.h"

namespace spheric {
namespace {
namespace lane {

#include "library/scalar_lane.inc"

#include "library/lane_math.inc"

#include "library/course_formulas.inc"

}  // namespace lane
}  // namespace

namespace detail {

course_frame course_frame_of(double lat1, double lon1, double lat2, double lon2) {
  const lane::course_lanes c = lane::course_formulas({lat1}, {lon1}, {lat2}, {lon2});
  course_frame f;
  f.inside = c.inside.m;
  f.distance = c.distance.v;
  f.initial = c.initial.v;
  f.final = c.final.v;
  f.sin1 = c.start.c.v;
  f.cos1 = c.start.s.v;
  f.sin2 = c.end.c.v;
  f.cos2 = c.end.s.v;
  f.x1 = c.x1.v;
  f.y1 = c.y1.v;
  f.x2 = c.x2.v;
  f.y2 = c.y2.v;
  f.cos_L = c.cos_L.v;
  f.x1_terms = c.x1_terms.v;
  f.x2_terms = c.x2_terms.v;
  return f;
}

}  // namespace detail

route_result route(double from_lat, double from_lon, double to_lat, double to_lon) {
  const detail::course_frame c = detail::course_frame_of(from_lat, from_lon, to_lat, to_lon);
  route_result r;
  if (c.inside) {
    r.distance = c.distance;
    r.distance_nm = 60 * c.distance;
    r.initial = c.initial;
    r.final = c.final;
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
