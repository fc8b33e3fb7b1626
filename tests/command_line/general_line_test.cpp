// The general triangle on the command line: the words a b c A B C, their
// usage errors, and the plain text of a general line (--work, --radius,
// --dms). The triangles' numbers are the triangle module's, checked against
// outside references in tests/solver; here what matters is what reaches the
// user, and that a right angle given as C=90 gives the right line's triangle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tests/command_line/session_run.h"

namespace spheric::command_line {
namespace {

using testing::lines_of;
using testing::run_line;
using testing::run_result;

// The value of `key=` in `line`, read back.
double value_in(const std::string& line, const std::string& key) {
  // The leading space makes the key match as a whole word: " a=" is not found inside "side_a=",
  // nor " c=" inside "side_cc=". A key at the very start of a line has no space before it, so a
  // caller that may meet one puts a space in front of the line.
  const std::size_t at = line.find(" " + key + "=");
  EXPECT_NE(at, std::string::npos) << key << " in " << line;
  // Skips the space, the key and the "=", then std::stod reads up to the first character that
  // cannot belong to a number, so the rest of the line may follow. A missing key gives NAN, which
  // also fails any EXPECT_NEAR made with it. Only decimal output can be read this way: of a DMS
  // value only the degrees would be taken.
  return at == std::string::npos ? NAN : std::stod(line.substr(at + key.size() + 2));
}

TEST(general_line, usage_errors_name_the_word) {
  struct usage_case {
    const char* name;
    const char* line;
    // Only a piece of the message, looked for anywhere in the error output, so the text around it
    // may change freely.
    const char* error;
  };
  // Each line breaks one rule. Repeating an element is an error even with the same value (a=30
  // twice), and a=30 A=40 a=1 fails on its third word, not its second. 1e999 is well-formed but
  // beyond a double's range, so it gets a different message from the unreadable 3x. Mixing with
  // circular parts is tried in both orders, since the word named is the one that comes second.
  const usage_case cases[] = {
      {"one element", "a=30", "only one of a b c A B C given"},
      {"two elements", "a=30 B=40", "only two of a b c A B C given"},
      {"an element twice", "a=30 b=40 a=30", "a given twice: \"a=30\""},
      {"letters are case-sensitive, so a and A are two", "a=30 A=40 a=1", "a given twice"},
      {"an element after a circular part", "side_a=30 side_b=40 c=50",
       "side or angle \"c=50\" mixed with circular parts"},
      {"a circular part after an element", "a=30 b=40 side_b=50",
       "circular part \"side_b=50\" mixed with sides and angles"},
      {"an infinity is no value", "a=1e999 b=40 c=50", "not a finite number \"1e999\""},
      {"unreadable", "a=3x b=40 c=50", "unreadable value \"3x\" in \"a=3x\""},
      {"an empty value", "a= b=40 c=50", "unreadable value \"\""},
      {"an unknown letter", "d=30 b=40 c=50", "unknown part \"d\""},
  };
  for (const usage_case& c : cases) {
    SCOPED_TRACE(c.name);
    const run_result r = run_line(c.line);
    // Status 2 is for a line that cannot be understood; a readable line that gives no triangle
    // ends with 1, as the plain text cases below show.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
}

TEST(general_line, radius_option) {
  using args = std::vector<std::string_view>;
  struct radius_case {
    const char* name;
    args words;
    std::optional<double> radius;  // nothing: a usage error naming the value
  };
  // The value may be the next word or follow "=", and it must be finite, above zero and used up to
  // its last character, so 6371km fails as a whole. With --radius a=1 the next word is still taken
  // as the value, and refused, rather than left as an element of the triangle.
  const radius_case cases[] = {
      {"a separate word", {"--radius", "6371", "a=1", "b=1", "c=1"}, 6371},
      {"joined by =", {"--radius=0.5"}, 0.5},
      {"an exponent", {"--radius", "1e3"}, 1000},
      {"zero", {"--radius", "0"}, std::nullopt},
      {"negative", {"--radius=-1"}, std::nullopt},
      {"an infinity", {"--radius", "inf"}, std::nullopt},
      {"not a number", {"--radius", "nan"}, std::nullopt},
      {"trailing text", {"--radius", "6371km"}, std::nullopt},
      {"the next word is not a number", {"--radius", "a=1"}, std::nullopt},
      {"nothing after it", {"--radius"}, std::nullopt},
      {"empty after =", {"--radius="}, std::nullopt},
  };
  for (const radius_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Goes straight to the argument parser and solves nothing, so a radius without any parts is
    // enough for a case.
    const invocation call = parse_arguments(c.words);
    if (c.radius) {
      // Excludes only the usage error, because the accepted cases differ in whether parts follow
      // the option.
      EXPECT_NE(call.what, action::usage_error) << call.error;
      EXPECT_EQ(call.options.radius, c.radius);
    } else {
      EXPECT_EQ(call.what, action::usage_error);
      EXPECT_NE(call.error.find("radius"), std::string::npos) << call.error;
    }
  }
  EXPECT_TRUE(parse_arguments(args{"--work"}).options.work);
}

// The largest radius makes a triangle's area, a square of it, too large for
// a double: null in JSON (which has no infinity), the lengths still numbers.
TEST(general_line, json_measure_beyond_a_double_is_null) {
  // The octant's excess is pi/2 radians, so the area would be about 1.57e600 while a side is
  // 1.57e300, which still fits. The overflow is no failure: the status stays 0.
  const run_result r = run_line("a=90 b=90 c=90", {.json = true, .radius = 1e300});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"excess\":90,\"area\":null,\"a_length\":1.5707963267948966e+300,"),
            std::string::npos)
      << r.out;
}

// Two triangles, two works, each computed from its own triangle. They share
// A, b and C's perpendicular onto c, so only the last digit of the second
// right triangle's side_b tells them apart.
TEST(general_line, json_work_of_each_triangle) {
  // Two sides and the angle opposite the shorter one: B may be 46.6 or its supplement 133.4, hence
  // two triangles.
  const run_result r = run_line("a=50 b=60 A=40", {.json = true, .work = true});
  EXPECT_EQ(r.status, 0) << r.err;
  // The closing brackets belong to the check. The brace right after the last digit keeps ...862
  // from matching the start of ...8624, and what follows ties each value to its place: the first
  // work is followed by another, the second ends the list.
  EXPECT_NE(r.out.find("\"side_b\":39.30733202589862}]},{\"height\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"side_b\":39.307332025898624}]}],\"disagreement\""), std::string::npos)
      << r.out;
}

// Each given element's own disagreement under its own key.
TEST(general_line, json_disagreement_of_each_element) {
  // A disagreement is the given value less the one the other three elements lead to. Sides 30, 40
  // and 50 make A 40.644, so A=20 is off by -20.644.
  const run_result r = run_line("a=30 b=40 c=50 A=20", {.json = true});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("\"disagreement\":{\"a\":12.76782730489806,\"b\":17.948391683447056,"
                       "\"c\":-15.664452567304266,\"A\":-20.644074033012288},"
                       "\"inconsistent\":true,"),
            std::string::npos)
      << r.out;
}

