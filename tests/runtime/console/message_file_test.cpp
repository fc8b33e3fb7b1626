// Finding a fault's message in the message file, and the fallbacks when the
// file is missing, unreadable or odd.
#include "runtime/console/message_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace spheric {
namespace {

namespace fs = std::filesystem;

class message_file_test : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "message_file_test.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path write_file(const std::string& bytes) {
    fs::path file = dir / "spheric.msg";
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  // Looks up `number`, answering every disk-error prompt from `answers` in
  // turn and counting the prompts.
  std::string find(const fs::path& file, int number, std::string answers = "",
                   std::size_t max_length = 80) {
    return find_message(file, number, max_length, [this, answers] {
      char answer = asked < answers.size() ? answers[asked] : 'c';
      ++asked;
      if (answer == 'r') return disk_error_answer::retry;
      if (answer == 'i') return disk_error_answer::ignore;
      return disk_error_answer::cancel;
    });
  }

  fs::path dir;
  std::size_t asked = 0;
};

const std::string sample =
    "Messages of the run-time faults\n"
    "1014 Division by zero\n"
    "1023 Real number out of range\n"
    "1023 a second line for the same number is never reached\n";

TEST_F(message_file_test, the_first_line_of_the_number_gives_the_rest_of_the_line) {
  fs::path file = write_file(sample);
  EXPECT_EQ(find(file, 1023), " Real number out of range");  // the blank is part of the text
  EXPECT_EQ(find(file, 1014), " Division by zero");
  EXPECT_EQ(asked, 0u);
}

struct lookup_case {
  const char* name;
  std::string file;
  int number;
  std::string message;
};

