// The command line's session: words in, the texts of standard output and
// standard error and a status out, with no I/O.
#include "command_line/arguments.h"
#include "tests/command_line/session_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "command_line/error_writer.h"
#include "command_line/usage_text.h"
#include "runtime/numbers/real_format.h"
#include "window/rules/solve.h"
#include "window/rules/trig/trig.h"

namespace spheric::command_line {
namespace {

using namespace spheric::window;

using testing::lines_of;
using testing::run_line;
using testing::run_result;
using testing::run_words;
using testing::solve_line;
using testing::stub_message;

TEST(command_line_arguments, options_and_words) {
  using args = std::vector<std::string_view>;
  struct arguments_case {
    const char* name;
    args words;
    action what;
    const char* error;  // a piece of it
  };
  const arguments_case cases[] = {
      {"nothing: read the input", {}, action::read_input, ""},
      {"options only: read the input", {"--json"}, action::read_input, ""},
      {"parts", {"side_a=30", "side_b=45"}, action::solve, ""},
      {"parts and options in any order", {"side_a=30", "--dms", "side_b=45"}, action::solve, ""},
      {"help wins over the rest", {"side_a=x", "--help"}, action::help, ""},
      {"version", {"--version"}, action::version, ""},
      {"an unknown option names itself", {"--jsn", "side_a=1"}, action::usage_error, "\"--jsn\""},
      {"a single dash too", {"-h"}, action::usage_error, "unknown option \"-h\""},
      {"a word that only begins as --radius",
       {"--radius5"},
       action::usage_error,
       "unknown option \"--radius5\""},
      {"json and dms exclude each other", {"--json", "--dms"}, action::usage_error, "exclude"},
      {"-- alone: read the input", {"--"}, action::read_input, ""},
      {"after --, a word with a minus is a word", {"--", "-x=1"}, action::solve, ""},
      {"after --, an option is a word", {"--", "--help"}, action::solve, ""},
      {"options before --", {"--json", "--", "side_a=1"}, action::solve, ""},
      {"a second -- is a word", {"--", "--"}, action::solve, ""},
  };
  for (const arguments_case& c : cases) {
    SCOPED_TRACE(c.name);
    const invocation call = parse_arguments(c.words);
    EXPECT_EQ(call.what, c.what);
    EXPECT_NE(call.error.find(c.error), std::string::npos) << call.error;
  }
  const invocation call = parse_arguments(args{"--dms", "side_a=30", "side_b=45"});
  EXPECT_TRUE(call.options.dms);
  EXPECT_EQ(call.words, (args{"side_a=30", "side_b=45"}));
  const invocation ended = parse_arguments(args{"--json", "--", "--dms", "side_b=45"});
  EXPECT_TRUE(ended.options.json);
  EXPECT_FALSE(ended.options.dms);
  EXPECT_EQ(ended.words, (args{"--dms", "side_b=45"}));
}

// Usage errors name the offending word, give the synopsis for arguments and
// the line number for input lines; status 2 and nothing on standard output.
TEST(command_line_session, usage_errors) {
  struct usage_case {
    const char* name;
    const char* line;
    const char* error;
  };
  const usage_case cases[] = {
      {"unknown part", "side_x=3 side_b=4", "unknown part \"side_x\" in \"side_x=3\""},
      {"a part twice", "side_a=3 side_b=4 side_a=5", "side_a given twice: \"side_a=5\""},
      {"one part", "side_a=3", "only one part given"},
      {"one part, twice", "side_a=3 side_a=3", "given twice"},
      {"unreadable value", "side_a=3x side_b=4", "unreadable value \"3x\" in \"side_a=3x\""},
      {"empty value", "side_a= side_b=4", "unreadable value \"\""},
      {"minutes of 60", "side_a=3:60 side_b=4", "unreadable value \"3:60\""},
      {"not PART=VALUE", "side_a 30 side_b=4", "not PART=VALUE: \"side_a\""},
      {"an option in a line", "--json side_a=1 side_b=2", "not PART=VALUE: \"--json\""},
      // What could drive, hide or reorder text on the terminal is shown as
      // an escape, a stray byte as \xHH, a backslash doubled.
      {"control codes are not echoed", "side_\x1b[2J=1", "unknown part \"side_\\u001B[2J\""},
      // An 8-bit terminal reads byte 0x9B as CSI, a UTF-8 one U+009B.
      {"C1 controls, raw or in UTF-8",
       "side_\x9b"
       "2J\xc2\x9b"
       "2J=1",
       "unknown part \"side_\\x9B2J\\u009B2J\""},
      {"invalid UTF-8 shown byte by byte", "side_\xff\xc3=1", "unknown part \"side_\\xFF\\xC3\""},
      {"no five-byte forms", "side_\xfa\x86\x86\x86=1",
       "unknown part \"side_\\xFA\\x86\\x86\\x86\""},
      {"a byte-order mark", "\xef\xbb\xbfside_a=30 side_b=45", "unknown part \"\\uFEFFside_a\""},
      {"a zero-width space",
       "side_a=\xe2\x80\x8b"
       "45 side_b=4",
       "unreadable value \"\\u200B45\""},
      {"a right-to-left override",
       "side_\xe2\x80\xae"
       "a=1 side_b=2",
       "unknown part \"side_\\u202Ea\""},
      {"a tag character", "side_a\xf3\xa0\x80\x81=1 side_b=2",
       "unknown part \"side_a\\U000E0001\""},
      {"a typed escape cannot pass for one", "side_\\u202Ea=1 side_b=2",
       "unknown part \"side_\\\\u202Ea\""},
      {"printable UTF-8 kept", "s\u00EEde_a=1 side_b=2", "unknown part \"s\u00EEde_a\""},
  };
  for (const usage_case& c : cases) {
    SCOPED_TRACE(c.name);
    const run_result r = run_line(c.line);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("spheric: line 7: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
  const run_result r = run_words({"side_a=30", "side_q=1"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(lines_of(r.err), (std::vector<std::string>{
                                 "spheric: unknown part \"side_q\" in \"side_q=1\" (the parts: "
                                 "angle_ac side_cc angle_bc side_a side_b)",
                                 std::string(synopsis)}));
}

// A blank ends a word in an input line, so an argument with a blank in it
// is refused, wherever the blank stands: an argument reads as a line does.
TEST(command_line_session, blanks_inside_an_argument_are_refused) {
  for (const char* word : {"side_a= 30", "side_a=30 ", "side_a=3 0", "side_a=30\t", "side_a=\t30",
                           "side_a=30:00 ", "side_a=30\r"}) {
    SCOPED_TRACE(word);
    const run_result r = run_words({word, "side_b=45"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("spheric: unreadable value \"", 0), 0u) << r.err;
  }
}

TEST(command_line_session, blank_and_comment_lines_are_skipped) {
  for (const char* text : {"", "   ", "\t", "# a comment", "  # side_a=1", "\r"}) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    const run_result r = run_line(text);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out + r.err, "");
  }
  // A comment after the words, and a line end of CR LF.
  const run_result r = run_line("side_a=30\tside_b=45   # legs\r");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(lines_of(r.out).size(), 2u);
}

TEST(command_line_session, long_lines_are_refused) {
  std::string out, err;
  EXPECT_EQ(write_line(session::long_line_result(12), {}, out, err), 2);
  EXPECT_EQ(err, "spheric: line 12: longer than 4096 bytes\n");
}

// The five parts are the window's: parsed, converted, solved and converted
// back by the same code, and the text reads back as those very doubles.
TEST(command_line_session, parts_are_the_windows_doubles) {
  const char* pairs[][2] = {{"side_a=30", "side_b=45"},   {"angle_ac=30", "side_cc=40"},
                            {"side_a=-30", "side_b=45"},  {"angle_bc=10", "side_a=80"},
                            {"side_cc=12.5", "side_b=7"}, {"angle_ac=0", "angle_bc=0"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(std::string(pair[0]) + " " + pair[1]);
    const run_result r = run_words({pair[0], pair[1]});
    ASSERT_EQ(r.status == 0 || r.status == 1, true) << r.err;

    known store;
    for (const auto* word : {pair[0], pair[1]}) {
      const std::string_view w(word);
      const std::size_t equals = w.find('=');
      for (part p : circle_order) {
        if (name_text(p) == w.substr(0, equals)) {
          store.insert_known(p, trig::deg_to_rad(std::strtod(word + equals + 1, nullptr)));
        }
      }
    }
    solve(store);

    std::istringstream first(lines_of(r.out).at(0));
    for (part p : circle_order) {
      std::string word;
      first >> word;
      const std::string prefix = std::string(name_text(p)) + "=";
      ASSERT_EQ(word.rfind(prefix, 0), 0u) << word;
      const double shown = std::strtod(word.c_str() + prefix.size(), nullptr);
      EXPECT_EQ(shown, trig::rad_to_deg(*store.find_known(p))) << word;
    }
  }
}

TEST(command_line_session, plain_output_of_a_pair) {
  const run_result r = run_words({"side_b=45", "side_a=30"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "angle_ac=50.76847951620415 side_cc=37.761243906755524 angle_bc=26.565051176942248 "
            "side_a=30.00 side_b=45.00");
  EXPECT_EQ(lines[1],
            "triangle: a=30 b=45 c=52.23875609296497 A=39.231520483592256 "
            "B=63.43494882292202 (the window's)");
}

// At a leg of 90 the window's tangent rule gives angle_bc 270 where B is 30:
// the triangle is the true one, and the output says the window's parts are
// another's.
TEST(command_line_session, right_angle_leg_tells_the_window_apart) {
  const run_result r = run_words({"side_a=90", "side_b=30"});
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("angle_bc=270.00"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("triangle: a=90 b=30 c=90 A=90 B=29.99999999999999", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2],
            "window: its parts describe another triangle: angle_bc=270 where the "
            "triangle has 60");
}

// The mismatch line repeats a side the window's line shows exactly (padded
// to two decimals, or in fixed form however small) and the triangle's line
// shows as its shortest text: here each in the shortest text of its own,
// whatever form the lines above gave it.
TEST(command_line_session, mismatch_line_writes_each_side_shortest) {
  struct mismatch_case {
    const char* name;
    const char* line;
    const char* window_part;  // as the first line shows it
    const char* mismatch;     // the last line
  };
  const mismatch_case cases[] = {
      {"a whole number, padded above", "angle_ac=30 side_b=90", "side_a=270.00",
       "window: its parts describe another triangle: side_a=270 where the triangle has 60"},
      {"a small side, scientific here", "angle_ac=1e-07 side_cc=-30",
       "side_b=0.0000001732050807562073",
       "window: its parts describe another triangle: side_b=1.732050807562073e-07 where the "
       "triangle has 179.99999982679492"},
      {"four zeros after the point, scientific", "angle_ac=0.00001 side_cc=-30",
       "side_b=0.000017320508075620116",
       "window: its parts describe another triangle: side_b=1.7320508075620116e-05 where the "
       "triangle has 179.99998267949192"},
      {"fixed and scientific as long: fixed", "angle_ac=0.0001 side_cc=-30",
       "side_b=0.00017320508075559178",
       "window: its parts describe another triangle: side_b=0.00017320508075559178 where the "
       "triangle has 179.99982679491924"},
      {"the other side of 90", "angle_ac=45 side_cc=-30", "side_b=50.76847951620415",
       "window: its parts describe another triangle: side_b=50.76847951620415 where the "
       "triangle has 129.23152048359225"},
  };
  for (const mismatch_case& c : cases) {
    SCOPED_TRACE(c.name);
    const run_result r = run_line(c.line);
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_NE(lines[0].find(c.window_part), std::string::npos) << lines[0];
    EXPECT_EQ(lines[2], c.mismatch);
  }
  // One after another into one output, as the runner writes a file of
  // lines: each answer copies its numbers from its own lines, wherever the
  // output already stands.
  const options opts;
  session s(opts, window_arithmetic(stub_message));
  std::string out, err;
  std::vector<std::string> each;
  for (const mismatch_case& c : cases) {
    solve_line(s, opts, c.line, 1, out, err);
    for (const std::string& line : lines_of(run_line(c.line).out)) each.push_back(line);
  }
  EXPECT_EQ(lines_of(out), each);
}

// A part exactly the tolerance away from the triangle's (side_cc = 1e-5
// where c is 90) still describes it: the tolerance is inclusive.
TEST(command_line_session, a_part_at_the_tolerance_describes_the_triangle) {
  const run_result r = run_words({"angle_ac=0.5", "angle_bc=0:0", "side_cc=1e-5"});
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_GE(lines.size(), 2u) << r.out;
  EXPECT_EQ(lines[1], "triangle: a=89.5 b=90 c=90 A=89.5 B=90 (the window's)");
}

TEST(command_line_session, ambiguous_case_gives_both_triangles) {
  const run_result r = run_words({"side_a=30", "angle_ac=45"});
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].rfind("triangle 1: a=30 b=35.2643896827546", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("(the window's)"), std::string::npos);
  EXPECT_EQ(lines[2].rfind("triangle 2: a=30 b=144.7356103172453", 0), 0u) << lines[2];
  EXPECT_EQ(lines[2].find("(the window's)"), std::string::npos);
}

TEST(command_line_session, no_triangle_is_status_one) {
  const run_result r = run_line("side_a=50 angle_ac=50");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].rfind("no triangle: sin b = tan a / tan A = 1.42", 0), 0u) << lines[1];
}

TEST(command_line_session, disagreement_of_three_parts) {
  // No triangle has all three: status 1, and each part's disagreement.
  const run_result r = run_words({"angle_ac=30", "side_cc=40", "angle_bc=50"});
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 3u);
  // The window keeps the three as given and derives the legs by rule 1.
  EXPECT_NE(lines[0].find("side_a=41.5607625"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "no triangle: the given parts disagree");
  EXPECT_EQ(lines[2].rfind("disagreement: angle_ac=1.659", 0), 0u) << lines[2];
  EXPECT_NE(lines[2].find(" inconsistent (beyond 1e-05 degrees)"), std::string::npos);

  // Three parts of one triangle agree.
  const run_result agreed = run_words({"side_a=30", "side_b=45", "side_cc=37.76124390703503"});
  EXPECT_NE(agreed.out.find(" consistent (within 1e-05 degrees)"), std::string::npos) << agreed.out;
}

TEST(command_line_session, fault_line_and_status) {
  const run_result r = run_line("angle_ac=1e-160 angle_bc=45", {}, 3);
  EXPECT_EQ(r.status, 1023 % 256);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "spheric: line 3: fault 1023: message of 1023 (module TRIG, position 1172)\n");
  const run_result d = run_words({"side_a=1e-307", "side_b=1"});
  EXPECT_EQ(d.status, 1014 % 256);
  EXPECT_EQ(d.err, "spheric: fault 1014: message of 1014 (module TRIG, no position)\n");
  const run_result m = run_words({"side_a=4000000", "side_b=45"}, {.json = true});
  EXPECT_EQ(m.status, 255);
  EXPECT_EQ(m.out,
            "{\"parts\":null,\"triangles\":[],\"window\":null,\"work\":null,\"disagreement\":null,"
            "\"inconsistent\":false,\"error\":{\"number\":1023,\"message\":\"message of 1023\","
            "\"module\":\"SPHERIC\",\"position\":3148}}\n");
}

TEST(command_line_session, json_of_a_pair) {
  const run_result r = run_line("side_a=30 side_b=45", {.json = true}, 2);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "{\"line\":2,\"parts\":{\"angle_ac\":50.76847951620415,\"side_cc\":37.761243906755524,"
            "\"angle_bc\":26.565051176942248,\"side_a\":30,\"side_b\":45},\"triangles\":[{\"a\":30,"
            "\"b\":45,\"c\":52.23875609296497,\"A\":39.231520483592256,\"B\":63.43494882292202,"
            "\"C\":90,\"excess\":12.666469306514264}],"
            "\"window\":0,\"work\":null,\"disagreement\":{\"side_a\":null,\"side_b\":null},"
            "\"inconsistent\":false,\"error\":null}\n");
  // Each length is its own side's in radians times the radius.
  const run_result lengths = run_line("side_a=30 side_b=45", {.json = true, .radius = 1}, 2);
  EXPECT_NE(lengths.out.find("\"area\":0.22107159400147675,\"a_length\":0.5235987755982988,"
                             "\"b_length\":0.7853981633974483,\"c_length\":0.9117382909684878}"),
            std::string::npos)
      << lengths.out;
  const run_result u = run_line("side_a=\xff side_b=1", {.json = true}, 4);
  EXPECT_EQ(u.status, 2);
  EXPECT_EQ(u.out,
            "{\"line\":4,\"parts\":null,\"triangles\":[],\"window\":null,\"work\":null,"
            "\"disagreement\":null,"
            "\"inconsistent\":false,\"error\":{\"usage\":\"unreadable value \\\"\\\\xFF\\\" "
            "in \\\"side_a=\\\\xFF\\\"\"}}\n");
}

TEST(command_line_session, dms_output) {
  const run_result r = run_words({"side_a=30:30", "side_b=45"}, {.dms = true});
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("side_a=30\u00B030\u20320.000000\u2033"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].rfind("triangle: a=30\u00B030\u20320.000000\u2033 b=45\u00B0", 0), 0u)
      << lines[1];
}

// A fault names the module its site carries: the included unit where the
// site lies in one, else the program's module; in plain text and in JSON.
TEST(command_line_session, faults_name_their_module) {
  const run_result trig_unit = run_line("angle_ac=1e-160 angle_bc=45", {.json = true}, 3);
  EXPECT_NE(trig_unit.out.find("\"module\":\"TRIG\",\"position\":1172"), std::string::npos)
      << trig_unit.out;
  EXPECT_NE(trig_unit.err.find("(module TRIG, position 1172)"), std::string::npos);
  const run_result main_module = run_words({"side_a=4000000", "side_b=45"});
  EXPECT_NE(main_module.err.find("(module SPHERIC, position 3148)"), std::string::npos)
      << main_module.err;
}

// Every reason a right triangle can fail for, as a whole line.
TEST(command_line_session, no_triangle_reasons_in_full) {
  struct reason_case {
    const char* name;
    const char* line;
    const char* text;
  };
  const reason_case cases[] = {
      {"a leg outside (0, 180)", "side_a=200 side_b=30", "a = 200 lies outside (0, 180)"},
      {"an angle outside, from its part", "angle_ac=95 side_b=3",
       "A = 90 - angle_ac = -5 lies outside (0, 180)"},
      {"a leg farther from 90 than its angle", "side_a=50 angle_ac=50",
       "sin b = tan a / tan A = 1.4202766254612065 is above 1: the leg a lies farther from 90 "
       "than its opposite angle A"},
      {"the same for b and B", "side_b=50 angle_bc=50",
       "sin a = tan b / tan B = 1.4202766254612065 is above 1: the leg b lies farther from 90 "
       "than its opposite angle B"},
      {"a leg and its angle on different sides of 90", "side_a=30 angle_ac=-50",
       "a = 30 and A = 140 lie on different sides of 90: a leg and its opposite angle lie on "
       "the same side"},
      {"a = A = 90", "side_a=90 angle_ac=0",
       "a = A = 90 fit every b: the triangle is not determined"},
      {"two angles", "angle_ac=60 angle_bc=50",
       "cos^2 A + cos^2 B = 1.336824088833465 is not below 1: A + B must exceed 90 and A and B "
       "lie less than 90 apart"},
      {"a leg and the hypotenuse", "side_cc=30 side_a=80",
       "|cos c| = 0.49999999999999994 is not below |cos a| = 0.17364817766693033: the hypotenuse "
       "c must lie "
       "nearer 90 than the leg a"},
      {"a = c = 90", "side_cc=0 side_a=90",
       "a = c = 90 fit every b: the triangle is not determined"},
      {"c = A = 90", "side_cc=0 angle_ac=0",
       "c = A = 90 fit every b: the triangle is not determined"},
      {"a right angle A beside another c", "side_cc=10 angle_ac=0",
       "A = 90 with C = 90 puts B at the pole of side b, so c = 90, but c = 80"},
  };
  for (const reason_case& c : cases) {
    SCOPED_TRACE(c.name);
    const run_result r = run_line(c.line);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[1], std::string("no triangle: ") + c.text);
    const run_result json = run_line(c.line, {.json = true});
    EXPECT_NE(json.out.find(std::string("\"error\":{\"reason\":\"") + c.text + "\"}"),
              std::string::npos)
        << json.out;
  }
}

