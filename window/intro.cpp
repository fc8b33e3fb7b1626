#include "window/intro.h"

#include <array>
#include <string_view>

namespace spheric::window {
namespace {

// Code page 437: \xB3 is the vertical bar, \xC0 the lower-left corner, \xC4
// the horizontal line, \xF8 the degree sign. The drawing takes the first
// eleven columns; each explanation starts at the tab stop of column 16.
constexpr std::array<std::string_view, 15> texts{
    "LORD KADREN'S SOLUTION TO SPHERIC RIGHT-TRIANGLES\n",
    "worked at the console, in degrees, by the rules of circular parts\n",
    "\n",
    "  A       \tto compute all 3 unknown components from any two knowns\n",
    "  \xB3\\\n",
    "  \xB3 \\    \trule 1: unknown sine is the product of opposite cosines\n",
    "b \xB3  \\c  \trule 2: unknown sine is the product of adjacent tangents\n",
    "  \xB3   \\ \n",
    "  \xB3    \\ \taccording to Kadren's 5 part clock (Ac cc Bc a b)\n",
    "  \xC0\xC4\xC4\xC4\xC4\xC4\\\twhere the sine of an angle = cosine of the complement\n",
    "C    a    B\n",
    "\n\t\tAc means the 90\xF8 complement of A, all angles in degrees\n",
    "\t\ti.e. if A = 60\xF8, Ac is 30\xF8\n",
    "\t\tenter <cr> for unknown angles\n",
    "\n\t\tfirst set down for the text screen; this edition 2026\n\n",
};

}  // namespace

void intro(console& con) {
  for (std::string_view text : texts) con.write_text(text);
}

}  // namespace spheric::window