TEST(general_line, plain_text) {
  struct plain_case {
    const char* name;
    const char* line;
    options form;
    int status;
    // The whole output, line by line and digit for digit, so a change in the arithmetic's last
    // digit shows up here too.
    std::vector<std::string> lines;
  };
  // Some numbers can be checked by hand. Sides of 60 give cos A = (0.5 - 0.25) / 0.75 = 1/3, so A
  // = 70.53 and the excess is 3 * 70.53 - 180 = 31.59. The near pair's B differ by about 1.5e-6,
  // less than the 1e-5 tolerance, which must not merge them. With C=40.5 against c=40, a shows
  // "none": b, c and C would need sin B = sin 40.5 / sin 40, above 1. At radius 2 the octant's
  // area is pi/2 * 4 = 6.28.
  const plain_case cases[] = {
      {"three sides",
       "a=60 b=60 c=60",
       {},
       0,
       {"triangle: a=60 b=60 c=60 A=70.52877936550931 B=70.52877936550931 C=70.52877936550931 "
        "excess=31.586338096527925"}},
      {"two triangles, numbered",
       "a=50 b=60 A=40",
       {},
       0,
       {"triangle 1: a=50 b=60 c=92.30283003994819 A=40 B=46.60891721780437 C=123.02614172682911 "
        "excess=29.635058944633478",
        "triangle 2: a=50 b=60 c=13.688165988150956 A=40 B=133.39108278219564 "
        "C=11.452905723937644 excess=4.843988506133282"}},
      {"two triangles closer than 1e-5 degrees stay two",
       "a=40 b=47.921485933296935 A=60",
       {},
       0,
       {"triangle 1: a=40 b=47.921485933296935 c=28.976732846841497 A=60 B=89.99999926624633 "
        "C=40.745757576170405 excess=10.745756842416743",
        "triangle 2: a=40 b=47.921485933296935 c=28.976731615456643 A=60 B=90.00000073375367 "
        "C=40.74575566047565 excess=10.745756394229309"}},
      {"a side too long, named, status 1",
       "a=100 b=30 c=40",
       {},
       1,
       {"no triangle: side a = 100 is at least the sum of the others, b + c = 70"}},
      {"the reason's angles in DMS",
       "a=50 b=60 c=120",
       {.dms = true},
       1,
       {"no triangle: side c = 120\u00B00\u20320.000000\u2033 is at least the sum of the "
        "others, a + b = 110\u00B00\u20320.000000\u2033"}},
      {"a right angle with two angles not exceeding 90 together",
       "A=45 B=45 C=90",
       {},
       1,
       {"no triangle: cos^2 A + cos^2 B = 1 is not below 1: A + B must exceed 90 "
        "and A and B lie less than 90 apart"}},
      {"a value outside (0, 180)",
       "a=200 b=30 C=40",
       {},
       1,
       {"no triangle: a = 200 lies outside (0, 180)"}},
      {"not determined",
       "a=90 b=90 A=90",
       {},
       1,
       {"no triangle: a = b = A = 90 fit every c = C: the triangle is not determined"}},
      {"four parts that agree: the triangle and the disagreement",
       "a=90 b=90 c=40 C=40",
       {},
       0,
       {"triangle: a=90 b=90 c=40 A=90 B=90 C=40 excess=40",
        "disagreement: a=0 b=0 c=0 C=0 consistent (within 1e-05 degrees)"}},
      {"four that disagree: status 1, the disagreement still given",
       "a=30 b=40 c=50 A=20",
       {},
       1,
       {"no triangle: the given parts disagree",
        "disagreement: a=12.76782730489806 b=17.948391683447056 c=-15.664452567304266 "
        "A=-20.644074033012288 inconsistent (beyond 1e-05 degrees)"}},
      {"every angle in DMS, the tolerance decimal",
       "a=90 b=90 c=40 C=40.5",
       {.dms = true},
       1,
       {"no triangle: the given parts disagree",
        "disagreement: a=none b=none "
        "c=-0\u00B030\u20320.000000\u2033 C=0\u00B030\u20320.000000\u2033 inconsistent "
        "(beyond 1e-05 degrees)"}},
      {"the work: the perpendicular and its two right triangles",
       "a=60 b=60 c=60",
       {.work = true},
       0,
       {"triangle: a=60 b=60 c=60 A=70.52877936550931 B=70.52877936550931 C=70.52877936550931 "
        "excess=31.586338096527925",
        "work: height=54.73561031724535 foot=30.000000000000004",
        "  right 1: angle_ac=19.47122063449069 side_cc=29.999999999999986 "
        "angle_bc=54.73561031724535 side_a=54.73561031724535 side_b=30.000000000000004",
        "  right 2: angle_ac=19.47122063449069 side_cc=29.999999999999986 "
        "angle_bc=54.73561031724535 side_a=54.73561031724535 side_b=30.000000000000004"}},
      {"the foot on a vertex: one right triangle",
       "b=60 c=40 A=90",
       {.work = true},
       0,
       {"triangle: a=67.47898788188901 b=60 c=40 A=90 B=69.63942512488691 C=44.09531272666164 "
        "excess=23.73473785154855",
        "work: height=60 foot=0 (the foot on a vertex: one right triangle)",
        "  right 1: angle_ac=20.360574875113088 side_cc=22.52101211811099 "
        "angle_bc=45.90468727333835 side_a=60 side_b=40.00000000000002"}},
      {"C at the pole of side c: none, with a note",
       "a=90 b=90 C=40",
       {.work = true},
       0,
       {"triangle: a=90 b=90 c=40 A=90 B=90 C=40 excess=40",
        "work: height=90 foot=0 (C is the pole of side c: every point of it is a foot)"}},
      {"the work in DMS",
       "a=90 b=90 C=40",
       {.dms = true, .work = true},
       0,
       {"triangle: a=90\u00B00\u20320.000000\u2033 b=90\u00B00\u20320.000000\u2033 "
        "c=40\u00B00\u20320.000000\u2033 A=90\u00B00\u20320.000000\u2033 "
        "B=90\u00B00\u20320.000000\u2033 C=40\u00B00\u20320.000000\u2033 "
        "excess=40\u00B00\u20320.000000\u2033",
        "work: height=90\u00B00\u20320.000000\u2033 foot=0\u00B00\u20320.000000\u2033 (C is the "
        "pole of side c: every point of it is a foot)"}},
      {"--radius adds the area and lengths, decimal under --dms too",
       "A=90 B=90 C=90",
       {.dms = true, .radius = 2},
       0,
       {"triangle: a=90\u00B00\u20320.000000\u2033 b=90\u00B00\u20320.000000\u2033 "
        "c=90\u00B00\u20320.000000\u2033 A=90\u00B00\u20320.000000\u2033 "
        "B=90\u00B00\u20320.000000\u2033 C=90\u00B00\u20320.000000\u2033 "
        "excess=90\u00B00\u20320.000000\u2033 area=6.283185307179586 a_length=3.141592653589793 "
        "b_length=3.141592653589793 c_length=3.141592653589793"}},
      {"--radius on a right line: the same line with the area and lengths",
       "side_a=90 side_b=90",
       {.radius = 2},
       0,
       {"angle_ac=359.9999999997076 side_cc=0.0000000000000000000014921280530200675 "
        "angle_bc=359.9999999997076 side_a=90.00 side_b=90.00",
        "triangle: a=90 b=90 c=90 A=90 B=90 area=6.283185307179586 a_length=3.141592653589793 "
        "b_length=3.141592653589793 c_length=3.141592653589793 (the window's)"}},
  };
  for (const plain_case& c : cases) {
    SCOPED_TRACE(c.name);
    const run_result r = run_line(c.line, c.form);
    EXPECT_EQ(r.status, c.status) << r.err;
    // Holds for the status 1 cases as well: the reason there is no triangle is an answer and goes
    // to the normal output.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(lines_of(r.out), c.lines);
  }
}

