#include "runtime/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <system_error>

#include "runtime/interrupt.h"

namespace spheric {
namespace {

// The bytes of one key's escape sequence come together; a gap this long
// after an unfinished sequence means it is all there is (a lone Esc).
constexpr int sequence_wait_ms = 50;

constexpr char cursor_query_sequence[] = "\x1b[6n";

// What the signal handlers share with the one terminal of the process. The
// handlers only set these flags (interrupt.h's requests included) and write
// a byte to the wake pipe, so that a key wait returns at once.
volatile std::sig_atomic_t winch_seen = 0;
volatile std::sig_atomic_t tstp_seen = 0;
volatile std::sig_atomic_t cont_seen = 0;
volatile std::sig_atomic_t wake_write = -1;

// What a crash handler needs to give the terminal back, prepared while the
// terminal is taken: a crash may come at any point, and the handler may only
// write and set the settings.
struct termios crash_settings {};
char crash_leave[64];
std::size_t crash_leave_size = 0;
volatile std::sig_atomic_t crash_armed = 0;

constexpr int recorded_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previous_recorded[std::size(recorded_signals)];
struct sigaction previous_crash[std::size(crash_signals)];
std::terminate_handler previous_terminate = nullptr;
bool handlers_installed = false;

// Writes all of `size` bytes, through interruptions and partial writes.
// Async-signal-safe. False when the terminal refuses them (it is gone).
bool write_fully(int fd, const char* data, std::size_t size) noexcept {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      ::poll(&out, 1, -1);
    } else if (n < 0 && errno != EINTR) {
      return false;
    }
  }
  return true;
}

void set_settings(const struct termios& settings) noexcept {
  while (::tcsetattr(STDIN_FILENO, TCSANOW, &settings) != 0 && errno == EINTR) {
  }
}

void record_signal(int number) {
  int saved_errno = errno;
  switch (number) {
    case SIGINT:
      request_break();
      break;
    case SIGTERM:
    case SIGHUP:
    case SIGQUIT:
      request_end(number);
      break;
    case SIGTSTP:
      tstp_seen = 1;
      break;
    case SIGCONT:
      cont_seen = 1;
      break;
    case SIGWINCH:
      winch_seen = 1;
      break;
    default:
      break;
  }
  int fd = wake_write;
  if (fd >= 0) {
    char byte = 0;
    ssize_t written = ::write(fd, &byte, 1);  // a full pipe is already a wake-up
    (void)written;
  }
  errno = saved_errno;
}

// Async-signal-safe: gives the terminal back once, from whatever state.
void restore_after_crash() noexcept {
  if (!crash_armed) return;
  crash_armed = 0;
  write_fully(STDOUT_FILENO, crash_leave, crash_leave_size);
  set_settings(crash_settings);
}

// Installed with SA_RESETHAND and SA_NODEFER: the raise below meets the
// default action and ends the process by the same signal.
void crash_handler(int number) {
  int saved_errno = errno;
  restore_after_crash();
  errno = saved_errno;
  ::raise(number);
}

[[noreturn]] void terminate_handler() {
  restore_after_crash();
  std::abort();
}

// The ending signals keep an inherited "ignore" (as under nohup): whoever
// started the program asked for that.
bool keeps_ignored(int number, const struct sigaction& previous) {
  bool ends = number == SIGINT || number == SIGTERM || number == SIGHUP || number == SIGQUIT;
  return ends && previous.sa_handler == SIG_IGN;
}

void install_handlers() {
  struct sigaction record {};
  record.sa_handler = record_signal;
  sigemptyset(&record.sa_mask);
  record.sa_flags = 0;  // no SA_RESTART: a signal must end the key wait
  for (std::size_t i = 0; i < std::size(recorded_signals); ++i) {
    ::sigaction(recorded_signals[i], nullptr, &previous_recorded[i]);
    if (keeps_ignored(recorded_signals[i], previous_recorded[i])) continue;
    ::sigaction(recorded_signals[i], &record, nullptr);
  }
  struct sigaction crash {};
  crash.sa_handler = crash_handler;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (std::size_t i = 0; i < std::size(crash_signals); ++i) {
    ::sigaction(crash_signals[i], &crash, &previous_crash[i]);
  }
  previous_terminate = std::set_terminate(terminate_handler);
  handlers_installed = true;
}

