// The result report: one line per known part, newest first, each
// "\t" name " = " value "°\n" with the value in degrees through "%5.2".
// An empty store writes nothing. The store is not changed.
#pragma once

#include "runtime/console/console.h"
#include "window/rules/known.h"

namespace spheric::window {

void report(console& con, const known& store);

}  // namespace spheric::window
