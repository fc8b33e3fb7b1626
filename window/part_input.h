// The part input: one prompt per part, in circle order.
//
// Each prompt is "complement " (for angle_ac, side_cc and angle_bc only),
// then the rest of the line is erased, then the part's name and "° :"; the
// answer is edited right after the colon. A number is stored in radians; an
// empty, unreadable or abandoned (Esc) answer leaves the part unknown. No
// value is ever refused for its range.
#pragma once

#include "runtime/console/console.h"
#include "window/rules/circle.h"
#include "window/rules/known.h"
#include "window/rules/main_module.h"

namespace spheric::window {

// The part input's fault site: read_part's move back after erasing the line
// (fault 1001 outside the window).
namespace sites {
inline constexpr fault_site erase_return = main_site(6708);
}  // namespace sites

// Asks for the five parts; true when at least two distinct parts are known,
// otherwise the message has been written and the answer is false.
bool read_parts(console& con, known& store);

// Asks for one part and stores its value when the answer is a number.
void read_part(console& con, known& store, part p);

// True when the store holds facts for two distinct parts; otherwise writes
// "\nmust specify at least 2 components!" and gives false.
bool check_two_known(console& con, const known& store);

}  // namespace spheric::window