// The same words, decimal values within 1e-9 degrees of each other (the
// last digits are the triangle module's), every other word alike.
bool same_words(const std::string& got, const std::string& want) {
  std::istringstream g(got), w(want);
  std::string x, y;
  while (true) {
    const bool more_g = static_cast<bool>(g >> x), more_w = static_cast<bool>(w >> y);
    if (more_g != more_w) return false;
    if (!more_g) return true;
    const std::size_t ex = x.find('='), ey = y.find('=');
    if (ex != ey || x.substr(0, ex) != y.substr(0, ey)) return false;
    if (ex == std::string::npos) continue;
    char* end_x = nullptr;
    char* end_y = nullptr;
    const double vx = std::strtod(x.c_str() + ex + 1, &end_x);
    const double vy = std::strtod(y.c_str() + ey + 1, &end_y);
    if (*end_x || *end_y) {
      if (x != y) return false;  // not a decimal: degrees, minutes and seconds
    } else if (!(std::fabs(vx - vy) <= 1e-9)) {
      return false;
    }
  }
}

// The disagreement of three, four and five given parts, where the others
// imply two triangles (the nearer counts, whichever it is) and where one part
// of five lies off; and the window's parts beside the one triangle.
TEST(command_line_session, disagreement_and_the_windows_parts) {
  struct after_case {
    const char* name;
    const char* line;
    options form;
    int status;
    std::vector<std::string> lines;  // after the parts' line
  };
  const after_case cases[] = {
      {"side_b nearer the first triangle's",
       "angle_ac=45 side_a=30 side_b=50",
       {},
       1,
       {"no triangle: the given parts disagree",
        "disagreement: angle_ac=-7.9954980140495735 side_a=-7.4537195571051456 "
        "side_b=14.735610317245353 inconsistent (beyond 1e-05 degrees)"}},
      {"side_b nearer the second triangle's",
       "angle_ac=45 side_a=30 side_b=140",
       {},
       1,
       {"no triangle: the given parts disagree",
        "disagreement: angle_ac=-3.0698948100591466 side_a=-2.7324072096123473 "
        "side_b=-4.735610317245346 inconsistent (beyond 1e-05 degrees)"}},
      // Under --dms the differences keep their signs, the tolerance stays decimal.
      {"in degrees, minutes and seconds",
       "angle_ac=45 side_a=30 side_b=140",
       {.dms = true},
       1,
       {"no triangle: the given parts disagree",
        "disagreement: angle_ac=-3\u00B04\u203211.621316\u2033 "
        "side_a=-2\u00B043\u203256.665955\u2033 side_b=-4\u00B044\u20328.197142\u2033 "
        "inconsistent (beyond 1e-05 degrees)"}},
      {"four parts of one triangle",
       "angle_ac=50.76847951620415 side_cc=37.761243906755524 side_a=30 side_b=45",
       {},
       0,
       {"triangle: a=30 b=45 c=52.23875609296497 A=39.231520483592256 B=63.43494882292202 "
        "(the window's)",
        "disagreement: angle_ac=-2.035918100773415e-10 side_cc=-2.795061959659506e-10 "
        "side_a=-1.7995205325860297e-10 side_b=-2.0556711888275458e-10 consistent (within "
        "1e-05 degrees)"}},
      {"five parts, side_cc off by 1",
       "angle_ac=50.76847951620415 side_cc=38.761243906755524 angle_bc=26.565051176942248 "
       "side_a=30 side_b=45",
       {},
       1,
       {"no triangle: the given parts disagree",
        "disagreement: angle_ac=-2.035918100773415e-10 side_cc=0.9999999997204938 "
        "angle_bc=-1.3573497881225194e-10 side_a=-4.0547476487517997e-10 "
        "side_b=-5.208207198847958e-10 inconsistent (beyond 1e-05 degrees)"}},
      {"the window's parts another triangle's, in DMS",
       "side_a=90 side_b=30",
       {.dms = true},
       0,
       {"triangle: a=90\u00B00\u20320.000000\u2033 b=30\u00B00\u20320.000000\u2033 "
        "c=90\u00B00\u20320.000000\u2033 A=90\u00B00\u20320.000000\u2033 "
        "B=30\u00B00\u20320.000000\u2033",
        "window: its parts describe another triangle: angle_bc=270\u00B00\u20320.000000\u2033 "
        "where the triangle has 60\u00B00\u20320.000000\u2033"}},
  };
  for (const after_case& c : cases) {
    SCOPED_TRACE(c.name);
    const run_result r = run_line(c.line, c.form);
    EXPECT_EQ(r.status, c.status) << r.err;
    std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), c.lines.size() + 1) << r.out;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_TRUE(same_words(lines[i + 1], c.lines[i])) << lines[i + 1] << "\n" << c.lines[i];
    }
  }
}

