// The navigation commands on the command line: their words and every way a
// word is refused, the naming of azimuths and amplitudes, the special
// answers, --dm on every kind of line, and the options they bring.
#include "command_line/session.h"
#include "command_line/window_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/command_line/session_run.h"

namespace spheric::command_line {
namespace {

using testing::run_result;

// One input line, the fourth.
run_result run_line(std::string_view text, options opts = {}) {
  return testing::run_line(text, opts, 4);
}

// A line, its status, and a piece of its standard output (or, for a usage
// error, of its standard error) that shows the behaviour.
struct line_case {
  const char* name;
  const char* line;
  int status;
  const char* shown;
};

void expect_cases(std::span<const line_case> cases, options opts = {}) {
  for (const line_case& c : cases) {
    SCOPED_TRACE(c.name);
    const run_result r = run_line(c.line, opts);
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    const std::string& text = c.status == 2 ? r.err : r.out;
    EXPECT_NE(text.find(c.shown), std::string::npos) << text;
    if (c.status == 2) {
      EXPECT_EQ(r.out, "");
      EXPECT_TRUE(text.starts_with("spheric: line 4: ")) << text;
    }
  }
}

TEST(navigation_line, every_bad_word_is_refused_by_name) {
  const line_case cases[] = {
      // Positions.
      {"latitude beyond 90", "sight lat=90:00.1N dec=0 lha=0", 2,
       "\"lat=90:00.1N\": a latitude lies within 90\u00B0 of the equator"},
      {"signed latitude beyond 90", "amplitude lat=-91 dec=0", 2, "\"lat=-91\": a latitude lies"},
      {"declination beyond 90", "amplitude lat=0 dec=S90.5", 2,
       "\"dec=S90.5\": a declination lies within 90\u00B0"},
      {"a longitude's letter for a latitude", "sight lat=30E dec=0 lha=0", 2,
       "\"lat=30E\": a latitude takes N or S, not E or W"},
      {"a latitude's letter for a longitude", "course from=10N,30N to=0,0", 2,
       "\"from=10N,30N\": a longitude takes E or W, not N or S"},
      {"longitude beyond 180", "course from=0,0 to=0,180:00.1W", 2,
       "\"to=0,180:00.1W\": a longitude lies within 180\u00B0"},
      {"a letter and a sign", "sight lat=-30N dec=0 lha=0", 2, "a letter or a sign, not both"},
      {"two letters", "sight lat=N30N dec=0 lha=0", 2, "a latitude takes one letter, N or S"},
      {"a lettered exponent", "sight lat=3e1N dec=0 lha=0", 2,
       "a latitude with a letter takes no exponent"},
      {"lower case", "sight lat=30n dec=0 lha=0", 2, "\"lat=30n\" is not a latitude"},
      {"minutes of 60", "sight lat=30:60N dec=0 lha=0", 2, "\"lat=30:60N\" is not a latitude"},
      {"not a number", "sight lat=nan dec=0 lha=0", 2, "\"lat=nan\" is not a latitude"},
      {"a position without its comma", "course from=10N to=0,0", 2,
       "\"from=10N\": a position is LAT,LON"},
      {"a position of three", "course from=1,2,3 to=0,0", 2, "a position is LAT,LON"},
      {"an empty longitude", "course from=1, to=0,0", 2, "\"from=1,\" is not a longitude"},
      // The hour angle and the altitude.
      {"lha of 360", "sight lat=0 dec=0 lha=360", 2, "\"lha=360\": an hour angle lies in [0, 360)"},
      {"negative lha", "sight lat=0 dec=0 lha=-0.5", 2, "an hour angle lies in [0, 360)"},
      {"infinite lha", "sight lat=0 dec=0 lha=1e400", 2, "an hour angle lies in [0, 360)"},
      {"lha with a letter", "sight lat=0 dec=0 lha=30W", 2, "\"lha=30W\" is not an hour angle"},
      {"ho beyond 90", "sight lat=0 dec=0 lha=0 ho=90.0000001", 2,
       "\"ho=90.0000001\": an altitude lies in [-90, 90]"},
      {"ho with a letter", "sight lat=0 dec=0 lha=0 ho=20N", 2, "\"ho=20N\" is not an altitude"},
      // The words.
      {"a missing part", "sight lat=0 lha=0", 2, "missing dec=: sight needs lat= dec= lha="},
      {"the command alone", "course", 2, "missing from=: course needs from= to="},
      {"an unknown part", "amplitude lat=0 dec=0 lha=0", 2,
       "unknown part \"lha\" in \"lha=0\" (amplitude takes lat= dec=)"},
      {"a triangle's part", "course from=0,0 to=1,1 side_a=3", 2, "unknown part \"side_a\""},
      {"a repeated part", "course from=0,0 to=1,1 from=2,2", 2, "from given twice: \"from=2,2\""},
      {"not a PART=VALUE word", "sight lat=0 dec=0 0", 2, "not PART=VALUE: \"0\""},
      {"an empty value", "sight lat= dec=0 lha=0", 2, "\"lat=\" is not a latitude"},
      {"a second command word", "sight sight", 2, "not PART=VALUE: \"sight\""},
  };
  expect_cases(cases);
}

TEST(navigation_line, accepted_forms) {
  const line_case cases[] = {
      {"letters before and after", "course from=N41:29.0,120W to=41\u00B029.0\u2032N,W120", 1,
       "no course: the two points are the same point"},
      {"ASCII marks and a signed value",
       "course from=41\u00B029.0'N,-120 to=41.48333333333333,120W", 0, "distance="},
      {"S0 is the equator", "sight lat=S0 dec=0 lha=0", 0, "Hc=90 Z=none"},
      {"a comment after the words", "amplitude lat=0 dec=0 # sunrise", 0, "amplitude=0 rising=90"},
      {"blanks and tabs", " \tsight\tlat=0  dec=0 lha=90 ", 0, "Hc=0 Z=N90W Zn=270"},
  };
  expect_cases(cases);
}

TEST(navigation_line, sight_naming_and_special_answers) {
  const line_case cases[] = {
      {"north, west of the meridian", "sight lat=40N dec=20N lha=60", 0, " Z=N92.81"},
      {"north, east of it", "sight lat=40N dec=20N lha=300", 0, "E Zn=92.81"},
      {"south latitude names from S", "sight lat=40S dec=20S lha=300", 0, " Z=S92.81"},
      {"latitude 0 names from N", "sight lat=0 dec=10N lha=30", 0, " Z=N70.57"},
      {"upper transit, body south", "sight lat=40N dec=20N lha=0", 0, "Hc=70 Z=N180 Zn=180\n"},
      {"upper transit, south latitude", "sight lat=40S dec=20N lha=0", 0, "Hc=30 Z=S180 Zn=0\n"},
      {"lower transit", "sight lat=40N dec=60N lha=180", 0, "Hc=10 Z=N0 Zn=0\n"},
      {"below the horizon", "sight lat=40N dec=20S lha=150", 0, "Hc=-57.48"},
      {"at the zenith", "sight lat=20S dec=20S lha=0", 0,
       "Hc=90 Z=none Zn=none\nnote: the body is at the zenith"},
      {"at a pole", "sight lat=90S dec=10S lha=45 ho=10", 0,
       "Hc=10 Z=none Zn=none intercept=0\nnote: at the south pole"},
      {"ho at -90, the end of its range", "sight lat=10 dec=20 lha=30 ho=-90", 0,
       " intercept=-8964.563401162957 away\n"},
      {"toward", "sight lat=0 dec=0 lha=90 ho=0.5", 0, "intercept=30 toward\n"},
      {"away", "sight lat=0 dec=0 lha=90 ho=-0:30", 0, "intercept=-30 away\n"},
      {"the work's two triangles", "sight lat=40N dec=20N lha=60", 0,
       "\nright triangle 2: angle_ac="},
  };
  expect_cases(cases);
}

TEST(navigation_line, course_and_amplitude_special_answers) {
  const line_case cases[] = {
      {"along a meridian", "course from=10N,20E to=50N,20E", 0,
       "initial=0 final=0\nvertex: lat=90 lon=none distance=80 distance_nm=4800 beyond the "
       "route\n"},
      {"along the equator", "course from=0,20E to=0,40E", 0,
       "vertex: none (the route follows the equator"},
      {"from the north pole", "course from=90N,10E to=10N,20W", 0, "initial=180 final=180\n"},
      {"a pole however written", "course from=90N,10E to=90N,20W", 1,
       "no course: the two points are the same point"},
      {"the date line both ways", "course from=10N,180E to=10N,180W", 1, "the same point"},
      {"antipodal", "course from=10S,20E to=10N,160W", 1,
       "no course: the two points are antipodal"},
      {"a vertex on the route", "course from=40:27N,73:50W to=49:57N,5:12W", 0, " on the route\n"},
      {"amplitude toward south", "amplitude lat=52N dec=23.4S", 0, " E40.17130679236706S "},
      {"amplitude toward north", "amplitude lat=52N dec=23.4N", 0, " W40.17130679236706N\n"},
      {"never sets", "amplitude lat=60N dec=40N", 1, "no rising or setting: the body never sets"},
      {"never rises", "amplitude lat=60N dec=40S", 1, "the body never rises"},
      {"along the horizon at a pole", "amplitude lat=90N dec=0", 1, "neither rises nor sets"},
  };
  expect_cases(cases);
}

TEST(navigation_line, dm_on_every_kind_of_line) {
  const line_case cases[] = {
      {"a right triangle's parts and triangle", "side_a=30 side_b=45", 0,
       "side_a=30\u00B000.0\u2032 side_b=45\u00B000.0\u2032\ntriangle: a=30\u00B000.0\u2032 "
       "b=45\u00B000.0\u2032 c=52\u00B014.3\u2032"},
      {"a no-triangle reason's angles", "side_a=30 angle_ac=100", 1,
       "no triangle: A = 90 - angle_ac = -10\u00B000.0\u2032 lies outside (0, 180)"},
      {"a disagreement, signed", "angle_ac=30 side_cc=40 angle_bc=50", 1,
       "side_cc=-3\u00B028.6\u2032"},
      {"a sight: Z lettered, intercept to a tenth",
       "sight lat=41:29N dec=14:32.2S lha=322:15.4 ho=25:12.3", 0,
       "Hc=24\u00B001.6\u2032 Z=N139\u00B033.2\u2032E Zn=139\u00B033.2\u2032 intercept=70.7 "
       "toward\n"},
      {"a course: the vertex lettered", "course from=40:27N,73:50W to=49:57N,5:12W", 0,
       "vertex: lat=51\u00B049.5\u2032N lon=25\u00B055.4\u2032W distance=34\u00B022.9\u2032 "
       "distance_nm=2062.9 on the route"},
      {"a course: miles to a tenth", "course from=0,0 to=0,1", 0,
       "distance=1\u00B000.0\u2032 distance_nm=60.0 initial=90\u00B000.0\u2032"},
      {"an amplitude", "amplitude lat=52N dec=23:26.1N", 0,
       "amplitude=40\u00B014.4\u2032 rising=49\u00B045.6\u2032 E40\u00B014.4\u2032N"},
      {"an intercept rounding to zero has no sign", "sight lat=10 dec=20 lha=0 ho=79.9995", 0,
       " intercept=0.0 away\n"},
      {"a carry into the degrees", "sight lat=0 dec=0 lha=89.9999", 0,
       "Hc=0\u00B000.0\u2032 Z=N90\u00B000.0\u2032W"},
  };
  options dm;
  dm.dm = true;
  expect_cases(cases, dm);
}

// Under --dms the miles stay whole decimals: only --dm's minutes are to a
// tenth.
TEST(navigation_line, dms_keeps_the_miles_in_full) {
  const line_case cases[] = {
      {"a course", "course from=10N,20W to=30N,40E", 0,
       "distance=59\u00B07\u20327.997177\u2033 distance_nm=3547.133286286837 "},
  };
  options dms;
  dms.dms = true;
  expect_cases(cases, dms);
}

TEST(navigation_line, json_carries_the_command) {
  options json;
  json.json = true;
  const run_result sight = run_line("sight lat=0 dec=0 lha=90 ho=1", json);
  EXPECT_TRUE(
      sight.out.starts_with("{\"line\":4,\"command\":\"sight\",\"Hc\":0,\"Z\":90,"
                            "\"Z_from\":\"N\",\"Z_toward\":\"W\",\"Zn\":270,"
                            "\"intercept\":60,\"toward\":true,\"note\":null,\"work\":{"))
      << sight.out;
  const run_result zenith = run_line("sight lat=20 dec=20 lha=0", json);
  EXPECT_NE(zenith.out.find("\"Hc\":90,\"Z\":null,\"Z_from\":null,\"Z_toward\":null,\"Zn\":null,"),
            std::string::npos)
      << zenith.out;
  const run_result usage = run_line("amplitude lat=0", json);
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.out,
            "{\"line\":4,\"command\":\"amplitude\",\"amplitude\":null,\"rising\":null,"
            "\"setting\":null,\"work\":null,\"error\":{\"usage\":\"missing dec=: amplitude needs "
            "lat= dec=\"}}\n");
  const run_result course_usage = run_line("course from=91N,0 to=0,0", json);
  EXPECT_EQ(course_usage.status, 2);
  EXPECT_TRUE(course_usage.out.starts_with(
      "{\"line\":4,\"command\":\"course\",\"distance\":null,\"distance_nm\":null,"
      "\"initial\":null,\"final\":null,\"vertex\":null,\"note\":null,\"work\":null,"
      "\"error\":{\"usage\":"))
      << course_usage.out;
  const run_result none = run_line("course from=0,0 to=0,180", {.json = true, .radius = 2});
  EXPECT_EQ(none.out,
            "{\"line\":4,\"command\":\"course\",\"distance\":null,\"distance_nm\":null,"
            "\"distance_r\":null,\"initial\":null,\"final\":null,\"vertex\":null,\"note\":null,"
            "\"work\":null,\"error\":{\"reason\":\"the two points are antipodal: every course is "
            "a great circle between them\"}}\n");
}

TEST(navigation_line, arguments_give_a_command_its_synopsis) {
  struct synopsis_case {
    std::vector<std::string_view> words;
    const char* err;
  };
  const synopsis_case cases[] = {
      {{"course", "from=0,0"},
       "spheric: missing to=: course needs from= to=\n"
       "usage: spheric [--json | --dm] [--radius R] course from=LAT,LON to=LAT,LON\n"},
      {{"sight", "lat=1", "dec=2"},
       "spheric: missing lha=: sight needs lat= dec= lha=\n"
       "usage: spheric [--json | --dm] sight lat=LAT dec=DEC lha=LHA [ho=HO]\n"},
      {{"amplitude", "lat=0"},
       "spheric: missing dec=: amplitude needs lat= dec=\n"
       "usage: spheric [--json | --dm] amplitude lat=LAT dec=DEC\n"},
  };
  for (const synopsis_case& c : cases) {
    SCOPED_TRACE(c.words.front());
    session s({}, window_arithmetic(nullptr));
    std::string out, err;
    EXPECT_EQ(testing::solve_words(s, {}, c.words, out, err), 2);
    EXPECT_EQ(err, c.err);
  }
}

struct option_case {
  const char* name;
  std::vector<std::string_view> words;
  action what;
  const char* error;  // a piece of it
};

TEST(navigation_line, dm_and_radius_options) {
  const option_case cases[] = {
      {"--dm", {"--dm", "sight"}, action::solve, ""},
      {"--radius R", {"--radius", "6371", "course"}, action::solve, ""},
      {"--radius=R", {"--radius=3440.1"}, action::read_input, ""},
      {"--dm with --json", {"--json", "--dm"}, action::usage_error, "\"--json\" and \"--dm\""},
      {"--dm with --dms", {"--dm", "--dms"}, action::usage_error, "\"--dms\" and \"--dm\""},
      {"a zero radius", {"--radius", "0"}, action::usage_error, "the radius \"0\" is not"},
      {"a negative radius", {"--radius=-1"}, action::usage_error, "the radius \"-1\" is not"},
      {"an infinite radius", {"--radius", "1e400"}, action::usage_error, "up to 1e300"},
      // pi times the radius would be an infinity, which JSON cannot write.
      {"a radius past 1e300", {"--radius", "1e301"}, action::usage_error, "up to 1e300"},
      {"the largest radius", {"--radius=1e300"}, action::read_input, ""},
      {"an unreadable radius", {"--radius", "x"}, action::usage_error, "the radius \"x\""},
      {"no radius", {"--radius"}, action::usage_error, "\"--radius\" needs a value"},
  };
  for (const option_case& c : cases) {
    SCOPED_TRACE(c.name);
    const invocation call = parse_arguments(c.words);
    EXPECT_EQ(call.what, c.what) << call.error;
    EXPECT_NE(call.error.find(c.error), std::string::npos) << call.error;
  }
  EXPECT_EQ(parse_arguments(std::vector<std::string_view>{"--radius", "6371"}).options.radius,
            6371);
  EXPECT_TRUE(parse_arguments(std::vector<std::string_view>{"--dm"}).options.dm);
}

TEST(navigation_line, radius_gives_the_distance_in_its_unit) {
  const run_result r = run_line("course from=0,0 to=0,90E", {.radius = 6371});
  EXPECT_TRUE(r.out.starts_with("distance=90 distance_nm=5400 distance_r=10007.543398010286 "))
      << r.out;
}

}  // namespace
}  // namespace spheric::command_line
