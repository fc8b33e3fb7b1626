// The program on a pseudo-terminal, beside floors measured by the same
// harness in the same run:
//
//   key echo      a digit written to the terminal until its echo comes back,
//                 against echo_floor (raw mode, read a byte, write it back);
//                 and the bytes that come back per digit
//   start-up      from the fork to the last byte of the first prompt's screen
//                 on the terminal, against write_floor writing those bytes
//   slow-link start-up, silent-terminal start-up
//                 the same on a terminal whose answers to queries arrive
//                 only after 100 ms (a remote link), and on one that never
//                 answers
//   peak memory   the program's peak resident set, after a whole cycle
//   cycle output  the bytes of one cycle (prompts answered, report, hint)
//                 against the UTF-8 bytes of the cells that its updates
//                 changed on the screen
//   burst         a hundred cycles typed at once: the time per cycle
//
// The terminal is 80 x 25 and answers a cursor position query at once with
// row 1, column 1, as a terminal whose cursor is home would. Keys are written
// one at a time, and the next waits until the output has been quiet for a
// moment, so each key meets an idle program. Nothing here asserts: each figure
// is printed with its floor and its goal, and a wrong screen or exit status is
// reported as an error.
//
//   pty_bench [--only NAME] [--keys N] [--starts N] [--bursts N] [--bin DIR]
//             [--wrap "COMMAND ..."]
// NAME is one of echo, start-up, memory, cycle, burst. --bin names the folder
// of spheric, echo_floor and write_floor (default: this program's own).
// --wrap starts the program under COMMAND (a profiler, say); the figures are
// then the profiler's, not the program's.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/vt_emulator.h"

namespace spheric {
namespace {

using emulator = testing::vt_emulator;

constexpr int screen_rows = 25;
constexpr int screen_columns = 80;
constexpr std::string_view cursor_query = "\x1b[6n";
constexpr std::string_view cursor_report = "\x1b[1;1R";
constexpr std::string_view first_prompt = "angle_ac";
constexpr std::string_view hint = "press Esc to quit";
constexpr std::string_view cycle_keys = "\r\r\r30\r45\r";
constexpr std::string_view solved_line = "side_a = 30.00";
constexpr char ctrl_c = 3;
constexpr char esc = 27;
constexpr char backspace = 127;

// Anything slower than this is a hang, not a figure.
constexpr int deadline_ms = 20000;
// No output for this long after a key: the program has finished with it.
constexpr int key_quiet_ms = 3;
// No output for this long after the first prompt: the start-up is over.
constexpr int start_quiet_ms = 100;

double now_us() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "pty_bench: %s\n", what.c_str());
  std::exit(1);
}

[[noreturn]] void fail_errno(const std::string& what) {
  fail(what + ": " + std::strerror(errno));
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[at];
}

// How a program on the terminal ended.
struct ending {
  int status = 0;          // as from wait4
  long max_rss_kib = 0;    // ru_maxrss
  double closed_us = 0.0;  // when the terminal closed: the program had ended
};