void uninstall_handlers() {
  if (!handlers_installed) return;
  for (std::size_t i = 0; i < std::size(recorded_signals); ++i) {
    ::sigaction(recorded_signals[i], &previous_recorded[i], nullptr);
  }
  for (std::size_t i = 0; i < std::size(crash_signals); ++i) {
    ::sigaction(crash_signals[i], &previous_crash[i], nullptr);
  }
  std::set_terminate(previous_terminate);
  handlers_installed = false;
}

// The terminal's size, or 80 x 25 when it cannot tell. Positions are 16-bit:
// a larger terminal is used in part.
void read_size(int& rows, int& columns) {
  struct winsize size {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = std::min<int>(size.ws_row, renderer::max_extent);
    columns = std::min<int>(size.ws_col, renderer::max_extent);
  } else {
    rows = 25;
    columns = 80;
  }
}

std::system_error os_error(const char* what) {
  return std::system_error(errno, std::system_category(), what);
}

}  // namespace

bool terminal::available() {
  return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
}

terminal::terminal() {
  if (::tcgetattr(STDIN_FILENO, &saved_) != 0) throw os_error("cannot read the terminal settings");
  int wake[2];
  if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) throw os_error("cannot make the wake pipe");
  wake_read_ = wake[0];
  wake_write = wake[1];
  crash_settings = saved_;
  std::string_view leave = renderer::leave_sequence();
  crash_leave_size = std::min(leave.size(), sizeof crash_leave);
  std::memcpy(crash_leave, leave.data(), crash_leave_size);
  install_handlers();
  try {
    enter_raw_mode();
    int rows = 0;
    int columns = 0;
    read_size(rows, columns);
    rows_ = std::clamp(rows, min_window_rows, max_window_rows);
    columns_ = std::clamp(columns, min_window_columns, max_window_columns);
    renderer_.emplace(rows, columns, position{});
    renderer_->invalidate();  // the cursor's place is not known
    renderer_->prepare(rows_, columns_);
  } catch (...) {
    if (taken_) give_back();
    release();
    throw;
  }
}

terminal::~terminal() {
  if (taken_) give_back();
  release();
}

void terminal::release() noexcept {
  uninstall_handlers();
  int write_end = wake_write;
  wake_write = -1;
  if (write_end >= 0) ::close(write_end);
  if (wake_read_ >= 0) ::close(wake_read_);
  wake_read_ = -1;
}

