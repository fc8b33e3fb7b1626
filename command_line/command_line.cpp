#include "command_line/command_line.h"

#include <optional>

#include "runtime/text/quote.h"
#include "spheric/angle_text.h"

namespace spheric::command_line {
namespace {

// The largest radius: a distance of up to 180 degrees, pi times the radius,
// stays a finite double.
constexpr double max_radius = 1e300;

// The value of --radius: a positive number up to max_radius, or nothing.
std::optional<double> read_radius(std::string_view text) {
  const std::optional<double> value = parse_degrees(text);
  if (!value || !(*value > 0 && *value <= max_radius)) return std::nullopt;
  return value;
}

// Reads the radius of "--radius R" or "--radius=R" at arguments[i], moving i
// past its value; false, with what is wrong in result.error, when it cannot.
bool take_radius(std::span<const std::string_view> arguments, std::size_t& i, invocation& result) {
  const std::string_view word = arguments[i];
  const bool joined = word != "--radius";
  if (!joined && i + 1 == arguments.size()) {
    result.error = "\"--radius\" needs a value: --radius R, a positive number";
    return false;
  }
  const std::string_view value = joined ? word.substr(9) : arguments[++i];
  result.options.radius = read_radius(value);
  if (result.options.radius) return true;
  result.error = "the radius ";
  text::append_quoted(result.error, value);
  result.error.append(" is not a positive number up to 1e300");
  return false;
}

// What is wrong with the output forms asked for together, or nothing.
std::optional<std::string_view> form_conflict(const options& o) {
  if (o.json && o.dms)
    return "\"--json\" and \"--dms\" exclude each other: JSON numbers are degrees";
  if (o.dm && o.json) return "\"--json\" and \"--dm\" exclude each other: JSON numbers are degrees";
  if (o.dm && o.dms)
    return "\"--dms\" and \"--dm\" exclude each other: one form of angles at a time";
  return std::nullopt;
}

}  // namespace

invocation parse_arguments(std::span<const std::string_view> arguments) {
  invocation result;
  const auto refuse = [&result] {
    result.what = action::usage_error;
    return result;
  };
  bool options_end = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view word = arguments[i];
    if (options_end || word.empty() || word.front() != '-') {
      result.words.push_back(word);
    } else if (word == "--") {
      options_end = true;
    } else if (word == "--json") {
      result.options.json = true;
    } else if (word == "--dms") {
      result.options.dms = true;
    } else if (word == "--dm") {
      result.options.dm = true;
    } else if (word == "--work") {
      result.options.work = true;
    } else if (word == "--radius" || word.starts_with("--radius=")) {
      if (!take_radius(arguments, i, result)) return refuse();
    } else if (word == "--help" || word == "--version") {
      result.what = word == "--help" ? action::help : action::version;
      return result;
    } else {
      result.error = "unknown option ";
      text::append_quoted(result.error, word);
      return refuse();
    }
  }
  if (const std::optional<std::string_view> conflict = form_conflict(result.options)) {
    result.error = *conflict;
    return refuse();
  }
  result.what = result.words.empty() ? action::read_input : action::solve;
  return result;
}

std::string help_text() {
  std::string text(synopsis);
  text.append(R"(

Solves a right spherical triangle (right angle at C) from two or more of its
circular parts, in degrees, as the window does, and gives the triangle itself.
  angle_ac  90 - A        side_cc  90 - c        angle_bc  90 - B
  side_a    the leg a     side_b   the leg b
A VALUE is a number without blanks (30, -1.5, 2e1) or degrees, minutes and
seconds: 32:34, 32:34:10.5, 32d34m10.5s, 32°34′10.5″ or 32°34'10.5"; a leading
minus applies to the whole. With no PART=VALUE words, one triangle is read
from each line of standard input (blank lines and # comments skipped). With no
arguments at all, on a terminal, the window runs.

Any spherical triangle from three or more of its sides a, b, c and the angles
A, B, C opposite them (a=50 b=60 A=40; never mixed with the circular parts):
SSS, SAS, ASA, AAS, SSA (none, one or two triangles) and AAA, each triangle
as a b c A B C and the excess A + B + C - 180, all in degrees.

The navigator's triangles, each a command word before its parts (on standard
input a line may begin with one, among triangles' lines):
  sight lat=LAT dec=DEC lha=LHA [ho=HO]  the sight reduction: Hc, the azimuth
             angle Z named from the elevated pole (N66.7W), Zn; with the
             observed altitude ho, the intercept in miles, toward or away
  course from=LAT,LON to=LAT,LON         the great circle: distance in degrees
             and nautical miles, initial and final true course, the vertex
  amplitude lat=LAT dec=DEC              the amplitude at rising and setting
             (E23.4S, W23.4S) and their true azimuths
Each shows its work as the circular parts of its right triangles. LAT and DEC
are 52N, N52, 41°29.0'N, 41:29.0S or -41.5 (north positive), LON 120W,
E120.5, 120:30.0W or -120.5 (east positive); LHA in [0, 360), no letter.

  --json     one JSON object per triangle, one per line
  --dms      every angle in degrees, minutes and seconds
  --dm       every angle in degrees and decimal minutes (N/S, E/W, or a sign)
  --work     after each general triangle, its work: the perpendicular from C
             onto side c (height, foot from A) and its two right triangles
  --radius R a course's distance also in R's unit, R the sphere's radius
             (a positive number up to 1e300), and each triangle's area and
             sides' lengths
  --help     this text
  --version  the program's version
  --         the end of the options: every word after it is the line's (a
             command or PART=VALUE), even one that starts with -

Output: the five parts in circle order, each exact to its last digit (the
shortest decimal that reads back as the same double, with more digits where
that decimal would stand halfway at the second decimal: side_a=0.005 shows
0.0050000000000000001); then each triangle that has the given parts (a, b, c,
A, B), the window's marked; with three or more given parts, how far each lies
from what the others imply.
Exit status of the command line (the window's are in spheric(1)): 0; 1 when
no triangle has the given parts (or they disagree, or do not determine one),
no course is defined or the body never rises or sets; 2 for a usage error; 3
when standard input or output fails; a run-time fault's number modulo 256
(255 for 1023, 246 for 1014). Reading lines, the first failing line's status.
Ended by signal n, 128 + n: 130 for SIGINT, 141 for SIGPIPE when the reader
goes away (3 instead when SIGPIPE was ignored at the start).
)");
  return text;
}

std::string version_text() {
  return std::string("spheric ") + SPHERIC_VERSION + "\n";
}

}  // namespace spheric::command_line
