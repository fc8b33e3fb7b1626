// The introduction: title, credit line, the drawing of the right spherical
// triangle with the two rules beside it, and how to enter the parts.
//
// Written from the cursor with the console's write rules alone (newlines and
// tabs place everything). On a cleared 80 x 25 window it fills rows 0 to 17
// and leaves the cursor at row 18, column 0.
#pragma once

#include "runtime/console/console.h"

namespace spheric::window {

void intro(console& con);

}  // namespace spheric::window
