// The plain text of a triangle's line on standard output (with --dms, its
// angles in degrees, minutes and seconds), one answer's lines:
//
//   angle_ac=50.76847951620415 side_cc=37.761243906755524 angle_bc=... side_b=45.00
//   triangle: a=30 b=45 c=52.23875609296497 A=... B=63.43494882292202 (the window's)
//
// The five parts in circle order, each exact to its last digit
// (append_exact); one line per triangle ("triangle 1:", "triangle 2:" for
// two) with the shortest texts, the one the window's parts describe marked
// "(the window's)", or "no triangle: " and the reason; where triangles exist
// and the window's parts describe none, "window: its parts describe another
// triangle: angle_bc=270 where the triangle has 60" (the window's part
// farthest from the nearest triangle); with three or more given parts,
//   disagreement: side_cc=-3.4766779467433935 ... inconsistent (beyond 1e-05 degrees)
// each given part's distance from what the others imply, or "none". Under
// --dms every angle is in degrees, minutes and seconds (the window's and
// disagreement's values signed); under --dm in degrees and decimal minutes,
// signed (spheric/angle_text.h); the tolerance stays decimal. A command's
// line has its own texts (navigation_writer.h). A failing line writes
// nothing here (error_writer.h).
//
// A general line: one line per triangle with C and the excess,
//   triangle: a=60 b=60 c=60 A=70.52877936550931 B=... C=... excess=31.586338096527925
// or "no triangle: " and the reason; with --work after each triangle
//   work: height=54.73561031724535 foot=30.000000000000004
//     right 1: angle_ac=... side_cc=... angle_bc=... side_a=... side_b=...
// (one right triangle for a foot on a vertex, none, with a note, for C at
// the pole of side c); with four or more elements the disagreement line,
// keyed by the given letters. With --radius each triangle line, right or
// general, adds " area=... a_length=... b_length=... c_length=..." in
// decimal (before "(the window's)"); the work, the excess and every other
// angle follow --dms.
#pragma once

#include <string>

#include "command_line/angle_form.h"
#include "command_line/line_result.h"

namespace spheric::command_line {

// The lines of `result`, a triangle's line (result.what is command::triangle).
void append_triangle_plain(std::string& out, const line_result& result, angle_form form);

}  // namespace spheric::command_line
