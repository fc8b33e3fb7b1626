// The program's main module, as the fault report names it. The solver and the
// conversation lie in it; the trigonometric unit is included in it and names
// itself (window/rules/trig/trig.h). Each module's sites stand in its own header.
#pragma once

#include "runtime/faults/fault.h"

namespace spheric::window {

inline constexpr fault_module main_module{"SPHERIC", {}};

// A site of the main module at `position`.
constexpr fault_site main_site(int position) {
  return {main_module, position};
}

}  // namespace spheric::window
