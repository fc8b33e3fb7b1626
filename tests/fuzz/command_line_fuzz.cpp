// Arbitrary input lines and argument words for the command line. The first
// byte picks plain, --json, --dms or --dm output (and --radius, --work); the rest is one input
// line, and the same bytes cut at NULs are an argument list. Properties: a status the
// command line documents, errors as whole lines, output bounded by the
// line's length, JSON free of raw control codes, a general line's JSON with
// its work and no parts, and nothing written raw
// that could hide, reorder or fake text on a terminal: the output and the
// errors are well-formed UTF-8 and hold no code point the quoting escapes
// (runtime/text/quote.h) but the line end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/arguments.h"
#include "command_line/line_writer.h"
#include "command_line/session.h"
#include "command_line/usage_text.h"
#include "command_line/window_parts.h"
#include "runtime/text/quote.h"
#include "runtime/text/utf8.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool is_valid_utf8(std::string_view text) {
  while (!text.empty()) {
    const spheric::utf8::decoded d = spheric::utf8::decode(text);
    if (d.what != spheric::utf8::status::ok) return false;
    text.remove_prefix(d.length);
  }
  return true;
}

// What reaches a terminal shows as it reads: nothing in it can move the
// cursor, change colours, start a sequence, hide or turn text around.
bool is_terminal_safe(std::string_view text) {
  while (!text.empty()) {
    const spheric::utf8::decoded d = spheric::utf8::decode(text);
    if (d.what != spheric::utf8::status::ok) return false;
    if (d.code != '\n' && spheric::text::must_escape(d.code)) return false;
    text.remove_prefix(d.length);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spheric::command_line;
  if (size == 0 || size > max_line_length + 1) return 0;
  options opts;
  opts.json = data[0] % 4 == 1;
  opts.dms = data[0] % 4 == 2;
  opts.dm = data[0] % 4 == 3;
  if (data[0] & 4) opts.radius = 6371;
  opts.work = (data[0] & 8) != 0;
  if (data[0] & 16) opts.radius = 1e300;
  const std::string_view line(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (line.find('\n') != std::string_view::npos) return 0;  // the runner splits lines

  session s(opts,
            window_arithmetic([](int number) { return "message " + std::to_string(number); }));
  std::string out, err;
  const std::optional<line_result> result = s.result_of_line(line, 1);
  const int status = result ? write_line(*result, opts, out, err) : 0;
  CHECK(status == 0 || status == 1 || status == 2 || status == 1023 % 256 || status == 1014 % 256 ||
        status == 1022 % 256);
  CHECK(err.empty() || err.back() == '\n');
  CHECK(out.empty() || out.back() == '\n');
  // A byte may be quoted twice (the word and its value) as an escape of up
  // to 6 bytes, whose backslash JSON doubles: 14 bytes a byte at most.
  CHECK(out.size() + err.size() <= 16 * line.size() + 4000);
  if (status == 2) CHECK(err.rfind("spheric: line 1: ", 0) == 0);
  CHECK(is_terminal_safe(out));
  CHECK(is_terminal_safe(err));
  if (opts.json) {
    // One object per line that holds words; nothing else.
    CHECK(out.empty() || (out.front() == '{' && out.find('\n') == out.size() - 1));
    for (char c : out) CHECK(static_cast<unsigned char>(c) >= 0x20 || c == '\n');
    CHECK(is_valid_utf8(out));
    // A navigation line's object names its command, and only such a line's.
    const std::size_t first = line.find_first_not_of(" \t\r");
    const std::string_view word =
        first == std::string_view::npos
            ? std::string_view()
            : line.substr(first, line.find_first_of(" \t\r", first) - first);
    const bool is_command = command_of(word) != command::triangle;
    CHECK(out.empty() || is_command == (out.find("\"command\":\"") != std::string::npos));
    // Every triangle's line has the same keys; a general line's triangles
    // have their work beside them, a right line's have none.
    if (!out.empty() && !is_command) {
      CHECK(out.find("\"work\":") != std::string::npos);
      const bool general = out.find("\"parts\":null,\"triangles\":[{") != std::string::npos;
      if (general) CHECK(out.find("\"work\":[{\"height\":") != std::string::npos);
      if (out.find("\"parts\":{") != std::string::npos) {
        CHECK(out.find("\"work\":null") != std::string::npos);
      }
    }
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
    const int st = write_line(s.result_of_words(call.words, std::nullopt), opts, out2, err2);
    // The synopsis of the command, or the triangle's.
    CHECK(st != 2 || err2.find(synopsis_of(command_of(call.words.front()))) != std::string::npos);
    CHECK(is_terminal_safe(out2));
    CHECK(is_terminal_safe(err2));
  }
  return 0;
}
