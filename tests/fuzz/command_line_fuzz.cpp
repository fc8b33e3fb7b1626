// Arbitrary input lines and argument words for the command line. The first
// byte picks plain, --dms or --json output; the rest is one input line, and
// the same bytes cut at NULs are an argument list. Properties: a status the
// command line documents, errors as whole lines, output bounded by the
// line's length, JSON free of raw control codes and of invalid UTF-8, and
// nothing written that a terminal could take as a control: every byte of
// the output and the errors part of valid UTF-8, no C0 control but the line
// end, no DEL, no C1 control.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/command_line.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = c < 0x80                 ? 1
                    : c >= 0xC2 && c <= 0xDF ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    if (n == 0 || i + n > text.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

// What reaches a terminal prints: nothing in it can move the cursor, change
// colours or start a sequence.
bool is_terminal_safe(std::string_view text) {
  if (!is_valid_utf8(text)) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
    const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c1) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spheric::command_line;
  if (size == 0 || size > max_line_length + 1) return 0;
  options opts;
  opts.json = data[0] % 3 == 1;
  opts.dms = data[0] % 3 == 2;
  const std::string_view line(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (line.find('\n') != std::string_view::npos) return 0;  // the runner splits lines

  session s(opts, [](int number) { return "message " + std::to_string(number); });
  std::string out, err;
  const int status = s.solve_line(line, 1, out, err);
  CHECK(status == 0 || status == 1 || status == 2 || status == 1023 % 256 || status == 1014 % 256 ||
        status == 1022 % 256);
  CHECK(err.empty() || err.back() == '\n');
  CHECK(out.empty() || out.back() == '\n');
  CHECK(out.size() + err.size() <= 4 * line.size() + 4000);
  if (status == 2) CHECK(err.rfind("spheric: line 1: ", 0) == 0);
  CHECK(is_terminal_safe(out));
  CHECK(is_terminal_safe(err));
  if (opts.json) {
    // One object per line that holds words; nothing else.
    CHECK(out.empty() || (out.front() == '{' && out.find('\n') == out.size() - 1));
    for (char c : out) CHECK(static_cast<unsigned char>(c) >= 0x20 || c == '\n');
    CHECK(is_valid_utf8(out));
  }

  std::vector<std::string_view> words;
  for (std::size_t from = 0; from <= line.size();) {
    std::size_t to = line.find('\0', from);
    if (to == std::string_view::npos) to = line.size();
    words.push_back(line.substr(from, to - from));
    from = to + 1;
  }
  const invocation call = parse_arguments(words);
  CHECK((call.what == action::usage_error) == !call.error.empty());
  if (call.what == action::solve) {
    std::string out2, err2;
    const int st = s.solve_words(call.words, std::nullopt, out2, err2);
    CHECK(st != 2 || err2.find(synopsis) != std::string::npos);
    CHECK(is_terminal_safe(out2));
    CHECK(is_terminal_safe(err2));
  }
  return 0;
}
