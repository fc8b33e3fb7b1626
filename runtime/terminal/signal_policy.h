// The signal policy: what each signal does while the window has the terminal.
//
// The signals are sorted by a rule, not by a list, so that one the kernel
// adds later is caught as well: every signal from 1 to SIGRTMAX that
// sigaction accepts (the C library keeps a few real-time ones for itself)
// and whose default action ends the process is caught. Those whose default
// action is to stop (SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU), to continue
// (SIGCONT) or nothing (SIGCHLD, SIGURG, SIGWINCH) are not ending signals;
// SIGKILL and SIGSTOP cannot be caught, nor can signals 32 and 33, which
// the C library keeps for its threads (cancellation and set-id calls) and
// for which sigaction refuses a handler: SIGKILL, 32 and 33 end the window
// at once, the terminal left as it was. The caught ones, by kind:
//  - break: SIGINT is Ctrl-Break, as the key is (interrupt.h);
//  - crash: SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS and
//    SIGXCPU tell of a fault in the program or of a limit it has run into:
//    the handler gives the terminal back at once, with async-signal-safe
//    calls only, and dies by the same signal (process_end.h);
//  - ending: every other one (SIGTERM, SIGHUP, SIGQUIT, SIGIO, the real-time
//    signals...) is recorded and ends the program at its next keyboard
//    check, once the terminal is restored, by that same signal.
// Besides them, SIGTSTP from outside gives the terminal back and stops, and
// SIGCONT takes it again and repaints; SIGWINCH re-reads the size and
// repaints. Those handlers only record the signal.
//
// A signal ignored at start stays ignored (as SIGHUP under nohup), but for
// the first five crashes, whose ignoring would leave a hardware fault or an
// abort without a way out, and the job control signals.
//
// Every handler but a crash's writes a byte to the wake pipe, so that a wait
// on the terminal returns at once. An exception that escapes the program
// restores the terminal before the abort (process_end.h).
#pragma once

#include <csignal>

namespace spheric {

enum class signal_kind {
  not_caught,   // uncatchable, kept by the C library, or not ending by default
  break_key,    // SIGINT
  crash,        // restored from the handler, then death by the signal
  ending,       // recorded; the program ends by it at its next keyboard check
  job_control,  // SIGTSTP, SIGCONT, SIGWINCH
};

// The kind of signal `number` under the rule above; not_caught for a number
// outside 1..SIGRTMAX.
signal_kind kind_of_signal(int number);

// Installs the handlers; `wake_fd` is the write end of the wake pipe (-1:
// none). Replaces no action twice; uninstall_signal_policy puts back every
// action it replaced.
void install_signal_policy(int wake_fd);
void uninstall_signal_policy() noexcept;
// Stops the handlers writing to the wake pipe, before it is closed.
void forget_wake_pipe() noexcept;

// What the job control handlers recorded since they were last taken: each
// call gives true once per recorded signal and lowers the flag.
bool take_stop_request() noexcept;  // SIGTSTP
bool take_continued() noexcept;     // SIGCONT
bool take_size_change() noexcept;   // SIGWINCH

}  // namespace spheric
