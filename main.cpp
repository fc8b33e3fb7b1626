// The entry point: with arguments, or with standard input not a terminal,
// the command line (command_line/); otherwise it takes the terminal, runs the
// conversation on a window over all of it, and ends by the conversation's
// outcome.
//
// Exit status of the window: 0 after Esc or Ctrl-Break; the fault number
// modulo 256 after a run-time fault; 1 when standard output is not a
// terminal (standard input being one), when the terminal cannot be taken, or
// when memory runs short at the start (later it is fault 1003, reported);
// death by the signal itself after SIGTERM, SIGHUP, SIGQUIT or another signal
// that ends a process, once the terminal is given back
// (runtime/terminal/terminal.h).
#include <new>
#include <span>

#include "command_line/runner.h"
#include "runtime/console/console.h"
#include "runtime/console/fault_report.h"
#include "runtime/console/message_file.h"
#include "runtime/faults/interrupt.h"
#include "runtime/terminal/terminal.h"
#include "window/main_loop.h"
#include "window/rules/known.h"
#include "window/rules/main_module.h"

namespace spheric {
namespace {

using namespace spheric::window;

// The conversation and the ways it ends but by a signal: its exit status.
int converse(console& con) {
  known store;
  try {
    try {
      main_loop(con, store);
      return 0;
    } catch (const std::bad_alloc&) {
      // Out of memory once the conversation runs: fault 1003, through the
      // report like any other (which itself needs little memory; if even that
      // fails, the memory message of run_on_terminal is all there is).
      raise_fault(fault_numbers::memory_exhausted, main_module);
    }
  } catch (const runtime_fault& fault) {
    return show_fault_report(con, fault, message_file_path(SPHERIC_MESSAGE_RELPATH));
  } catch (const break_request&) {
    return 0;  // Ctrl-Break
  }
}

}  // namespace
}  // namespace spheric

int main(int argc, char** argv) {
  using namespace spheric;
  if (argc > 1 || !terminal::input_is_terminal()) {
    const std::span<char* const> words(argv, static_cast<std::size_t>(argc));
    return command_line::run_command_line(words.subspan(argc > 0 ? 1 : 0), SPHERIC_MESSAGE_RELPATH);
  }
  return run_on_terminal("spheric", converse);
}
