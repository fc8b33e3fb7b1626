// The window's arithmetic for the command line's session (session.h): a
// right line's five parts as the window computes them, each given value
// through deg_to_rad into one known store in circle order, solved by the
// window's rules, each part back through rad_to_deg. A run-time fault of
// that code is the line's answer, with the message file's text.
//
// The program's runner gives it to its session; a session without it (the
// web page's) has no window's parts, and nothing of the window or its run
// time is linked into it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "command_line/session.h"

namespace spheric::command_line {

// The message file's text for a fault number, as UTF-8.
using message_lookup = std::function<std::string(int number)>;

// The window's parts, over one known store for every line the session
// answers; a fault's message from `messages` (empty text without it).
std::unique_ptr<window_parts> window_arithmetic(message_lookup messages);

}  // namespace spheric::command_line