// The area is the excess in radians times R squared; the lengths, the sides
// in radians times R (an octant of the Earth: 4πR²/8).
TEST(general_line, radius_gives_area_and_lengths) {
  const double r = 6371;
  const run_result octant = run_line("a=90 b=90 c=90", {.radius = r});
  // at() throws when nothing was printed, so the test fails instead of reading past the end.
  const std::string line = lines_of(octant.out).at(0);
  // The area is about 6.4e7, so 1e-6 still asks for some 13 correct digits.
  EXPECT_NEAR(value_in(line, "area"), 4 * std::numbers::pi * r * r / 8, 1e-6);
  EXPECT_NEAR(value_in(line, "c_length"), std::numbers::pi / 2 * r, 1e-9);
}

// A right angle given among sides and angles is the right triangle of the
// circular parts, to 1e-10 degrees in every element, at each vertex.
TEST(general_line, right_angle_gives_the_right_lines_triangle) {
  struct right_case {
    const char* general;
    const char* right;
  };
  // The right line takes the complements of c, A and B: c=60 A=70 becomes side_cc=30 angle_ac=20.
  // The legs a and b stay as they are. a=30 with A=45 fits two triangles, c=45 and c=135, so the
  // loop below also meets more than one.
  const right_case cases[] = {
      {"a=30 b=45 C=90", "side_a=30 side_b=45"},
      {"C=90 a=30 A=45", "side_a=30 angle_ac=45"},
      {"C=90 c=60 A=70", "side_cc=30 angle_ac=20"},
      {"A=80 B=70 C=90", "angle_ac=10 angle_bc=20"},
  };
  for (const right_case& c : cases) {
    SCOPED_TRACE(c.general);
    const std::vector<std::string> general = lines_of(run_line(c.general).out);
    const std::vector<std::string> right = lines_of(run_line(c.right).out);
    // Must stop the test on a mismatch, since right[t + 1] is read below without a check.
    // Triangles are then paired by position, so both forms have to list them in the same order.
    ASSERT_EQ(general.size() + 1, right.size());  // the right line starts with the parts
    for (std::size_t t = 0; t < general.size(); ++t) {
      // C is left out because the right line's triangle does not print it; the general line's is
      // checked by itself below.
      for (const char* key : {"a", "b", "c", "A", "B"}) {
        EXPECT_NEAR(value_in(" " + general[t], key), value_in(" " + right[t + 1], key), 1e-10)
            << key;
      }
      // Compared exactly: the given right angle must come back as 90, with no rounding error.
      EXPECT_EQ(value_in(general[t], "C"), 90);
    }
  }
}

