// How the command line writes values in degrees.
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

// The shortest text that reads back as the same double (std::to_chars):
// "30", "52.23875609296497", "1e-05". For JSON and the triangle's values.
void append_shortest(std::string& out, double value);

// Degrees, minutes and seconds: "-32°34′10.500000″", seconds to six
// decimals, a leading minus for a negative value. Magnitudes of 1e9 and more
// are written as degrees alone, by append_shortest, with "°".
void append_dms(std::string& out, double degrees);

}  // namespace spheric::command_line
