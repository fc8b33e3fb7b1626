// The navigator's and the astronomer's triangles, answered by the triangle
// module: the sight reduction, the great-circle course and the amplitude.
//
// Everything is in degrees, north and east positive; distances in nautical
// miles count a minute of arc as one mile (60 a degree). Each result carries
// `reason`: navigation_reason::none when the inputs are within their ranges
// and the answer exists, otherwise why not (and `error`, its text), and then
// nothing else in it means anything. Inputs outside their ranges, NaN
// included, are refused that way, never reduced. Every function is pure:
// no I/O, no global state, safe from many threads; every text a result
// points to is static.
//
// Accuracy: the promise of triangle.h, on these inputs and on every value in
// degrees. With each input moved on its own by -4 .. +4 units in the last
// place, and all to every corner of +-4, a problem is well-conditioned when
// no move changes whether there is an answer, a Z or a vertex, and none moves
// a value by 1e-9 degrees or more: it then gets every angle and distance
// within 1e-9 degrees of the exact answer of the given doubles. Elsewhere
// (points a hair from antipodal, a body a hair from the zenith) each value
// lies within the span of the moved inputs' exact answers, widened by 1e-9.
// A course's on_route is that of the exact answer wherever the vertex lies
// more than 1e-9 degrees from either end.
//
// Special values stand in the table of each function; each is decided on
// the exact given doubles (a latitude of exactly 90, an LHA of exactly 0),
// so that a value a unit in the last place away gives the general answer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "spheric/export.h"
#include "spheric/triangle.h"

