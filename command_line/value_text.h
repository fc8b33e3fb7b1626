// How the command line writes a part's value for the window's two
// decimals; every other number is written by the library's append_shortest
// (spheric/angle_text.h).
#pragma once

#include <string>

namespace spheric::command_line {

// A part's value in fixed notation, exact to its last digit: the shortest
// decimal that reads back as the same double, with at least two decimals
// (zeros added). Where that decimal would stand exactly halfway at the
// second decimal while the double does not (26.565 for the double just below
// it), more digits follow, so that the text rounded to two decimals is
// always what the window's report shows ("%5.2", ties to even on the exact
// value). Zero, negative zero too, is "0.00".
void append_exact(std::string& out, double degrees);

}  // namespace spheric::command_line
