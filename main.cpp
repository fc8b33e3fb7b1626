// The entry point: with arguments, or with standard input not a terminal,
// the command line (command_line/); otherwise it takes the terminal, runs the
// conversation on a window over all of it, and ends by the conversation's
// outcome.
//
// Exit status of the window: 0 after Esc or Ctrl-Break; the fault number
// modulo 256 after a run-time fault; 1 when standard output is not a
// terminal (standard input being one), when the terminal cannot be taken, or
// when memory runs short; death by the signal itself after SIGTERM, SIGHUP or
// SIGQUIT, once the terminal is given back.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <new>
#include <span>
#include <string_view>
#include <system_error>

#include "command_line/runner.h"
#include "interaction/main_loop.h"
#include "runtime/console.h"
#include "runtime/fault_report.h"
#include "runtime/interrupt.h"
#include "runtime/message_file.h"
#include "runtime/screen.h"
#include "runtime/terminal.h"
#include "solver/known.h"
#include "solver/main_module.h"

namespace spheric {
namespace {

void write_fd(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Ends the process by `number` as if it had never been caught.
[[noreturn]] void die_by(int number) {
  // An orderly quit leaves no core file behind.
  if (number == SIGQUIT) {
    struct rlimit none {};
    ::setrlimit(RLIMIT_CORE, &none);
  }
  ::signal(number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(number);
  ::_exit(128 + number);  // not reached: the default action ends the process
}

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
      // fails, the start-up message below is all there is).
      raise_fault(fault_numbers::memory_exhausted, main_module);
    }
  } catch (const runtime_fault& fault) {
    return show_fault_report(con, fault, message_file_path(SPHERIC_MESSAGE_RELPATH));
  } catch (const break_request&) {
    return 0;  // Ctrl-Break
  }
}

int run() {
  terminal tty;
  screen window(tty.rows(), tty.columns());
  console con(window, tty);
  int status = 0;
  try {
    status = converse(con);
  } catch (const end_signal& end) {
    tty.restore(window);
    die_by(end.number);
  }
  tty.restore(window);
  return status;
}

}  // namespace
}  // namespace spheric

int main(int argc, char** argv) {
  using namespace spheric;
  if (argc > 1 || !::isatty(STDIN_FILENO)) {
    const std::span<char* const> words(argv, static_cast<std::size_t>(argc));
    return command_line::run_command_line(words.subspan(argc > 0 ? 1 : 0),
                                          message_file_path(SPHERIC_MESSAGE_RELPATH));
  }
  if (!terminal::available()) {
    write_fd(STDERR_FILENO, "spheric: standard input and output must be a terminal\n");
    return 1;  // the terminal is not touched
  }
  try {
    return run();
  } catch (const std::bad_alloc&) {
    // The terminal, if it was taken, is given back by now.
    write_fd(STDOUT_FILENO, "\r\n\r\nInsufficient memory\r\n");
    return 1;
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "spheric: %s\n", error.what());
    return 1;
  }
}