namespace spheric {

// Why a navigation function gives no answer.
enum class navigation_reason : std::uint8_t {
  none,               // there is an answer
  lat_outside,        // sight, amplitude: the latitude outside [-90, 90]
  dec_outside,        // sight, amplitude: the declination outside [-90, 90]
  lha_outside,        // sight: the local hour angle outside [0, 360)
  ho_outside,         // sight: the observed altitude outside [-90, 90]
  latitude_outside,   // course: a latitude outside [-90, 90]
  longitude_outside,  // course: a longitude outside [-180, 180]
  same_point,         // course: the two points are one point of the sphere
  antipodal,          // course: the two points are antipodal
  too_close,          // course: two points of one latitude a hair apart
  along_horizon,      // amplitude: at a pole, a body of declination 0
  never_sets,         // amplitude: |lat| + |dec| above 90, of one name
  never_rises,        // amplitude: |lat| + |dec| above 90, of other names
};

// The reason's text ("the latitude lies outside [-90, 90]"), static; empty
// for none and for a value that is not a reason.
SPHERIC_API std::string_view navigation_reason_text(navigation_reason reason);

// --- The sight reduction ---
//
// The navigational triangle: the elevated pole P (the north pole at latitude
// 0 and above, the south pole below), the zenith Z and the body X. Lettered
// A = P, B = Z, C = X: side c = PZ = 90 - |lat|, side b = PX = the polar
// distance 90 -+ dec (up to 180 for a body of the other name), angle A = the
// meridian angle t (LHA, or 360 - LHA above 180). It is solved from these
// two sides and the angle between them (SAS); side a = ZX = 90 - Hc and
// angle B is the azimuth angle Z, measured from the elevated pole.
//
// The work is the perpendicular from the body onto the observer's meridian
// (side c), as the sight reduction tables split the triangle: its length
// (`work.height`), the distance of its foot from the pole along the meridian
// toward the zenith (`work.foot`), and the two right triangles' circular
// parts (work_of in triangle.h).
//
// Special values:
//   LHA exactly 0 or 180, or the body at a celestial pole: the body is on the
//     meridian. Hc = 90 - its distance from the zenith along the meridian;
//     Z is 0 or 180 from the latitude's letter with no E/W (N0, N180, S0,
//     S180); no triangle, no work.
//   the observer at a pole (|lat| = 90): Hc = the declination, of the pole's
//     name; Z and Zn absent, with a note.
//   the body at the zenith (Hc = 90) or the nadir (Hc = -90): Z and Zn
//     absent, with a note.
//   A body below the horizon is reduced as any other: Hc is negative.
//   A triangle too thin for the triangle module (a side or angle that would
//     fall below the smallest double, as an LHA of 1e-300 a hair from the
//     pole makes, or one a hair from degenerate that it refuses) is taken on
//     the nearer meridian: the answer moves by less than that hair.
struct sight_result {
  // lat or dec outside [-90, 90], lha outside [0, 360), ho outside [-90, 90]
  navigation_reason reason = navigation_reason::none;
  std::string_view error;  // its text
  double hc = 0;           // computed altitude, in [-90, 90]
  // The azimuth angle, in [0, 180], from the elevated pole (z_from 'N' or
  // 'S') toward the east or the west (z_toward 'E' when LHA is above 180,
  // 'W' below, 0 on the meridian).
  std::optional<double> z;
  char z_from = 'N';
  char z_toward = 0;
  std::optional<double> zn;  // true azimuth, in [0, 360)
  // With ho: the intercept 60 (Ho - Hc) in nautical miles, positive toward
  // the body, and whether it is toward (absent when the intercept is 0).
  std::optional<double> intercept;
  std::optional<bool> toward;
  std::string_view note;                      // why Z is absent
  std::optional<spheric::triangle> triangle;  // the navigational triangle, lettered as above
  triangle_work work;                         // count 0 without a triangle
};

// The sight at latitude `lat` (in [-90, 90]) of a body of declination `dec`
// (in [-90, 90]) at local hour angle `lha` (in [0, 360), westward), with its
// observed altitude `ho` (in [-90, 90]) when there is one; degrees. An input
// outside its range or NaN: no answer, the reason (lat_outside, dec_outside,
// lha_outside, ho_outside, judged in that order).
SPHERIC_API sight_result sight(double lat, double dec, double lha,
                               std::optional<double> ho = std::nullopt);

// --- The great-circle course ---
//
// The triangle of a pole P and the points: lettered A = the start, B = the
// end, C = P, with side b = PA and side a = PB the distances from P, angle C
// the difference of longitude (below 180), side c the distance. The pole is
// the one the initial course heads toward (north for an initial course in
// [0, 90) or (270, 360), south in (90, 270); at a course that reads exactly
// 90 or 270, the one the exact course turns toward), so that the
// perpendicular from P onto the route (the meridian through the vertex)
// meets it at the vertex: the work gives the vertex's distance from the pole
// as its height and its distance from the start as its foot, and the two
// right triangles on those legs (lettered as work_of letters them).
//
// The vertex is the point of the route's great circle nearest that pole. It
// and the work are taken from Clairaut's relation on the latitudes
// themselves (not on colatitudes rounded to doubles, nor on a leg a hair
// from 180 rounded to a double), so that they keep the accuracy below a
// hair from the equator, a hair from a pole and a hair from due north or
// south, and the vertex's distance is the work's foot.
//
// Special values:
//   a start at a pole: the initial course is 180 from the north pole, 0 from
//     the south; a pole's longitude is ignored; the final course into a pole
//     is 0 (north) or 180 (south).
//   a route along a meridian (a difference of longitude of exactly 0 or 180,
//     or a point at a pole): the vertex is the pole the course heads toward,
//     with no longitude; no triangle, no work.
//   a course exactly square to the meridian at the start (as an end on the
//     equator 90 from the start's meridian makes it): the start is the
//     vertex. A start on the equator is a crossing of it: its vertex lies 90
//     along the course.
//   a route along the equator (both latitudes exactly 0): no vertex, a note.
//   a triangle too thin for the triangle module with either pole (points a
//     hair from one meridian, or from opposite ones): the route along that
//     meridian; two points of one latitude that close together: an error.
//   the same point of the sphere, or antipodal points (however their
//     longitudes are written): no defined course, an error.
struct course_vertex {
  double lat = 0;             // signed
  std::optional<double> lon;  // in (-180, 180]; absent at a pole
  // From the start along the initial course, in [0, 180] (180 from a pole).
  double distance = 0;
  double distance_nm = 0;
  bool on_route = false;  // between the start and the end (either included)
};

struct course_result {
  // A latitude outside [-90, 90], a longitude outside [-180, 180], the same
  // point or antipodal points.
  navigation_reason reason = navigation_reason::none;
  std::string_view error;  // its text
  double distance = 0;     // in (0, 180], 180 only by rounding a hair from antipodal
  double distance_nm = 0;
  double initial = 0;  // true course at the start, in [0, 360)
  double final = 0;    // true course at the end, in [0, 360)
  std::optional<course_vertex> vertex;
  std::string_view note;                      // why there is no vertex
  std::optional<spheric::triangle> triangle;  // lettered as above
  triangle_work work;                         // count 0 without a triangle
};

// The great-circle course from (from_lat, from_lon) to (to_lat, to_lon), in
// degrees: latitudes in [-90, 90], longitudes in [-180, 180] (both 180 and
// -180 the one meridian). An input outside its range or NaN, or points with
// no defined course: no answer, the reason (latitude_outside,
// longitude_outside, same_point, antipodal, too_close).
SPHERIC_API course_result course(double from_lat, double from_lon, double to_lat, double to_lon);

// --- The route alone ---
//
// course()'s distance and initial and final courses, without its triangle,
// work and vertex, in a small part of its time. The domain, the reasons and
// their texts and every special value are course()'s: the general case is
// both latitudes strictly inside (-90, 90), the longitudes in [-180, 180], a
// difference of longitude (reduced to (-180, 180]) of at least 1e-100 and
// other than 180, and not both latitudes exactly 0; every other input (a
// pole, one meridian or opposite ones, the equator, the same or antipodal
// points, an input out of range or NaN) is decided on the exact given
// doubles by course() itself, whose answer it is bit for bit. The general
// case takes the array functions' formulas in double (the latitudes' sines
// and cosines, sin(lat2 - lat1) and sin^2(L/2) up to L = 90, sin(lat1 +
// lat2) and cos^2(L/2) above, each sum's rounding carried: no cancellation
// near the start or near the antipode, and no colatitude rounded to a
// double), not the triangle module's. course() takes these same numbers
// wherever its triangle module's lie more than 1e-12 degrees from them, and
// its own elsewhere: route()'s numbers lie within 1e-12 degrees of
// course()'s, so within the accuracy promised above.
struct route_result {
  navigation_reason reason = navigation_reason::none;  // as course()'s
  std::string_view error;                              // its text
  double distance = 0;  // in (0, 180], 180 only by rounding a hair from antipodal
  double distance_nm = 0;
  double initial = 0;  // true course at the start, in [0, 360)
  double final = 0;    // true course at the end, in [0, 360)
};

// The route from (from_lat, from_lon) to (to_lat, to_lon), in degrees, as
// course() with the same arguments gives it.
SPHERIC_API route_result route(double from_lat, double from_lon, double to_lat, double to_lon);

// --- The amplitude ---
//
// At rising and setting on the celestial horizon the body X, the east (west)
// point E of the horizon and the foot D of the body's hour circle on the
// equator make a right triangle, right-angled at D: leg a = DX = |dec|,
// hypotenuse c = EX = |amplitude|, angle A at E between the equator and the
// horizon = 90 - |lat|, leg b = ED (the time of rising from six hours, as an
// arc). Its circular parts are given as side_a = |dec| and angle_ac = |lat|,
// and the triangle taken is the one with c at most 90 (the other is its
// colunar through the north or south point).
//
// Special values:
//   dec exactly 0: the amplitude is 0, rising 90, setting 270; no triangle.
//   lat exactly 0: the amplitude is the declination; no triangle.
//   |lat| + |dec| = 90 (their sum rounded to a double): the body grazes
//     the horizon at the north or south point; the amplitude is 90, its
//     triangle the tangent one (b = c = B = 90, A = |dec|). Where the two
//     add exactly to a hair below 90, the amplitude is the exact one, a
//     hair below 90.
//   a leg ED that would fall below the smallest double (lat and dec both a
//     hair from 0, as 1e-300 and 1e-320): the amplitude is the declination,
//     no triangle.
//   |lat| + |dec| above 90, or |lat| = 90 with dec other than 0: the body
//     never sets (|dec| and lat of one name) or never rises: an error.
//   |lat| = 90 and dec = 0: the body runs along the horizon: an error.
struct amplitude_result {
  // lat or dec outside [-90, 90], or the body never rises or never sets
  navigation_reason reason = navigation_reason::none;
  std::string_view error;  // its text
  double amplitude = 0;    // in [-90, 90], positive toward north
  double rising = 0;       // true azimuth at rising, in [0, 360)
  double setting = 0;      // true azimuth at setting, in [0, 360)
  char toward = 0;         // 'N', 'S', or 0 for an amplitude of 0: rising E..N, setting W..N
  std::optional<spheric::triangle> triangle;  // lettered as above
  std::optional<std::array<double, 5>> work;  // its circular parts (circular_parts)
};

// The amplitude of a body of declination `dec` at latitude `lat`, both in
// [-90, 90], in degrees. An input outside its range or NaN, or a body that
// does not rise and set there: no answer, the reason (lat_outside,
// dec_outside, along_horizon, never_sets, never_rises).
SPHERIC_API amplitude_result amplitude(double lat, double dec);

}  // namespace spheric