void terminal::enter_raw_mode() {
  struct termios raw = saved_;
  // CR and LF swap (terminal.h): Enter typed ahead and left unread goes back
  // to the shell as LF, and a pasted CR LF reads as one Enter.
  raw.c_iflag &= ~(BRKINT | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_iflag |= ICRNL | INLCR;
  raw.c_oflag &= ~OPOST;
  raw.c_cflag = (raw.c_cflag & ~CSIZE) | CS8;
  raw.c_lflag &= ~(ECHO | ICANON | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // TCSANOW, never a flush: the keys typed before the program was ready stay.
  while (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
    if (errno != EINTR) throw os_error("cannot set the terminal to raw mode");
  }
  taken_ = true;
  crash_armed = 1;
  std::string_view enter = renderer::enter_sequence();
  write_fully(STDOUT_FILENO, enter.data(), enter.size());
}

void terminal::give_back() noexcept {
  crash_armed = 0;
  std::string_view leave = renderer::leave_sequence();
  write_fully(STDOUT_FILENO, leave.data(), leave.size());
  set_settings(saved_);
  taken_ = false;
}

// Asked once, with the first screen, and never waited for: the answer would
// be the cursor's place before the window was cleared, which nothing shows.
// The decoder swallows it whenever it comes, as a report and not as a key
// (xterm's Shift-F3 looks the same). Asked no sooner, so that a start that
// fails or ends before the first screen leaves no answer on its way to the
// shell.
void terminal::ask_cursor_position() {
  cursor_asked_ = true;
  write_fully(STDOUT_FILENO, cursor_query_sequence, sizeof cursor_query_sequence - 1);
  decoder_.expect_cursor_report();
}

key terminal::next_key(const screen& window) {
  check_break();
  for (;;) {
    if (decoder_.has_key()) return decoder_.pop_key();
    int timeout = -1;
    if (decoder_.waiting()) {
      timeout = sequence_wait_ms;
    } else if (!input_pending()) {
      if (!cursor_asked_) ask_cursor_position();
      render(window);  // only now: keys typed ahead are read before any update
    }
    switch (wait_for_input(timeout)) {
      case wake::input:
        if (!read_byte()) check_break();
        break;
      case wake::timeout:
        decoder_.settle();
        break;
      case wake::signal:
        handle_signals(&window);
        check_break();
        break;
    }
  }
}

void terminal::drop_typed_ahead() {
  ::tcflush(STDIN_FILENO, TCIFLUSH);
  decoder_.clear();
}

void terminal::show(const screen& window) {
  render(window);
}

void terminal::restore(const screen& window) {
  if (!taken_) return;
  render(window);
  give_back();
  uninstall_handlers();
}

terminal::wake terminal::wait_for_input(int timeout_ms) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_read_, POLLIN, 0}};
  int ready = ::poll(fds, 2, timeout_ms);
  if (ready < 0) {
    if (errno == EINTR) return wake::signal;  // its handler has written to the pipe
    throw os_error("cannot wait for the terminal");
  }
  if (ready == 0) return wake::timeout;
  if (fds[1].revents != 0) return wake::signal;
  return wake::input;  // a byte, or a hang-up that the read reports
}

bool terminal::input_pending() const {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  return ::poll(&in, 1, 0) > 0;
}

bool terminal::read_byte() {
  // One byte a read: what is not read stays queued for the shell at the end.
  unsigned char byte = 0;
  ssize_t n = ::read(STDIN_FILENO, &byte, 1);
  if (n == 1) {
    decoder_.feed(byte);
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  // End of input or an error (EIO after a hang-up): the terminal is gone.
  request_end(SIGHUP);
  return false;
}

void terminal::handle_signals(const screen* window) {
  char drain[64];
  while (::read(wake_read_, drain, sizeof drain) > 0) {
  }
  bool repaint = false;
  if (tstp_seen) {
    tstp_seen = 0;
    suspend(window);
    repaint = true;
  }
  if (cont_seen) {
    // Continued after a stop from outside: the terminal's settings and
    // contents are whatever the shell left.
    cont_seen = 0;
    enter_raw_mode();
    resize();
    repaint = true;
  }
  if (winch_seen) {
    winch_seen = 0;
    resize();
    repaint = true;
  }
  if (repaint && window && renderer_) render(*window);
}

void terminal::suspend(const screen* window) {
  if (window && renderer_) render(*window);
  give_back();
  ::raise(SIGSTOP);  // what SIGTSTP does by default
  // Continued: take the terminal again.
  cont_seen = 0;
  enter_raw_mode();
  resize();
}

void terminal::resize() {
  int rows = 0;
  int columns = 0;
  read_size(rows, columns);
  if (renderer_) renderer_->resize(rows, columns);  // the window keeps its size
}

void terminal::render(const screen& window) {
  out_.clear();
  renderer_->render(window, out_);
  if (!write_fully(STDOUT_FILENO, out_.data(), out_.size())) request_end(SIGHUP);
}

}  // namespace spheric
