#include "command_line/runner.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "command_line/arguments.h"
#include "command_line/input_lines.h"
#include "command_line/line_writer.h"
#include "command_line/session.h"
#include "command_line/usage_text.h"
#include "command_line/window_parts.h"
#include "runtime/console/message_file.h"
#include "runtime/screen/cp437.h"

namespace spheric::command_line {
namespace {

// Longest message text taken from the file.
constexpr std::size_t max_message = 200;
// Output is written once this much has gathered.
constexpr std::size_t output_block = 1 << 16;

class output {
 public:
  // Writes what has gathered; false on a write error (reported once).
  bool flush(int fd, std::string& text) {
    std::string_view rest = text;
    while (!rest.empty()) {
      const ssize_t n = ::write(fd, rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failed_ = true;
        if (fd != STDERR_FILENO) {
          std::string why = std::string("spheric: cannot write standard output: ") +
                            std::strerror(n < 0 ? errno : EIO) + "\n";
          [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, why.data(), why.size());
        }
        text.clear();
        return false;
      }
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    text.clear();
    return true;
  }
  bool failed() const { return failed_; }

 private:
  bool failed_ = false;
};

// The fault messages, read from the file once per number. A disk error
// cannot be asked about here: it cancels, and the fallback text stands.
message_lookup file_messages(std::filesystem::path file) {
  return [file = std::move(file), cache = std::map<int, std::string>()](int number) mutable {
    auto found = cache.find(number);
    if (found != cache.end()) return found->second;
    std::string text = cp437::text_to_utf8(
        find_message(file, number, max_message, [] { return disk_error_answer::cancel; }));
    // The window writes the text straight after the number; here a colon
    // and a blank stand between them.
    text.erase(0, text.find_first_not_of(' '));
    return cache.emplace(number, text).first->second;
  };
}

// The usage, help and version answers, which need no session.
int answer_alone(const invocation& call, output& io) {
  std::string text;
  switch (call.what) {
    case action::help:
      text = help_text();
      return io.flush(STDOUT_FILENO, text) ? 0 : 3;
    case action::version:
      text = version_text();
      return io.flush(STDOUT_FILENO, text) ? 0 : 3;
    default:
      text = "spheric: " + call.error + "\n" + std::string(synopsis) + "\n";
      io.flush(STDERR_FILENO, text);
      return 2;
  }
}

// The line of the arguments.
int solve_arguments(session& solver, const invocation& call, output& io) {
  std::string out;
  std::string err;
  const int status =
      write_line(solver.result_of_words(call.words, std::nullopt), call.options, out, err);
  if (!io.flush(STDOUT_FILENO, out)) return 3;
  io.flush(STDERR_FILENO, err);
  return status;
}

// Each line of standard input in turn; the first failing line's status, or
// 3 when a read or a write fails.
int solve_lines(session& solver, const options& o, output& io) {
  int status = 0;
  long long number = 0;
  std::string out;
  std::string err;
  const input_lines::line_handler on_line = [&](std::string_view line, bool too_long) {
    ++number;
    int s = 0;
    if (too_long) {
      s = write_line(session::long_line_result(number), o, out, err);
    } else if (const std::optional<line_result> result = solver.result_of_line(line, number)) {
      s = write_line(*result, o, out, err);
    }
    if (s != 0 && status == 0) status = s;
    if (!err.empty()) {
      // Errors in their place among the results.
      if (!io.flush(STDOUT_FILENO, out)) return false;
      io.flush(STDERR_FILENO, err);
    } else if (out.size() >= output_block) {
      if (!io.flush(STDOUT_FILENO, out)) return false;
    }
    return true;
  };

  input_lines lines(max_line_length);
  static char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      io.flush(STDOUT_FILENO, out);
      err = std::string("spheric: cannot read standard input: ") + std::strerror(errno) + "\n";
      io.flush(STDERR_FILENO, err);
      return 3;
    }
    if (got == 0) break;
    if (!lines.feed({buffer, static_cast<std::size_t>(got)}, on_line)) return 3;
    // Before the next read waits, what these lines gave goes out: a line
    // typed at a terminal, or sent by a program that waits for the answer,
    // is answered at once.
    if (!out.empty() && !io.flush(STDOUT_FILENO, out)) return 3;
  }
  if (!lines.finish(on_line)) return 3;
  if (!io.flush(STDOUT_FILENO, out)) return 3;
  return status;
}

int run(std::span<const std::string_view> arguments, const std::filesystem::path& message_file) {
  const invocation call = parse_arguments(arguments);
  output io;
  if (call.what != action::solve && call.what != action::read_input) {
    return answer_alone(call, io);
  }
  session solver(call.options, window_arithmetic(file_messages(message_file)));
  return call.what == action::solve ? solve_arguments(solver, call, io)
                                    : solve_lines(solver, call.options, io);
}

}  // namespace

int run_command_line(std::span<char* const> arguments, std::string_view message_relpath) {
  try {
    const std::filesystem::path message_file = message_file_path(message_relpath);
    const std::vector<std::string_view> words(arguments.begin(), arguments.end());
    return run(words, message_file);
  } catch (const std::bad_alloc&) {
    // One plain line: standard error here is a pipe or a file as often as
    // a terminal.
    static constexpr char text[] = "spheric: Insufficient memory\n";
    [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, text, sizeof text - 1);
    return 1;
  }
}

}  // namespace spheric::command_line