// A reason's numbers go where its text names them, each as the command line
// writes such a number.
TEST(command_line_reasons, numbers_fill_the_template) {
  struct fill_case {
    const char* name;
    const char* text;
    std::size_t count;  // numbers given, of the four below
    bool dms;
    const char* filled;
  };
  const reason_value numbers[] = {
      {200, true}, {1.4202766254612065, false}, {-0.5, true}, {0.25, false}};
  const fill_case cases[] = {
      {"no numbers", "the triangle is not determined", 0, false, "the triangle is not determined"},
      {"an angle and a ratio, shortest", "a = {0}, sin b = {1}", 2, false,
       "a = 200, sin b = 1.4202766254612065"},
      {"angles in DMS, ratios decimal", "a = {0}, sin b = {1}", 2, true,
       "a = 200\u00B00\u20320.000000\u2033, sin b = 1.4202766254612065"},
      {"in any order, twice, at the ends", "{2}{0} and {2}", 3, true,
       "-0\u00B030\u20320.000000\u2033200\u00B00\u20320.000000\u2033 and "
       "-0\u00B030\u20320.000000\u2033"},
      {"the fourth number", "{3} of {1}", 4, false, "0.25 of 1.4202766254612065"},
      {"a brace naming no number stays", "{3} {x} {} { {1", 3, false, "{3} {x} {} { {1"},
      {"a digit without its close brace stays", "{1x {0", 2, false, "{1x {0"},
      {"nor one past the four", "{4}{9}", 4, false, "{4}{9}"},
  };
  for (const fill_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    append_filled(out, c.text, std::span(numbers, c.count), c.dms);
    EXPECT_EQ(out, c.filled);
  }
}

// JSON numbers read back bit for bit: negative zero too, as -0.0, wherever
// it stands.
TEST(command_line_session, json_negative_zero) {
  const run_result r = run_words({"side_a=-0", "side_b=45"}, {.json = true});
  EXPECT_NE(r.out.find("\"side_a\":-0.0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"angle_bc\":-0.0"), std::string::npos) << r.out;
  const run_result plus = run_words({"side_a=0", "side_b=45"}, {.json = true});
  EXPECT_NE(plus.out.find("\"side_a\":0,"), std::string::npos) << plus.out;
  // The plain text keeps "0.00" for both.
  EXPECT_NE(run_words({"side_a=-0", "side_b=45"}).out.find("side_a=0.00"), std::string::npos);
}

}  // namespace
}  // namespace spheric::command_line
