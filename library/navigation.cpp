#include "spheric/navigation.h"

#include <array>
#include <cmath>

#include "library/course_frame.h"
#include "library/triangle_math.h"

namespace spheric {
namespace {

// Marks `r` as having no answer for `reason`; gives `r`.
template <class Result>
Result& fail(Result& r, navigation_reason reason) {
  r.reason = reason;
  r.error = navigation_reason_text(reason);
  return r;
}

bool is_latitude(double degrees) {
  return std::fabs(degrees) <= 90;
}

bool is_longitude(double degrees) {
  return std::fabs(degrees) <= 180;
}

// An azimuth taken into [0, 360): 360 less a tiny angle rounds to 360.
double true_azimuth(double degrees) {
  if (degrees >= 360) return degrees - 360;
  if (degrees < 0) return degrees + 360;
  return degrees;
}

// A longitude taken into (-180, 180].
double longitude_of(double degrees) {
  const double reduced = std::remainder(degrees, 360.0);
  return reduced == -180 ? 180 : reduced;
}

// The one triangle of two sides and the angle between them.
std::optional<triangle> solve_sas(given_element first, given_element second,
                                  given_element between) {
  const given_element given[] = {first, second, between};
  const triangle_set set = solve_general(given);
  if (set.count == 0) return std::nullopt;
  return set.triangles[0];
}

// The navigational triangle: b = PX, c = PZ, A at the pole.
std::optional<triangle> solve_pole_zenith_body(double polar_distance, double colatitude,
                                               double meridian_angle) {
  return solve_sas({element::b, polar_distance}, {element::c, colatitude},
                   {element::A, meridian_angle});
}

// The course's triangle: b = PA (start), a = PB (end), C at the pole.
std::optional<triangle> solve_pole_start_end(double start, double end, double difference) {
  return solve_sas({element::b, start}, {element::a, end}, {element::C, difference});
}

// The navigational triangle's frame: which pole is elevated, and the two
// sides from it that the latitude and the declination give.
struct sight_frame {
  bool south = false;  // the elevated pole is the north pole at the equator too
  double colatitude = 0;
  double polar_distance = 0;
};

// The azimuth angle z from the elevated pole, turned into the true azimuth.
void set_azimuth(sight_result& r, const sight_frame& f, double z, char toward) {
  r.z = z;
  r.z_toward = toward;
  const double from_north = f.south ? 180 - z : z;
  r.zn = true_azimuth(toward == 'W' ? 360 - from_north : from_north);
}

// On the meridian: the arc from the zenith to the body along it, the pole at
// 0, the zenith at the colatitude, the body at its polar distance on the
// zenith's side (upper transit) or the other (lower transit).
void set_on_meridian(sight_result& r, const sight_frame& f, bool lower) {
  double arc = (lower ? -f.polar_distance : f.polar_distance) - f.colatitude;
  if (arc <= -180) arc += 360;
  r.hc = 90 - std::fabs(arc);
  if (arc == 0) {
    r.note = "the body is at the zenith: no azimuth";
  } else if (std::fabs(arc) == 180) {
    r.note = "the body is at the nadir: no azimuth";
  } else {
    set_azimuth(r, f, arc < 0 ? 0 : 180, 0);
  }
}

// The computed altitude and the azimuth of a sight whose inputs are in range.
void set_altitude_azimuth(sight_result& r, const sight_frame& f, double dec, double lha) {
  const double meridian_angle = lha <= 180 ? lha : 360 - lha;
  const bool east = lha > 180;
  if (f.colatitude == 0) {
    r.hc = f.south ? -dec : dec;
    r.note = f.south ? "at the south pole every direction is north: no azimuth"
                     : "at the north pole every direction is south: no azimuth";
  } else if (f.polar_distance == 0 || f.polar_distance == 180) {
    set_on_meridian(r, f, false);
  } else if (meridian_angle == 0 || meridian_angle == 180) {
    set_on_meridian(r, f, meridian_angle == 180);
  } else if (const std::optional<triangle> t =
                 solve_pole_zenith_body(f.polar_distance, f.colatitude, meridian_angle)) {
    r.triangle = t;
    r.hc = 90 - t->a;
    set_azimuth(r, f, t->B, east ? 'E' : 'W');
    r.work = work_of(*t);
  } else {
    // A triangle too thin for the module (an element below the smallest
    // double, or a hair from degenerate): the body is on the meridian to
    // within that hair.
    set_on_meridian(r, f, meridian_angle > 90);
  }
}

// The two points of a course and what follows from them alone.
struct points {
  double from_lat = 0;
  double from_lon = 0;
  double to_lat = 0;
  double to_lon = 0;
  bool from_pole = false;
  bool to_pole = false;
  double difference = 0;  // of longitude, in (-180, 180]
  bool east = false;      // the end lies east of the start
  double angle = 0;       // |difference|, the angle at the pole
};

points points_of(double from_lat, double from_lon, double to_lat, double to_lon) {
  points p;
  p.from_lat = from_lat;
  p.from_lon = from_lon;
  p.to_lat = to_lat;
  p.to_lon = to_lon;
  p.from_pole = std::fabs(from_lat) == 90;
  p.to_pole = std::fabs(to_lat) == 90;
  p.difference = std::remainder(to_lon - from_lon, 360.0);
  if (p.difference == -180) p.difference = 180;
  p.east = p.difference > 0;
  p.angle = std::fabs(p.difference);
  return p;
}

void set_distance(course_result& r, double degrees) {
  r.distance = degrees;
  r.distance_nm = 60 * degrees;
}

void set_vertex(course_result& r, double lat, std::optional<double> lon, double distance,
                bool on_route) {
  r.vertex = course_vertex{lat, lon, distance, 60 * distance, on_route};
}

// Along a meridian: the vertex is the pole the course heads toward.
void set_along_meridian(course_result& r, const points& p, bool opposite) {
  const double from_lat = p.from_lat;
  const double to_lat = p.to_lat;
  if (p.from_pole) {
    const bool north = from_lat > 0;
    r.initial = r.final = north ? 180 : 0;
    set_distance(r, north ? 90 - to_lat : 90 + to_lat);
    set_vertex(r, north ? -90 : 90, std::nullopt, 180, false);
  } else if (p.to_pole) {
    const bool north = to_lat > 0;
    r.initial = r.final = north ? 0 : 180;
    set_distance(r, north ? 90 - from_lat : 90 + from_lat);
    set_vertex(r, to_lat, std::nullopt, r.distance, true);
  } else if (!opposite) {
    const bool north = to_lat > from_lat;
    r.initial = r.final = north ? 0 : 180;
    set_distance(r, std::fabs(to_lat - from_lat));
    set_vertex(r, north ? 90 : -90, std::nullopt, north ? 90 - from_lat : 90 + from_lat, false);
  } else {
    // Over the pole nearer the two points.
    const bool north = from_lat + to_lat > 0;
    r.initial = north ? 0 : 180;
    r.final = north ? 180 : 0;
    const double to_vertex = north ? 90 - from_lat : 90 + from_lat;
    set_distance(r, to_vertex + (north ? 90 - to_lat : 90 + to_lat));
    set_vertex(r, north ? 90 : -90, std::nullopt, to_vertex, true);
  }
}

// The equator: its pole is the earth's, so that every point of it is a foot
// of the perpendicular (the work has no right triangle).
void set_along_equator(course_result& r, const points& p) {
  set_distance(r, p.angle);
  r.initial = r.final = p.east ? 90 : 270;
  r.triangle = solve_pole_start_end(90, 90, p.angle);
  if (r.triangle) r.work = work_of(*r.triangle);
  r.note = "the route follows the equator: every point of it is as near each pole";
}

// A course angle of 90 from either pole: the start is the vertex, unless it
// lies on the equator, where the route's great circle crosses it (its vertex
// is then 90 along, the course angle a rounding of a tilt too small for a
// double).
void set_vertex_at_right_angle(course_result& r, const points& p) {
  if (p.from_lat == 0) {
    set_vertex(r, 0, longitude_of(p.from_lon + (p.east ? 90 : -90)), 90, 90 <= r.distance);
  } else {
    set_vertex(r, p.from_lat, longitude_of(p.from_lon), 0, true);
  }
}

// The vertex of an oblique route as the triangle module gives it: the
// right triangle of the pole, the start and the vertex, from the course
// angle at the start from the north pole.
void set_module_vertex(course_result& r, const points& p, double start_angle) {
  if (start_angle == 90) return set_vertex_at_right_angle(r, p);
  // The right angle at the vertex, the hypotenuse the start's distance from
  // the pole (its complement the latitude itself), the course angle at the
  // start.
  const bool north = start_angle < 90;
  const double toward_angle = north ? start_angle : 180 - start_angle;
  const given_part parts[] = {{circular_part::angle_ac, 90 - toward_angle},
                              {circular_part::side_cc, north ? p.from_lat : -p.from_lat}};
  const triangle_set right = solve_right(parts);
  if (right.count == 0 || toward_angle >= 90) {
    // A course angle a rounding away from 90.
    return set_vertex_at_right_angle(r, p);
  }
  const triangle& v = right.triangles[0];
  set_vertex(r, north ? 90 - v.a : v.a - 90, longitude_of(p.from_lon + (p.east ? v.B : -v.B)), v.b,
             v.b <= r.distance);
}

// Two answers of one number agree when they lie this close, in degrees: a
// few units in the last place of 360, the rounding of the answer itself.
constexpr double agreement = 1e-12;

bool differ(double x, double y) {
  return !(std::fabs(x - y) <= agreement);
}

// Azimuths and longitudes around the circle: 359.99999999999994 lies next to 0.
bool differ_around(double x, double y) {
  const double d = std::fabs(x - y);
  return !(std::fmin(d, 360 - d) <= agreement);
}

// The vertex toward the pole `s` (1 the north, -1 the south) and the work's
// perpendicular, from the route's frame: Clairaut's relation (the cosine of
// the vertex's latitude is cos lat1 sin T, T the course angle from the pole)
// written through the tangent, with every small number (sin lat1, cos T)
// computed whole, never as the difference of rounded colatitudes or angles.
// With r = sin(distance), x = r cos T and y = r sin T at the start:
//   the vertex's latitude: atan2(|(r sin lat1, x cos lat1)|, y cos lat1),
//   its distance along the route: atan2(x cos lat1, r sin lat1),
//   its difference of longitude: atan2(x, y sin lat1),
// (sin lat1 and x taken toward the pole), and the same at the end for the
// foot's distance from the end. A course turned a rounding away from the
// pole (x of the other sign) is taken as square to the meridian.
struct direct_vertex {
  double lat = 0;
  double lon = 0;
  double distance = 0;  // from the start along the route, in [0, 180]
  double height = 0;    // its distance from the pole, in [0, 90]
  double from_end = 0;  // the foot's signed distance from the end toward the start
  // The circular parts of the right triangles of the pole, the foot and the
  // start (the end): the course angle's complement there, the latitude
  // toward the pole, the complement of the angle at the pole, the height
  // and the leg along the route, each from the frame's own numbers.
  std::array<double, 5> at_start{};
  std::array<double, 5> at_end{};
};

// The course's northward part at the start (x1) and at the end (x2) times
// sin(distance), from whichever of the frame's sum and the plain products
// has the smaller terms: near the start or the antipode the frame's, where
// the course is square to the meridian at a difference of longitude near 90
// the products'. The side of the vertex turns on these.
struct northward {
  double start = 0;
  double end = 0;
};

northward northward_of(const detail::course_frame& f) {
  const double p1 = f.cos1 * f.sin2, q1 = f.sin1 * f.cos2 * f.cos_L;
  const double p2 = f.cos1 * f.sin2 * f.cos_L, q2 = f.sin1 * f.cos2;
  return {std::fabs(p1) + std::fabs(q1) < f.x1_terms ? p1 - q1 : f.x1,
          std::fabs(p2) + std::fabs(q2) < f.x2_terms ? p2 - q2 : f.x2};
}

direct_vertex vertex_of(const detail::course_frame& f, const northward& x, const points& p,
                        double s) {
  using triangle_math::atan2_degrees;
  const double r = std::hypot(x.start, f.y1);
  const double toward = std::fmax(0.0, s * x.start);
  const double across = std::hypot(f.sin1 * r, f.cos1 * toward);
  direct_vertex v;
  v.height = atan2_degrees(f.cos1 * f.y1, across);
  v.lat = s * atan2_degrees(across, f.cos1 * f.y1);
  v.distance = atan2_degrees(f.cos1 * toward, s * f.sin1 * r);
  const double turn = atan2_degrees(toward, s * f.sin1 * f.y1);
  v.lon = longitude_of(p.from_lon + (p.east ? turn : -turn));
  v.from_end = atan2_degrees(-s * f.cos2 * x.end, s * f.sin2 * std::hypot(x.end, f.y2));
  // At the end the angle toward the foot is the acute one between the route
  // and the meridian, whichever side of the end the foot lies.
  const double back = std::fabs(x.end);
  v.at_start = {atan2_degrees(toward, f.y1), s * p.from_lat,
                atan2_degrees(s * f.sin1 * f.y1, toward), v.height, std::fabs(v.distance)};
  v.at_end = {atan2_degrees(back, f.y2), s * p.to_lat, atan2_degrees(s * f.sin2 * f.y2, back),
              v.height, std::fabs(v.from_end)};
  return v;
}

// The work as work_of makes it, on the perpendicular `v`: the height and the
// foot, and a right triangle on each leg that is not 0 or 180.
triangle_work work_on(const direct_vertex& v) {
  triangle_work work;
  work.height = v.height;
  work.foot = v.distance;
  if (v.distance != 0 && std::fabs(v.distance) != 180) work.right[work.count++] = v.at_start;
  if (v.from_end != 0 && std::fabs(v.from_end) != 180) work.right[work.count++] = v.at_end;
  return work;
}

// Whether two works differ: in a number, or in the right triangles made.
bool works_differ(const triangle_work& x, const triangle_work& y) {
  if (x.count != y.count || differ(x.height, y.height) || differ(x.foot, y.foot)) return true;
  for (int k = 0; k < x.count; ++k) {
    for (int j = 0; j < 5; ++j) {
      if (differ(x.right[k][j], y.right[k][j])) return true;
    }
  }
  return false;
}

// A route off the meridians and the equator. The triangles with the north and
// with the south pole share the distance, and the angles of one at the start
// and the end are the supplements of the other's. A is the course angle at the
// start from the pole, B the angle at the end between the pole and the way
// back.
//
// The triangle module solves them from the colatitudes rounded to doubles;
// the route's frame (course_frame.h) works from the latitudes themselves.
// Where the two agree (within `agreement`) the module's numbers stand, so
// that the course and its triangle agree to the last digit; where they do
// not, the rounding of a colatitude has moved the module's (near points and
// near-antipodal points at low latitudes, a vertex a hair from the equator,
// a course a hair from due north or south), and the frame's replace them:
// the distance and courses together (the triangle's c, A and B with them),
// and the vertex and the work together.
void set_oblique(course_result& r, const points& p) {
  const std::optional<triangle> from_north =
      solve_pole_start_end(90 - p.from_lat, 90 - p.to_lat, p.angle);
  std::optional<triangle> from_south;
  double start_angle = 0;  // from north
  double end_angle = 0;
  if (from_north) {
    start_angle = from_north->A;
    end_angle = from_north->B;
    set_distance(r, from_north->c);
  } else if ((from_south = solve_pole_start_end(90 + p.from_lat, 90 + p.to_lat, p.angle))) {
    start_angle = 180 - from_south->A;
    end_angle = 180 - from_south->B;
    set_distance(r, from_south->c);
  } else {
    // A triangle too thin for the module (an element below the smallest
    // double, or a hair from degenerate): the points lie on one meridian
    // or on opposite ones to within that hair.
    if (p.from_lat == p.to_lat && p.angle < 90) {
      fail(r, navigation_reason::too_close);
      return;
    }
    return set_along_meridian(r, p, p.angle > 90);
  }
  r.initial = true_azimuth(p.east ? start_angle : 360 - start_angle);
  r.final = true_azimuth(p.east ? 180 - end_angle : 180 + end_angle);

  // The pole the route heads toward at the start, by the sign of the
  // course's northward part (a start square to the meridian, x exactly 0,
  // is the vertex of its own side's pole).
  const detail::course_frame f =
      detail::course_frame_of(p.from_lat, p.from_lon, p.to_lat, p.to_lon);
  // Latitudes below 2^-100 are taken for the vertex scaled by a power of
  // two up to that size: their sines' products would fall among the
  // subnormal doubles, and losing digits there, where the vertex's place
  // along the route depends on their ratio alone and its latitude on their
  // size in proportion.
  const double largest = std::fmax(std::fabs(p.from_lat), std::fabs(p.to_lat));
  const int scale = largest < 0x1p-100 ? -100 - std::ilogb(largest) : 0;
  const detail::course_frame g =
      scale == 0 ? f
                 : detail::course_frame_of(std::ldexp(p.from_lat, scale), p.from_lon,
                                           std::ldexp(p.to_lat, scale), p.to_lon);
  const northward x = northward_of(g);
  const bool north = x.start > 0 || (x.start == 0 && g.sin1 > 0);
  const bool other_side = north ? start_angle > 90 : start_angle < 90;
  const bool from_frame =
      f.inside && (other_side || differ(f.distance, r.distance) ||
                   differ_around(f.initial, r.initial) || differ_around(f.final, r.final));
  if (from_frame) {
    set_distance(r, f.distance);
    r.initial = f.initial;
    r.final = f.final;
    start_angle = triangle_math::atan2_degrees(f.y1, f.x1);
    end_angle = 180 - triangle_math::atan2_degrees(f.y2, f.x2);
  }

  // The triangle with the pole the course heads toward, whose perpendicular
  // onto the route falls on the vertex: the work.
  if (north) {
    r.triangle = from_north;
  } else {
    if (!from_south) from_south = solve_pole_start_end(90 + p.from_lat, 90 + p.to_lat, p.angle);
    r.triangle = from_south;
  }
  if (r.triangle && from_frame) {
    triangle& t = *r.triangle;
    const double A = north ? start_angle : 180 - start_angle;
    const double B = north ? end_angle : 180 - end_angle;
    t.excess += (A - t.A) + (B - t.B);
    t.A = A;
    t.B = B;
    t.c = f.distance;
  }
  if (r.triangle) r.work = work_of(*r.triangle);
  set_module_vertex(r, p, start_angle);

  direct_vertex v = vertex_of(g, x, p, north ? 1 : -1);
  // What scales with the latitudes, scaled back.
  v.lat = std::ldexp(v.lat, -scale);
  v.at_start[0] = std::ldexp(v.at_start[0], -scale);
  v.at_end[0] = std::ldexp(v.at_end[0], -scale);
  const course_vertex& m = *r.vertex;
  const triangle_work work = work_on(v);
  if ((r.triangle && works_differ(r.work, work)) || differ(m.lat, v.lat) || !m.lon ||
      differ_around(*m.lon, v.lon) || differ(m.distance, v.distance)) {
    set_vertex(r, v.lat, v.lon, v.distance, v.distance <= r.distance);
    if (r.triangle) r.work = work;
  }
}

}  // namespace

sight_result sight(double lat, double dec, double lha, std::optional<double> ho) {
  sight_result r;
  if (!is_latitude(lat)) return fail(r, navigation_reason::lat_outside);
  if (!is_latitude(dec)) return fail(r, navigation_reason::dec_outside);
  if (!(lha >= 0 && lha < 360)) return fail(r, navigation_reason::lha_outside);
  if (ho && !is_latitude(*ho)) return fail(r, navigation_reason::ho_outside);

  sight_frame f;
  f.south = lat < 0;
  f.colatitude = 90 - std::fabs(lat);
  f.polar_distance = f.south ? 90 + dec : 90 - dec;
  r.z_from = f.south ? 'S' : 'N';
  set_altitude_azimuth(r, f, dec, lha);

  if (ho) {
    r.intercept = 60 * (*ho - r.hc);
    if (*r.intercept != 0) r.toward = *r.intercept > 0;
  }
  return r;
}

course_result course(double from_lat, double from_lon, double to_lat, double to_lon) {
  course_result r;
  if (!is_latitude(from_lat) || !is_latitude(to_lat))
    return fail(r, navigation_reason::latitude_outside);
  if (!is_longitude(from_lon) || !is_longitude(to_lon)) {
    return fail(r, navigation_reason::longitude_outside);
  }
  const points p = points_of(from_lat, from_lon, to_lat, to_lon);
  const bool same_meridian = p.difference == 0;
  const bool opposite_meridian = p.difference == 180;

  if (from_lat == to_lat && (p.from_pole || same_meridian)) {
    return fail(r, navigation_reason::same_point);
  }
  if (from_lat == -to_lat && (p.from_pole || opposite_meridian)) {
    return fail(r, navigation_reason::antipodal);
  }

  if (p.from_pole || p.to_pole || same_meridian || opposite_meridian) {
    set_along_meridian(r, p, opposite_meridian);
  } else if (from_lat == 0 && to_lat == 0) {
    set_along_equator(r, p);
  } else {
    set_oblique(r, p);
  }
  return r;
}

amplitude_result amplitude(double lat, double dec) {
  amplitude_result r;
  if (!is_latitude(lat)) return fail(r, navigation_reason::lat_outside);
  if (!is_latitude(dec)) return fail(r, navigation_reason::dec_outside);
  const double abs_lat = std::fabs(lat);
  const double abs_dec = std::fabs(dec);
  if (abs_lat == 90 && dec == 0) {
    return fail(r, navigation_reason::along_horizon);
  }
  if (abs_lat + abs_dec > 90 || abs_lat == 90) {
    const bool same_name = (lat > 0) == (dec > 0);
    return fail(r, same_name ? navigation_reason::never_sets : navigation_reason::never_rises);
  }

  double magnitude = 0;
  if (dec == 0) {
    magnitude = 0;
  } else if (lat == 0) {
    magnitude = abs_dec;
  } else {
    const given_part parts[] = {{circular_part::angle_ac, abs_lat},
                                {circular_part::side_a, abs_dec}};
    const triangle_set set = solve_right(parts);
    if (set.count == 0 && set.reason.code == reason_code::right_sine_a) {
      // At the edge of never setting (the latitude and the declination add
      // to 90 as doubles, a hair above it exactly): the body grazes the
      // north or south point, and the work is the tangent triangle, whose
      // leg ED, hypotenuse EX and angle at X are right angles, its angle at
      // E the leg DX, the declination.
      magnitude = 90;
      const spheric::triangle grazing{abs_dec, 90, 90, abs_dec, 90, 90, abs_dec};
      r.triangle = grazing;
      r.work = circular_parts(grazing);
    } else if (set.count == 0) {
      // A leg ED below the smallest double (a declination or a latitude a
      // hair from 0): the amplitude is the declination to within that hair.
      magnitude = abs_dec;
    } else {
      const int k = set.count == 2 && set.triangles[1].c < set.triangles[0].c ? 1 : 0;
      r.triangle = set.triangles[k];
      r.work = circular_parts(set.triangles[k]);
      magnitude = set.triangles[k].c;
    }
  }
  r.amplitude = dec < 0 ? -magnitude : magnitude;
  r.rising = true_azimuth(90 - r.amplitude);
  r.setting = true_azimuth(270 + r.amplitude);
  r.toward = r.amplitude > 0 ? 'N' : r.amplitude < 0 ? 'S' : 0;
  return r;
}

std::string_view navigation_reason_text(navigation_reason reason) {
  switch (reason) {
    case navigation_reason::none:
      return {};
    case navigation_reason::lat_outside:
      return "the latitude lies outside [-90, 90]";
    case navigation_reason::dec_outside:
      return "the declination lies outside [-90, 90]";
    case navigation_reason::lha_outside:
      return "the local hour angle lies outside [0, 360)";
    case navigation_reason::ho_outside:
      return "the observed altitude lies outside [-90, 90]";
    case navigation_reason::latitude_outside:
      return "a latitude lies outside [-90, 90]";
    case navigation_reason::longitude_outside:
      return "a longitude lies outside [-180, 180]";
    case navigation_reason::same_point:
      return "the two points are the same point: no course is defined";
    case navigation_reason::antipodal:
      return "the two points are antipodal: every course is a great circle between them";
    case navigation_reason::too_close:
      return "the two points are too close together for a course to be defined";
    case navigation_reason::along_horizon:
      return "at a pole a body of declination 0 runs along the horizon: it neither rises nor sets";
    case navigation_reason::never_sets:
      return "the body never sets at this latitude: 90 - |lat| is below |dec|";
    case navigation_reason::never_rises:
      return "the body never rises at this latitude: 90 - |lat| is below |dec|";
  }
  return {};
}

}  // namespace spheric
