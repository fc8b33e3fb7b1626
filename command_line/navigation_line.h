// The navigator's commands: a line (or the arguments) whose first word is a
// command word, its PART=VALUE words read into the solver's inputs and
// answered by spheric/navigation.h.
//
//   sight lat=LAT dec=DEC lha=LHA [ho=HO]    the sight reduction
//   course from=LAT,LON to=LAT,LON           the great-circle course
//   amplitude lat=LAT dec=DEC                the amplitude at rising and setting
//
// LAT and DEC are latitudes, LON a longitude, as position.h reads them
// (52N, 41°29.0'N, 14:32.2S, -41.5; 120W, E120.5); LHA a value of degrees.h
// in [0, 360), without a letter; HO a value of degrees.h in [-90, 90]. Each
// part once, in any order. A line that cannot be read is a usage failure
// that names the word at fault (status 2); a course that is not defined or
// a body that never rises or sets is the solver's error (status 1).
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "command_line/line_result.h"

namespace spheric::command_line {

// True for "sight", "course" and "amplitude".
bool is_command_word(std::string_view word);

// "usage: spheric [--json | --dm] sight lat=LAT dec=DEC lha=LHA [ho=HO]"
// for a command word; the triangle's synopsis for any other word.
std::string_view synopsis_of(std::string_view command);

// The answer of `words`, whose first is a command word (is_command_word);
// `radius` is --radius, for the course's distance in its unit. Bounded by
// the words' length.
line_result navigation_result(std::span<const std::string_view> words,
                              std::optional<long long> line, std::optional<double> radius);

}  // namespace spheric::command_line
