// The form an option gives the angles of plain text: decimal (the shortest
// text that reads back), degrees, minutes and seconds (--dms) or degrees and
// decimal minutes (--dm), each by the library's writer (spheric/angle_text.h).
// One place decides how an angle of each kind is written in each form, for
// every writer.
#pragma once

#include <string>

namespace spheric::command_line {

enum class angle_form { decimal, dms, dm };

// What an angle is, for its letters under --dm: a latitude or a declination
// (N, S), a longitude (E, W), or any other angle (a sign).
enum class angle_kind { angle, latitude, longitude };

// `degrees` in `form`: decimal by append_shortest, DMS by append_dms (signed
// for every kind), DM by append_dm_latitude, append_dm_longitude or
// append_dm_angle as `kind` says.
void append_angle(std::string& out, double degrees, angle_form form,
                  angle_kind kind = angle_kind::angle);

}  // namespace spheric::command_line
