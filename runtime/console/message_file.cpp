#include "runtime/console/message_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/faults/interrupt.h"

namespace spheric {
namespace {

// Looks for the message of one fault number in a byte stream fed piece by
// piece. Only the message itself is kept, and at most max_length characters
// of it, so a huge line or a binary file costs no memory; lines that cannot
// match are skipped with memchr.
class message_scanner {
 public:
  // `tag` is the four digits a matching line starts with; nothing: no line
  // can match.
  message_scanner(std::optional<std::string> tag, std::size_t max_length)
      : tag_(std::move(tag)), max_length_(max_length) {}

  // Takes the next bytes; true once the message is complete (the rest of the
  // file does not matter then).
  bool feed(const char* data, std::size_t size) {
    const char* end = data + size;
    while (data < end && state_ != state::done) {
      if (state_ == state::skip) {
        const void* newline = std::memchr(data, '\n', end - data);
        if (!newline) return false;
        data = static_cast<const char*>(newline) + 1;
        start_line();
        continue;
      }
      take(static_cast<unsigned char>(*data++));
    }
    return state_ == state::done;
  }

  // The input has ended: a message being read ends with it (a CR left
  // pending is the line's trailing CR and is dropped).
  void finish() {
    if (state_ == state::message) state_ = state::done;
  }

  bool found() const { return state_ == state::done; }
  std::string& message() { return message_; }

 private:
  enum class state { tag, message, skip, done };

  void start_line() {
    state_ = state::tag;
    matched_ = 0;
  }

  void take(unsigned char code) {
    if (state_ == state::tag) return take_tag(code);
    if (cr_pending_) {
      cr_pending_ = false;
      if (code == '\n') return end_message();
      append(' ');  // a CR inside the line is shown as a blank
      if (state_ == state::done) return;
    }
    switch (code) {
      case '\n':
        return end_message();
      case '\r':
        cr_pending_ = true;
        return;
      case '\t':
        return append(' ');  // a tab would move the cursor
      default:
        return append(code);
    }
  }

  void take_tag(unsigned char code) {
    if (code == '\n') return start_line();
    if (!tag_ || code != static_cast<unsigned char>((*tag_)[matched_])) {
      state_ = state::skip;
      return;
    }
    if (++matched_ < tag_->size()) return;
    state_ = state::message;
    if (message_.size() >= max_length_) end_message();
  }

  void append(unsigned char code) {
    message_.push_back(static_cast<char>(code));
    if (message_.size() >= max_length_) end_message();
  }

  void end_message() { state_ = state::done; }

  std::optional<std::string> tag_;
  std::size_t max_length_;
  state state_ = state::tag;
  std::size_t matched_ = 0;
  bool cr_pending_ = false;
  std::string message_;
};

enum class read_outcome { complete, failed, not_opened };

class file_descriptor {
 public:
  explicit file_descriptor(int fd) : fd_(fd) {}
  file_descriptor(const file_descriptor&) = delete;
  file_descriptor& operator=(const file_descriptor&) = delete;
  ~file_descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// A regular file of at most max_message_file_size bytes.
bool is_message_file(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_size >= 0 &&
         static_cast<std::uintmax_t>(status.st_size) <= max_message_file_size;
}

// Opens `file` if it is a message file (see message_file.h). The path is
// looked at first, so that no device or FIFO is even opened; what was opened
// is looked at again, as the path may have changed in between. Opening never
// blocks (a FIFO without a writer) nor takes a terminal as the controlling one.
int open_message_file(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0 || !is_message_file(status)) return -1;
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &status) != 0 || !is_message_file(status)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Feeds the file to `scanner` from its start until the message is complete,
// the file ends or max_message_file_size bytes are read. A read error stops it
// where it stands.
read_outcome scan_file(const std::filesystem::path& file, message_scanner& scanner) {
  file_descriptor fd(open_message_file(file));
  if (fd.get() < 0) return read_outcome::not_opened;
  char buffer[4096];
  std::size_t left = max_message_file_size;
  while (left > 0) {
    ssize_t got = ::read(fd.get(), buffer, std::min(sizeof buffer, left));
    if (got < 0 && errno == EINTR) {
      // A signal, not a disk error. One that ends the program ends it now:
      // a slow file is not waited for.
      if (end_requested()) return read_outcome::not_opened;
      continue;
    }
    if (got < 0) return read_outcome::failed;
    if (got == 0) break;
    left -= static_cast<std::size_t>(got);
    if (scanner.feed(buffer, static_cast<std::size_t>(got))) break;
  }
  scanner.finish();
  return read_outcome::complete;
}

// The four digits a line of `number` starts with; nothing for a number that
// four digits cannot write.
std::optional<std::string> tag_of(int number) {
  if (number < 0 || number > 9999) return std::nullopt;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04d", number);
  return std::string(digits, 4);
}

std::string fixed_text(std::string_view text, std::size_t max_length) {
  return std::string(text.substr(0, max_length));
}

std::string result_of(message_scanner& scanner, std::size_t max_length) {
  if (!scanner.found()) return fixed_text(no_message_text, max_length);
  return std::move(scanner.message());
}

}  // namespace

std::string find_message(const std::filesystem::path& file, int number, std::size_t max_length,
                         const std::function<disk_error_answer()>& ask) {
  for (;;) {
    message_scanner scanner(tag_of(number), max_length);
    switch (scan_file(file, scanner)) {
      case read_outcome::not_opened:
        return fixed_text(no_file_text, max_length);
      case read_outcome::complete:
        return result_of(scanner, max_length);
      case read_outcome::failed:
        break;
    }
    disk_error_answer answer = ask ? ask() : disk_error_answer::cancel;
    if (answer == disk_error_answer::retry) continue;
    if (answer == disk_error_answer::cancel) return fixed_text(no_file_text, max_length);
    // Ignored: what was read before the error is all there is.
    scanner.finish();
    return result_of(scanner, max_length);
  }
}

std::optional<std::filesystem::path> executable_path() {
  std::vector<char> target(256);
  for (;;) {
    ssize_t length = ::readlink("/proc/self/exe", target.data(), target.size());
    if (length < 0) return std::nullopt;
    if (static_cast<std::size_t>(length) < target.size()) {
      return std::filesystem::path(std::string(target.data(), static_cast<std::size_t>(length)));
    }
    target.resize(target.size() * 2);  // the name may have been cut: read it again, larger
  }
}

std::filesystem::path message_file_path(const std::filesystem::path& relative,
                                        const std::optional<std::filesystem::path>& executable) {
  if (!executable || !executable->is_absolute()) return {};
  return (executable->parent_path() / relative).lexically_normal();
}

std::filesystem::path message_file_path(const std::filesystem::path& relative) {
  return message_file_path(relative, executable_path());
}

}  // namespace spheric
