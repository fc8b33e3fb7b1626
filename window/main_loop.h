// The conversation: the introduction once, then one cycle after another.
//
// A cycle: note the start position, empty the store, ask for the five parts
// (fewer than two known: a message, and the next cycle starts where it ended),
// solve, report all five over the prompts, write "\npress Esc to quit", wait
// for a key, go back to the start position. Esc ends the conversation; Ctrl-Z
// at the hint starts the next cycle right after the hint, without going back;
// any other key starts the next cycle at the same start position.
#pragma once

#include "runtime/console/console.h"
#include "window/rules/known.h"
#include "window/rules/main_module.h"

namespace spheric::window {

// The main loop's fault sites: its moves back to the cycle's start position,
// before the report and before the next cycle (fault 1001 outside the window).
namespace sites {
inline constexpr fault_site report_start = main_site(7215);
inline constexpr fault_site cycle_restart = main_site(7302);
}  // namespace sites

// Runs the conversation on `con` with `store` until Esc. Faults, Ctrl-Break
// and end signals pass through to the caller.
void main_loop(console& con, known& store);

}  // namespace spheric::window