// One session reads right and general lines in any mix, each answered alone.
TEST(general_line, right_and_general_lines_mix) {
  // All three lines go through this one session, and out and err collect their text across the
  // calls.
  session s({}, window_arithmetic({}));
  std::string out, err;
  EXPECT_EQ(testing::solve_line(s, {}, "a=60 b=60 c=60", 1, out, err), 0);
  EXPECT_EQ(testing::solve_line(s, {}, "side_a=30 side_b=45", 2, out, err), 0);
  EXPECT_EQ(testing::solve_line(s, {}, "a=100 b=30 c=40", 3, out, err), 1);
  const std::vector<std::string> lines = lines_of(out);
  // One line for the first triangle, two for the right line (its parts, then its triangle) and one
  // for the refusal. It has to stop the test, as the lines are indexed next.
  ASSERT_EQ(lines.size(), 4u) << out;
  // rfind with position 0 can match only at the start, so this asks whether the line begins with
  // the text.
  EXPECT_EQ(lines[0].rfind("triangle: a=60 ", 0), 0u);
  EXPECT_EQ(lines[1].rfind("angle_ac=50.76847951620415 ", 0), 0u);
  EXPECT_EQ(lines[3].rfind("no triangle: side a = 100", 0), 0u);
  EXPECT_EQ(err, "");
}

}  // namespace
}  // namespace spheric::command_line
