// The texts of a command's line (line_words.h): plain text (in each angle
// form, angle_form.h) and JSON, one object on one line (json_text.h).
//
// Plain text, one answer's lines; angles in degrees, distances in nautical
// miles (a minute of arc is a mile), north and east positive:
//
//   sight:     Hc=27.3 Z=N66.7W Zn=293.3 [intercept=-4.2 away|toward]
//              [note: the body is at the zenith: no azimuth]   (Z=none Zn=none)
//   course:    distance=39.2 distance_nm=2352 [distance_r=...] initial=295.5 final=...
//              vertex: lat=... lon=... distance=... distance_nm=... on the route|beyond the route
//              | vertex: none (the note)
//   amplitude: amplitude=-23.4 rising=113.4 E23.4S setting=246.6 W23.4S
//   then the work, as the circular parts of its right triangles:
//              work: height=... foot=...              (sight, course)
//              right triangle 1: angle_ac=... side_cc=... angle_bc=... side_a=... side_b=...
//   or, when the solver has no answer (status 1):
//              no course: the two points are the same point: no course is defined
//              no rising or setting: the body never sets at this latitude: ...
//
// Z is named from the elevated pole's letter toward E or W (none on the
// meridian: N0, N180, S0, S180); the amplitude from E (rising) or W
// (setting) toward N or S. Under --dm the latitudes and declinations take
// N/S, the longitudes E/W and every other angle a sign (angle_form.h); Z and
// the amplitude's names keep their letters around the magnitude; nautical
// miles are then written to a tenth, as the minutes are (other distances
// stay the shortest text).
//
// JSON: "line" (standard input only) and "command" first; then
//   sight:     Hc, Z, Z_from, Z_toward, Zn, intercept, toward, note, work, error
//   course:    distance, distance_nm, [distance_r,] initial, final,
//              vertex {lat, lon, distance, distance_nm, on_route} | null,
//              note, work, error
//   amplitude: amplitude, rising, setting, work, error
// "work" is {"height", "foot", "right": [parts, parts]} (the amplitude's has
// "right" alone) with each right triangle's five circular parts by name, or
// null when the answer took no triangle. What does not apply is null; a
// usage failure leaves every key null but "error", which is null or
// {"reason":"..."} (status 1) or {"usage":"..."} (status 2).
#pragma once

#include <string>

#include "command_line/angle_form.h"
#include "command_line/line_result.h"

namespace spheric::command_line {

// The plain text of `result`, a command's line (result.what is not
// command::triangle), in `form`; nothing for a usage failure.
void append_navigation_plain(std::string& out, const line_result& result, angle_form form);

// Its JSON object and line end.
void append_navigation_json(std::string& out, const line_result& result);

}  // namespace spheric::command_line