std::string describe(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// How long a slow link takes to bring a terminal's answer back.
constexpr int slow_link_answer_ms = 100;
// A terminal that never answers.
constexpr int never = -1;

// One program on a new 80 x 25 pseudo-terminal. Its output is kept whole
// and, when asked for, replayed into an emulator; cursor position queries are
// answered `answer_ms` after they are read (0: at once; never: not at all).
class pty_program {
 public:
  pty_program(const std::vector<std::string>& command, bool emulate, int answer_ms = 0)
      : answer_ms_(answer_ms) {
    std::vector<char*> args;
    for (const std::string& word : command) args.push_back(const_cast<char*>(word.c_str()));
    args.push_back(nullptr);
    winsize size{};
    size.ws_row = screen_rows;
    size.ws_col = screen_columns;
    // No settings given: the slave starts cooked, echo on, as a shell leaves it.
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) fail_errno("cannot make a pseudo-terminal");
    if (pid_ == 0) {
      ::execvp(args[0], args.data());
      ::_exit(127);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    if (emulate) screen_.emplace(screen_rows, screen_columns);
  }

  ~pty_program() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
  }

  pty_program(const pty_program&) = delete;
  pty_program& operator=(const pty_program&) = delete;

  pid_t pid() const { return pid_; }
  const std::string& output() const { return output_; }
  std::size_t output_bytes() const { return output_.size(); }
  // When the read that brought the latest output returned.
  double last_read_us() const { return last_read_us_; }
  const emulator& screen() const { return *screen_; }

  // The pair's settings, which the slave's program has set.
  termios settings() const {
    termios now{};
    if (::tcgetattr(master_, &now) != 0) fail_errno("cannot read the terminal settings");
    return now;
  }

  // Writes `bytes` as typed, reading output meanwhile so that neither side
  // waits on the other.
  void type(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = ::write(master_, bytes.data(), bytes.size());
      if (n > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
      } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
        pollfd both{master_, POLLIN | POLLOUT, 0};
        ::poll(&both, 1, deadline_ms);
        if (both.revents & POLLIN) pump(0);
      } else {
        fail_errno("cannot type to the program");
      }
    }
  }

  // Waits up to `timeout_ms` for output and takes what came. False when
  // nothing came in time or the terminal has closed.
  bool pump(int timeout_ms) {
    if (closed_) return false;
    send_due_answers();
    if (!answers_due_.empty()) {
      double until = (answers_due_.front() - now_us()) / 1e3;
      timeout_ms = std::min(timeout_ms, std::max(0, static_cast<int>(until) + 1));
    }
    pollfd in{master_, POLLIN, 0};
    int ready = ::poll(&in, 1, timeout_ms);
    send_due_answers();
    if (ready < 0) {
      if (errno == EINTR) return true;
      fail_errno("cannot wait for the program's output");
    }
    if (ready == 0) return !answers_due_.empty();
    char buffer[1 << 16];
    ssize_t n = ::read(master_, buffer, sizeof buffer);
    double when = now_us();
    if (n > 0) {
      last_read_us_ = when;
      take(std::string_view(buffer, static_cast<std::size_t>(n)));
      return true;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    // EIO: every process on the slave side has closed it.
    closed_ = true;
    closed_us_ = when;
    return false;
  }

  // Reads output until `holds` (true) or the deadline (false).
  bool wait_until(const std::function<bool()>& holds, int timeout_ms = deadline_ms) {
    double deadline = now_us() + timeout_ms * 1e3;
    while (!holds()) {
      double left = deadline - now_us();
      if (left <= 0 || closed_) return false;
      pump(static_cast<int>(left / 1e3) + 1);
    }
    return true;
  }

  // Reads output until none has come for `quiet_ms`.
  void wait_quiet(int quiet_ms) {
    double deadline = now_us() + deadline_ms * 1e3;
    while (pump(quiet_ms)) {
      if (now_us() > deadline) fail("the program's output never stops");
    }
  }

  bool shows(std::string_view text) const {
    for (int row = 0; row < screen_rows; ++row) {
      if (screen_->row_text(row).find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Reads output until the program has ended, and reaps it.
  ending finish() {
    answers_due_.clear();  // the program is ending: no answer is wanted now
    double deadline = now_us() + deadline_ms * 1e3;
    while (!closed_) {
      if (now_us() > deadline) fail("the program does not end");
      pump(deadline_ms);
    }
    ending end;
    end.closed_us = closed_us_;
    rusage usage{};
    if (::wait4(pid_, &end.status, 0, &usage) != pid_) fail_errno("cannot reap the program");
    pid_ = -1;
    end.max_rss_kib = usage.ru_maxrss;
    return end;
  }

 private:
  void send_due_answers() {
    while (!answers_due_.empty() && answers_due_.front() <= now_us()) {
      answers_due_.erase(answers_due_.begin());
      type(cursor_report);
    }
  }

  void take(std::string_view bytes) {
    output_.append(bytes);
    if (screen_) screen_->feed(bytes);
    // A query may be cut between two reads: look again at the last few bytes.
    std::string scan = query_tail_;
    scan.append(bytes);
    for (std::size_t at = scan.find(cursor_query); at != std::string::npos;
         at = scan.find(cursor_query, at + cursor_query.size())) {
      if (answer_ms_ == 0) {
        type(cursor_report);
      } else if (answer_ms_ > 0) {
        answers_due_.push_back(now_us() + answer_ms_ * 1e3);
      }
    }
    std::size_t keep = std::min(scan.size(), cursor_query.size() - 1);
    query_tail_ = scan.substr(scan.size() - keep);
  }

  int answer_ms_ = 0;
  std::vector<double> answers_due_;  // when each late answer is sent, in order
  int master_ = -1;
  pid_t pid_ = -1;
  bool closed_ = false;
  double closed_us_ = 0.0;
  double last_read_us_ = 0.0;
  std::string output_;
  std::string query_tail_;
  std::optional<emulator> screen_;
};

struct settings {
  std::string bin;
  std::vector<std::string> wrap;
  std::string only;
  int keys = 1000;
  int starts = 50;
  int bursts = 7;
};

std::vector<std::string> spheric_command(const settings& s) {
  std::vector<std::string> command = s.wrap;
  command.push_back(s.bin + "/spheric");
  return command;
}

// The program up to its first prompt, idle there.
void wait_for_first_prompt(pty_program& program) {
  if (!program.wait_until([&] { return program.shows(first_prompt); }))
    fail("the first prompt never appears");
  program.wait_quiet(start_quiet_ms);
}

void expect_exit_zero(const ending& end, const char* what) {
  if (!WIFEXITED(end.status) || WEXITSTATUS(end.status) != 0)
    fail(std::string(what) + ": the program ended with " + describe(end.status));
}

void check_screen(const pty_program& program, const char* what) {
  const auto& faults = program.screen().faults();
  if (!faults.empty()) fail(std::string(what) + ": output the emulator rejects: " + faults.front());
}

// --- key echo ---

struct echo {
  double us;
  std::size_t bytes;
};

echo time_key(pty_program& program, char key) {
  std::size_t before = program.output_bytes();
  double start = now_us();
  program.type(std::string_view(&key, 1));
  if (!program.wait_until([&] { return program.output_bytes() > before; }))
    fail("a key was never echoed");
  double echoed = program.last_read_us();
  program.wait_quiet(key_quiet_ms);
  return {echoed - start, program.output_bytes() - before};
}

void measure_key_echo(const settings& s) {
  pty_program spheric(spheric_command(s), true);
  pty_program floor({s.bin + "/echo_floor"}, false);
  wait_for_first_prompt(spheric);
  // Until the floor is in raw mode the line discipline would echo for it.
  if (!floor.wait_until([&] { return (floor.settings().c_lflag & ECHO) == 0; }))
    fail("echo_floor never enters raw mode");

  // A digit, then Backspace, keeps the answer empty between digits; the two
  // programs take turns so that both see the same machine.
  constexpr int warm_up = 100;
  std::vector<double> spheric_us, floor_us;
  std::size_t digit_bytes = 0;
  for (int i = 0; i < warm_up + s.keys; ++i) {
    char digit = static_cast<char>('0' + i % 10);
    echo mine = time_key(spheric, digit);
    echo least = time_key(floor, digit);
    time_key(spheric, backspace);
    time_key(floor, backspace);
    if (i < warm_up) continue;
    spheric_us.push_back(mine.us);
    floor_us.push_back(least.us);
    digit_bytes += mine.bytes;
  }
  if (!spheric.shows(first_prompt)) fail("key echo: the prompt is gone");
  check_screen(spheric, "key echo");
  spheric.type(std::string_view(&ctrl_c, 1));
  expect_exit_zero(spheric.finish(), "key echo");
  floor.type("q");
  floor.finish();

  double mine = median(spheric_us), least = median(floor_us);
  std::printf(
      "key echo: median %.1f us (floor %.1f us), ratio %.2f (goal <= 1.1); p90 %.1f us (floor "
      "%.1f us); bytes per digit %.2f (goal <= 2)\n",
      mine, least, mine / least, percentile(spheric_us, 0.9), percentile(floor_us, 0.9),
      static_cast<double>(digit_bytes) / s.keys);
}

// --- start-up ---

// What the program writes from its start to its first prompt, idle.
std::string capture_start_up(const settings& s, int answer_ms) {
  pty_program spheric(spheric_command(s), true, answer_ms);
  wait_for_first_prompt(spheric);
  check_screen(spheric, "start-up");
  std::string bytes = spheric.output();
  spheric.type(std::string_view(&ctrl_c, 1));
  expect_exit_zero(spheric.finish(), "start-up");
  return bytes;
}

// From the fork to the arrival of the last of `bytes`.
double time_start(const std::vector<std::string>& command, const std::string& bytes, bool interrupt,
                  bool wrapped, int answer_ms) {
  double start = now_us();
  pty_program program(command, false, answer_ms);
  if (!program.wait_until([&] { return program.output_bytes() >= bytes.size(); }))
    fail("start-up: the first prompt never arrives");
  double arrived = program.last_read_us();
  // Under a profiler the cursor report may come too late: the screen differs.
  if (!wrapped && program.output().compare(0, bytes.size(), bytes) != 0)
    fail("start-up: " + command.back() + " did not write the first screen's bytes");
  if (interrupt) program.type(std::string_view(&ctrl_c, 1));
  program.finish();
  return arrived - start;
}

// The start-up on a terminal that answers after `answer_ms`, against the
// floor writing the same bytes, which asks nothing and waits for nothing.
void measure_start_up_with(const settings& s, int answer_ms, const char* label) {
  std::string bytes = capture_start_up(s, answer_ms);
  char path[] = "/tmp/spheric-start-up-XXXXXX";
  int fd = ::mkstemp(path);
  if (fd < 0) fail_errno("cannot make a temporary file");
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    fail_errno("cannot write the start-up bytes");
  ::close(fd);

  std::vector<double> spheric_us, floor_us;
  for (int i = 0; i < s.starts; ++i) {
    spheric_us.push_back(time_start(spheric_command(s), bytes, true, !s.wrap.empty(), answer_ms));
    floor_us.push_back(time_start({s.bin + "/write_floor", path}, bytes, false, false, answer_ms));
  }
  ::unlink(path);
  double mine = median(spheric_us) / 1e3, least = median(floor_us) / 1e3;
  std::printf("%s: %.2f ms (floor %.2f ms), ratio %.2f (goal <= 1.5); %zu bytes\n", label, mine,
              least, mine / least, bytes.size());
}

void measure_start_up(const settings& s) {
  measure_start_up_with(s, 0, "start-up");
  measure_start_up_with(s, slow_link_answer_ms, "slow-link start-up");
  measure_start_up_with(s, never, "silent-terminal start-up");
}

// --- peak memory ---

long read_high_water_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Measured first, while this process is small: a forked child's resident
// pages before its exec count in the child's ru_maxrss too. The program's
// own high-water mark, read just before it ends, shows whether they did.
void measure_memory(const settings& s) {
  pty_program spheric(spheric_command(s), true);
  wait_for_first_prompt(spheric);
  spheric.type(cycle_keys);
  if (!spheric.wait_until([&] { return spheric.shows(hint); })) fail("memory: no hint");
  spheric.wait_quiet(start_quiet_ms);
  long own = read_high_water_kib(spheric.pid());
  spheric.type(std::string_view(&ctrl_c, 1));
  ending end = spheric.finish();
  expect_exit_zero(end, "memory");
  std::printf("peak memory: %ld KiB (goal <= 4096 KiB); high-water mark at the hint %ld KiB\n",
              end.max_rss_kib, own);
}

// --- cycle output ---

std::size_t utf8_length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

struct cycle_figure {
  std::size_t written = 0;
  std::size_t changed = 0;  // UTF-8 bytes of the cells each update changed
  int updates = 0;
};

// Counts the cells that differ from `before`, and makes `before` the screen.
std::size_t take_changes(const emulator& screen, std::vector<emulator::cell>& before) {
  std::size_t changed = 0;
  for (int row = 0; row < screen_rows; ++row) {
    for (int column = 0; column < screen_columns; ++column) {
      emulator::cell& was = before[row * screen_columns + column];
      const emulator::cell& now = screen.at(row, column);
      if (now == was) continue;
      changed += utf8_length(now.glyph);
      was = now;
    }
  }
  return changed;
}

// One cycle from the first prompt to the hint: `keys` all at once, or one at
// a time with the program idle between them.
cycle_figure run_cycle(const settings& s, bool one_at_a_time) {
  pty_program spheric(spheric_command(s), true);
  wait_for_first_prompt(spheric);
  std::vector<emulator::cell> before;
  for (int row = 0; row < screen_rows; ++row)
    for (int column = 0; column < screen_columns; ++column)
      before.push_back(spheric.screen().at(row, column));

  cycle_figure figure;
  std::size_t start = spheric.output_bytes();
  auto take_update = [&] {
    spheric.wait_quiet(one_at_a_time ? key_quiet_ms * 10 : start_quiet_ms);
    std::size_t changed = take_changes(spheric.screen(), before);
    figure.changed += changed;
    if (changed > 0) ++figure.updates;
  };
  if (one_at_a_time) {
    for (char key : cycle_keys) {
      spheric.type(std::string_view(&key, 1));
      take_update();
    }
  } else {
    spheric.type(cycle_keys);
    while (!spheric.shows(hint)) {
      if (!spheric.wait_until([&] { return spheric.output_bytes() > start; }))
        fail("cycle: no output");
      take_update();
    }
  }
  figure.written = spheric.output_bytes() - start;
  if (!spheric.shows(hint) || !spheric.shows(solved_line)) fail("cycle: no report and hint");
  check_screen(spheric, "cycle");
  spheric.type(std::string_view(&ctrl_c, 1));
  expect_exit_zero(spheric.finish(), "cycle");
  return figure;
}

// Typed key by key, the prompts are drawn and the report goes over them;
// typed at once, the program reads every key before it draws again, so one
// update goes from the first prompt to the report and the hint.
void measure_cycle_output(const settings& s) {
  cycle_figure typed = run_cycle(s, true);
  cycle_figure burst = run_cycle(s, false);
  auto ratio = [](const cycle_figure& f) {
    return static_cast<double>(f.written) / static_cast<double>(f.changed);
  };
  std::printf(
      "cycle output: %zu bytes for %zu bytes of changed cells, ratio %.2f (goal <= 1.3); typed "
      "key by key, %d updates\n",
      typed.written, typed.changed, ratio(typed), typed.updates);
  std::printf(
      "cycle output at once: %zu bytes for %zu bytes of changed cells, ratio %.2f (goal <= 1.3); "
      "the keys in one write, %d update%s\n",
      burst.written, burst.changed, ratio(burst), burst.updates, burst.updates == 1 ? "" : "s");
}

// --- burst ---

// From typing `cycles` cycles at once, each after the first started by a
// space at the hint and the last ended by Esc, to the program's end.
double time_burst(const settings& s, int cycles) {
  std::string keys;
  for (int i = 0; i < cycles; ++i) {
    if (i > 0) keys += ' ';
    keys += cycle_keys;
  }
  keys += esc;
  pty_program spheric(spheric_command(s), true);
  wait_for_first_prompt(spheric);
  double start = now_us();
  spheric.type(keys);
  ending end = spheric.finish();
  expect_exit_zero(end, "burst");
  if (!spheric.shows(solved_line) || !spheric.shows(hint)) fail("burst: no report at the end");
  check_screen(spheric, "burst");
  return end.closed_us - start;
}

// The difference of a hundred cycles and one leaves out what both share: the
// wait that settles the final lone Esc, the last update and the exit.
void measure_burst(const settings& s) {
  constexpr int cycles = 100;
  std::vector<double> many, one;
  for (int i = 0; i < s.bursts; ++i) {
    many.push_back(time_burst(s, cycles));
    one.push_back(time_burst(s, 1));
  }
  double per_cycle = (median(many) - median(one)) / (cycles - 1);
  std::printf("burst: %.1f us per cycle (%d cycles in %.2f ms, 1 in %.2f ms)\n", per_cycle, cycles,
              median(many) / 1e3, median(one) / 1e3);
}

std::string own_folder() {
  char path[4096];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) fail_errno("cannot find this program's folder");
  std::string self(path, static_cast<std::size_t>(n));
  return self.substr(0, self.rfind('/'));
}

settings read_arguments(int argc, char** argv) {
  settings s;
  s.bin = own_folder();
  for (int i = 1; i < argc; ++i) {
    std::string_view flag = argv[i];
    if (i + 1 >= argc) fail("usage: see the top of pty_bench.cpp");
    std::string value = argv[++i];
    if (flag == "--only") {
      s.only = value;
    } else if (flag == "--keys") {
      s.keys = std::max(1, std::atoi(value.c_str()));
    } else if (flag == "--starts") {
      s.starts = std::max(1, std::atoi(value.c_str()));
    } else if (flag == "--bursts") {
      s.bursts = std::max(1, std::atoi(value.c_str()));
    } else if (flag == "--bin") {
      s.bin = value;
    } else if (flag == "--wrap") {
      std::istringstream words(value);
      for (std::string word; words >> word;) s.wrap.push_back(word);
    } else {
      fail("unknown option " + std::string(flag));
    }
  }
  return s;
}

}  // namespace
}  // namespace spheric

int main(int argc, char** argv) {
  using namespace spheric;
  settings s = read_arguments(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  ::signal(SIGPIPE, SIG_IGN);
  struct figure {
    const char* name;
    void (*measure)(const settings&);
  };
  const figure figures[] = {{"memory", measure_memory},
                            {"echo", measure_key_echo},
                            {"start-up", measure_start_up},
                            {"cycle", measure_cycle_output},
                            {"burst", measure_burst}};
  bool any = false;
  for (const figure& f : figures) {
    if (!s.only.empty() && s.only != f.name) continue;
    f.measure(s);
    any = true;
  }
  if (!any) fail("no figure named " + s.only);
  return 0;
}