TEST_F(message_file_test, odd_files_and_lines) {
  const lookup_case cases[] = {
      {"number with no line", sample, 1022, no_message_text},
      {"empty file", "", 1023, no_message_text},
      {"digits are compared as four, zero-padded", "0042 small\n", 42, " small"},
      {"the tag must start the line", " 1023 indented\n", 1023, no_message_text},
      {"a short line holds no tag", "102\n3 x\n1023 yes\n", 1023, " yes"},
      {"nothing after the tag", "1023\n", 1023, ""},
      {"last line without a newline", "1001 x\n1023 last", 1023, " last"},
      {"CR before LF is dropped", "1014 dos\r\n1023 line\r\n", 1023, " line"},
      {"CR at the end of the file is dropped", "1023 end\r", 1023, " end"},
      {"a lone CR and a tab are shown as blanks", "1023 a\rb\tc\n", 1023, " a b c"},
      {"other control codes and 127 stay as codes", std::string("1023 \x01\x1b\x7f\x00z\n", 11),
       1023, std::string(" \x01\x1b\x7f\x00z", 6)},
      {"cp437 bytes pass through", "1023 \xF8\xB3\n", 1023, " \xF8\xB3"},
      // the largest number four digits write, beside its neighbours
      {"number 9999", "9998 before\n9999 the last\n", 9999, " the last"},
      {"9999 is not read from 99999", "99999 x\n", 9999, "9 x"},
      {"five digits: the first four decide", "10234\n", 1023, "4"},
      {"a number four digits cannot write has no line", "12345 x\n", 12345, no_message_text},
      {"binary junk before the line",
       std::string("\x00\xFF\x10\n\x89PNG\r\n\x1a\n", 12) + "1023 found\n", 1023, " found"},
      {"a line of 100000 characters before the line is skipped whole",
       std::string(100000, 'x') + "\n1023 found\n", 1023, " found"},
      // The reader takes the file in pieces of 4096 bytes: a line may straddle two.
      {"CR and LF in different pieces", std::string(4088, '-') + "\n1023 x\r\n", 1023, " x"},
      {"tag in two pieces", std::string(4093, '-') + "\n1023 y\n", 1023, " y"},
      {"a long line of the number is cut at max_length, not read whole",
       "1023" + std::string(100000, 'x') + "\n", 1023, std::string(80, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(find(write_file(c.file), c.number), c.message);
  }
}

TEST_F(message_file_test, keeps_at_most_max_length_characters) {
  fs::path file = write_file(sample);
  EXPECT_EQ(find(file, 1023, "", 5), " Real");
  EXPECT_EQ(find(file, 1023, "", 0), "");
  EXPECT_EQ(find(file, 1022, "", 2), "No");  // the fallbacks too
  EXPECT_EQ(find(dir / "absent", 1023, "", 3), " (t");
}

TEST_F(message_file_test, a_missing_file_gives_the_fixed_text_without_asking) {
  EXPECT_EQ(find(dir / "absent.msg", 1023), no_file_text);
  EXPECT_EQ(asked, 0u);
}

struct read_error_case {
  const char* name;
  std::string answers;
  std::string message;
  std::size_t asked;
};

TEST_F(message_file_test, a_read_error_asks_what_to_do) {
  // A regular file that fails every read: the process's own memory, read at
  // address 0, which is never mapped (EIO).
  fs::path unreadable = "/proc/self/mem";
  const read_error_case cases[] = {
      {"cancel gives the fixed text", "c", no_file_text, 1},
      {"ignore searches nothing, so finds nothing", "i", no_message_text, 1},
      {"retry reads again and fails again", "rc", no_file_text, 2},
      {"retries until another answer", "rrri", no_message_text, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    asked = 0;
    EXPECT_EQ(find(unreadable, 1023, c.answers), c.message);
    EXPECT_EQ(asked, c.asked);
  }
}

// Whatever stands at the path but a message file counts as no file: at once,
// without waiting on it and without reading more than the size cap.
TEST_F(message_file_test, anything_but_a_regular_file_of_bounded_size_is_no_file) {
  fs::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::path fifo_with_writer = dir / "fifo_with_writer";
  ASSERT_EQ(::mkfifo(fifo_with_writer.c_str(), 0600), 0);
  // A writer that never writes: a read would wait for it for ever.
  int writer = ::open(fifo_with_writer.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  fs::path directory = dir / "directory";
  fs::create_directory(directory);
  fs::path huge = dir / "huge";
  {
    // Sparse, so it costs no disk: a real line first, then 1 TiB of zeros.
    std::ofstream(huge, std::ios::binary) << "1023 found\n";
    fs::resize_file(huge, std::uintmax_t{1} << 40);
  }
  fs::path just_over = write_file("1023 found\n" + std::string(max_message_file_size, '-'));
  fs::path unreadable = dir / "unreadable";
  std::ofstream(unreadable) << "1023 found\n";
  fs::permissions(unreadable, fs::perms::none);
  auto link_to = [&](const char* name, const fs::path& target) {
    fs::path link = dir / name;
    fs::create_symlink(target, link);
    return link;
  };
  const std::pair<const char*, fs::path> cases[] = {
      {"/dev/zero, endless zeros", link_to("zero", "/dev/zero")},
      {"/dev/urandom, endless noise", link_to("urandom", "/dev/urandom")},
      {"/dev/null, a device that is empty", link_to("null", "/dev/null")},
      {"/dev/tty, a terminal that waits for keys", link_to("tty", "/dev/tty")},
      {"a FIFO with no writer", fifo},
      {"a FIFO whose writer never writes", link_to("fifo_link", fifo_with_writer)},
      {"a directory", directory},
      {"a file of a terabyte", huge},
      {"a file one line larger than the cap", just_over},
      {"a dangling link", link_to("dangling", dir / "nothing here")},
      {"a file the program may not read", unreadable},
  };
  for (const auto& [name, path] : cases) {
    SCOPED_TRACE(name);
    if (path == unreadable && ::geteuid() == 0) continue;  // root reads it all the same
    asked = 0;
    EXPECT_EQ(find(path, 1023), no_file_text);
    EXPECT_EQ(asked, 0u);
  }
  ::close(writer);
}

TEST_F(message_file_test, a_file_at_the_cap_is_read_whole) {
  std::string lines = "1022 first\n";
  std::string last = "1023 last\n";
  lines += std::string(max_message_file_size - lines.size() - last.size() - 1, '-') + "\n" + last;
  ASSERT_EQ(lines.size(), max_message_file_size);
  fs::path file = write_file(lines);
  EXPECT_EQ(find(file, 1022), " first");
  EXPECT_EQ(find(file, 1023), " last");
}

TEST_F(message_file_test, the_path_lies_beside_the_executable) {
  fs::path exe = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(message_file_path("../share/spheric/spheric.msg"),
            (exe.parent_path().parent_path() / "share/spheric/spheric.msg"));
  EXPECT_EQ(message_file_path("spheric.msg"), exe.parent_path() / "spheric.msg");
}

// Without the executable's own path (no /proc mounted, or a path that is
// not absolute) no file is looked up at all: one planted where the relative
// place would lead from the current directory is never shown.
TEST_F(message_file_test, without_the_executable_path_the_fixed_text_is_shown) {
  fs::create_directories(dir / "bin");
  fs::create_directories(dir / "share/spheric");
  std::ofstream(dir / "share/spheric/spheric.msg") << "1023 planted message\n";
  const fs::path before = fs::current_path();
  fs::current_path(dir / "bin");
  struct row {
    const char* name;
    std::optional<fs::path> executable;
  };
  const row rows[] = {
      {"no /proc", std::nullopt},
      {"an empty path", fs::path()},
      {"a relative path", fs::path("spheric")},
      {"a relative path with a directory", fs::path("bin/spheric")},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const fs::path file = message_file_path("../share/spheric/spheric.msg", r.executable);
    EXPECT_EQ(file, fs::path());
    EXPECT_EQ(find(file, 1023), no_file_text);
  }
  // With the executable's path the file beside it is taken.
  const fs::path beside =
      message_file_path("../share/spheric/spheric.msg", dir / "bin" / "spheric");
  EXPECT_EQ(beside, dir / "share/spheric/spheric.msg");
  EXPECT_EQ(find(beside, 1023), " planted message");
  fs::current_path(before);
}

TEST_F(message_file_test, the_shipped_file_has_a_message_for_every_fault) {
  // Tests sit in tests/, beside bin/ and share/spheric/ of the build tree.
  fs::path shipped = message_file_path("../share/spheric/spheric.msg");
  for (int number : {1001, 1002, 1003, 1007, 1014, 1022, 1023}) {
    SCOPED_TRACE(number);
    std::string message = find(shipped, number);
    EXPECT_NE(message, no_file_text);
    EXPECT_NE(message, no_message_text);
    EXPECT_EQ(message.substr(0, 1), " ");  // "Message:1023 Real ..." reads with a blank
  }
}

}  // namespace
}  // namespace spheric
