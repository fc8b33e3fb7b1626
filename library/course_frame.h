// The great circle through two points in the numbers that keep its
// conditioning: course_formulas.inc over one lane of doubles, as route()
// answers with it (route.cpp). Private to the library: course() takes its
// distance, courses and vertex from these wherever the triangle module's,
// solved from colatitudes rounded to doubles, lie farther from them than the
// rounding of the answer itself.
#pragma once

namespace spheric::detail {

struct course_frame {
  // The formulas' domain (course_formulas.inc): both latitudes strictly
  // inside (-90, 90), the longitudes in [-180, 180], the difference of
  // longitude L (reduced to (-180, 180]) neither 0 nor 180 and at least
  // 1e-100 in size, not both latitudes 0. Only there do distance, initial
  // and final hold.
  bool inside = false;
  double distance = 0;  // in degrees
  double initial = 0;   // true course at the start, in [0, 360)
  double final = 0;     // true course at the end, in [0, 360)
  // Sine and cosine of each latitude, and sin(distance) times the course
  // angle's cosine (x, toward the north) and sine (y, at least 0) at the
  // start (1) and at the end (2), along the route. These hold for both
  // latitudes inside (-90, 90) and any L in (0, 180), 1e-100 and below too.
  double sin1 = 0, cos1 = 0, sin2 = 0, cos2 = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // cos L, and the size of the terms x1 and x2 were summed from (their
  // rounding is a unit in the last place of it): where the course is square
  // to the meridian at a difference of longitude near 90, those terms are
  // large together and the products x1 = cos lat1 sin lat2 - sin lat1 cos
  // lat2 cos L, x2 = cos lat1 sin lat2 cos L - sin lat1 cos lat2 small.
  double cos_L = 0;
  double x1_terms = 0, x2_terms = 0;
};

// The frame of the route from (lat1, lon1) to (lat2, lon2), in degrees.
course_frame course_frame_of(double lat1, double lon1, double lat2, double lon2);

}  // namespace spheric::detail
