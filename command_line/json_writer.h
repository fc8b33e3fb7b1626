// The JSON of a triangle's line: one object on one line (JSON Lines), so that
// each line reads alone. A command's line has its own (navigation_writer.h).
//
//   {"line":3,"parts":{"angle_ac":50.76...,...},"triangles":[{"a":30,"b":45,
//    "c":...,"A":...,"B":...,"C":90,"excess":...}],"window":0,"work":null,
//    "disagreement":{"side_a":null,...},"inconsistent":false,"error":null}
//
// Every line has these keys, right or general. A general line has "parts"
// and "window" null and "work" a list beside "triangles", one object each:
// {"height":...,"foot":...,"right":[{"angle_ac":...,...,"side_b":...},...]}
// (zero, one or two right triangles); "disagreement" is keyed by its given
// letters. With --radius each triangle adds "area", "a_length", "b_length",
// "c_length" (null when too large for a double).
//
// "line" only for standard input; "parts" the window's five, by name in
// circle order; "window" the index in "triangles" of the one the window's
// parts describe, or null; "disagreement" keyed by the given parts, in
// degrees, null where nothing is implied; "error" null, or
// {"number":1023,"message":"...","module":"TRIG","position":868} for a fault
// (position null for a division), {"reason":"..."} when no triangle has the
// parts, {"usage":"..."} for an unreadable line. A usage error or a fault
// leaves "parts", "work" and "disagreement" null and "triangles" empty.
//
// Numbers are doubles in degrees written so that they read back bit for bit
// (json_text.h).
#pragma once

#include <string>

#include "command_line/line_result.h"

namespace spheric::command_line {

// The object of `result`, a triangle's line (result.what is
// command::triangle), and its line end.
void append_triangle_json(std::string& out, const line_result& result);

}  // namespace spheric::command_line
