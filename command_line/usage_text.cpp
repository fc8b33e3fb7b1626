#include "command_line/usage_text.h"

namespace spheric::command_line {

std::string_view synopsis_of(command c) {
  switch (c) {
    case command::sight:
      return "usage: spheric [--json | --dm] sight lat=LAT dec=DEC lha=LHA [ho=HO]";
    case command::course:
      return "usage: spheric [--json | --dm] [--radius R] course from=LAT,LON to=LAT,LON";
    case command::amplitude:
      return "usage: spheric [--json | --dm] amplitude lat=LAT dec=DEC";
    case command::triangle:
      break;
  }
  return synopsis;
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
