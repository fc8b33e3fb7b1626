// A line's result (line_result.h) written in the form the options ask for,
// into two texts, with no I/O:
//   standard error: a usage failure's or a fault's lines (error_writer.h);
//   standard output: the answer, no triangle included, as plain text
//     (plain_writer.h for a triangle's line, navigation_writer.h for a
//     command's; angles in the form of --dms or --dm, angle_form.h) or, with
//     --json, one JSON object per line (json_writer.h, navigation_writer.h),
//     usage failures and faults included.
// For side_a=30 side_b=45, plain:
//   angle_ac=50.76847951620415 side_cc=37.761243906755524 angle_bc=... side_b=45.00
//   triangle: a=30 b=45 c=52.23875609296497 A=... B=63.43494882292202 (the window's)
#pragma once

#include <string>

#include "command_line/arguments.h"
#include "command_line/line_result.h"

namespace spheric::command_line {

// Appends `result`'s texts to `out` and `err` in `o`'s form; its status
// (status_of).
int write_line(const line_result& result, const options& o, std::string& out, std::string& err);

}  // namespace spheric::command_line
