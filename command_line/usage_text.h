// The texts that say how the program is called: the synopsis, each
// command's own, and the answers of --help and --version.
//
// A usage error in the arguments shows the synopsis of its line (a
// command's, or the one line of every form); one in the options shows that
// one line; --help begins with it. It names every option and every kind of
// line: the circular parts (PART: angle_ac side_cc angle_bc side_a side_b),
// the sides and angles, and the commands with their NAME=VALUE parts.
#pragma once

#include <string>
#include <string_view>

#include "command_line/line_words.h"

namespace spheric::command_line {

inline constexpr std::string_view synopsis =
    "usage: spheric [--json | --dms | --dm] [--work] [--radius R] [--] [PART=VALUE ... | "
    "a|b|c|A|B|C=VALUE ... | sight|course|amplitude NAME=VALUE ...]";

// "usage: spheric [--json | --dm] sight lat=LAT dec=DEC lha=LHA [ho=HO]" for
// a command; the synopsis for a triangle.
std::string_view synopsis_of(command c);

// The texts of --help and --version, each ending in a newline.
std::string help_text();
std::string version_text();

}  // namespace spheric::command_line
