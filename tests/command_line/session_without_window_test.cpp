// A session without the window's arithmetic (as the web page runs it): a
// right line is answered by the library alone, its JSON with "parts" and
// "window" null and its plain text without the window's line and its
// remarks; everything else as the program writes it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/command_line/session_run.h"

namespace spheric::command_line {
namespace {

using testing::lines_of;
using testing::run_words;
using testing::solve_words;

testing::run_result run_alone(std::vector<std::string_view> words, options opts = {}) {
  session s(opts);
  testing::run_result r;
  r.status = solve_words(s, opts, words, r.out, r.err);
  return r;
}

// The program's text with the window's parts taken out: the parts line
// (the first of a right line), " (the window's)" and the "window: " lines.
std::string without_window_plain(const std::string& text, bool right) {
  std::string kept;
  bool first = true;
  for (const std::string& line : lines_of(text)) {
    const bool parts_line = right && first;
    first = false;
    if (parts_line || line.starts_with("window: ")) continue;
    std::string rest = line;
    for (std::size_t at; (at = rest.find(" (the window's)")) != std::string::npos;)
      rest.erase(at, std::string_view(" (the window's)").size());
    kept += rest + "\n";
  }
  return kept;
}

// `text` with each value after `key` made of bytes `inside` takes (one at
// least) replaced by null.
std::string nulled(std::string text, std::string_view key, bool (*inside)(char)) {
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
    const std::size_t from = at + key.size();
    std::size_t end = from;
    while (end < text.size() && inside(text[end])) ++end;
    if (end > from) text.replace(from, end - from, "null");
  }
  return text;
}

// The program's JSON with the window's parts taken out: a right line's
// "parts" object and its "window" index become null.
std::string without_window_json(const std::string& text) {
  std::string json = text;
  // "parts":{...} holds no nested object.
  for (std::size_t at = json.find("\"parts\":{"); at != std::string::npos;
       at = json.find("\"parts\":{", at + 1)) {
    const std::size_t open = at + std::string_view("\"parts\":").size();
    const std::size_t close = json.find('}', open);
    if (close == std::string::npos) break;
    json.replace(open, close + 1 - open, "null");
  }
  return nulled(json, "\"window\":", [](char c) { return c >= '0' && c <= '9'; });
}

struct line_case {
  const char* name;
  std::vector<std::string_view> words;
  bool right;
};

const line_case cases[] = {
    {"legs", {"side_a=30", "side_b=45"}, true},
    {"ambiguous leg and its angle", {"side_a=30", "angle_ac=40"}, true},
    {"the window on the other side of the circle", {"side_a=90", "side_b=30"}, true},
    {"three parts that agree", {"side_a=30", "side_b=45", "side_cc=52.2388"}, true},
    {"three parts that disagree", {"side_a=30", "side_b=45", "side_cc=10"}, true},
    {"no triangle", {"angle_ac=10", "angle_bc=10"}, true},
    {"not determined", {"side_a=90", "angle_ac=0"}, true},
    {"general", {"a=50", "b=60", "A=40"}, false},
    {"general over-determined", {"a=50", "b=60", "c=70", "A=40"}, false},
    {"sight", {"sight", "lat=40", "dec=20", "lha=30"}, false},
    {"course", {"course", "from=10N,20W", "to=30,40"}, false},
    {"amplitude", {"amplitude", "lat=40", "dec=20"}, false},
    {"a bad word", {"side_a=x", "side_b=45"}, false},
    {"too few parts", {"side_a=30"}, false},
};

const options forms[] = {{},
                         [] {
                           options o;
                           o.json = true;
                           return o;
                         }(),
                         [] {
                           options o;
                           o.work = true;
                           return o;
                         }(),
                         [] {
                           options o;
                           o.dms = true;
                           o.radius = 6371;
                           return o;
                         }()};

TEST(session_without_window, writes_the_program_s_answer_less_the_window_s_parts) {
  for (const line_case& c : cases) {
    for (const options& o : forms) {
      SCOPED_TRACE(std::string(c.name) + (o.json ? " --json" : o.work ? " --work" : " plain"));
      const testing::run_result program = run_words(c.words, o);
      const testing::run_result alone = run_alone(c.words, o);
      EXPECT_EQ(alone.status, program.status);
      EXPECT_EQ(alone.err, program.err);
      EXPECT_EQ(alone.out, o.json ? without_window_json(program.out)
                                  : without_window_plain(program.out, c.right));
    }
  }
}

TEST(session_without_window, a_right_line_as_it_reads) {
  options json;
  json.json = true;
  const testing::run_result j = run_alone({"side_a=30", "side_b=45"}, json);
  EXPECT_TRUE(j.out.starts_with("{\"parts\":null,\"triangles\":[{\"a\":30,\"b\":45,")) << j.out;
  EXPECT_NE(j.out.find("\"window\":null,\"work\":null"), std::string::npos) << j.out;
  const testing::run_result plain = run_alone({"side_a=90", "side_b=30"});
  EXPECT_EQ(lines_of(plain.out).size(), 1u) << plain.out;
  EXPECT_TRUE(plain.out.starts_with("triangle: a=90 b=30 c=90 A=90 B=29.999999999999996\n"))
      << plain.out;
}

// Without the window's arithmetic there is no fault of it: where the
// program stops on one, the session answers with the true triangle.
TEST(session_without_window, answers_where_the_window_faults) {
  EXPECT_EQ(run_words({"side_a=1e-300", "side_b=1e-300"}).status, 255);
  const testing::run_result tiny = run_alone({"side_a=1e-300", "side_b=1e-300"});
  EXPECT_EQ(tiny.status, 0);
  EXPECT_EQ(tiny.err, "");
  EXPECT_EQ(tiny.out, "triangle: a=1e-300 b=1e-300 c=1.414213562373095e-300 A=45 B=45\n");
  const testing::run_result huge = run_alone({"side_a=1e300", "side_b=45"});
  EXPECT_EQ(huge.status, 1);
  EXPECT_EQ(huge.out, "no triangle: a = 1e+300 lies outside (0, 180)\n");
}

}  // namespace
}  // namespace spheric::command_line
