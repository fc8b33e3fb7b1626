// Angles as text: read from what people type (plain decimals, degrees,
// minutes and seconds, degrees and decimal minutes, positions with N, S, E
// and W) and written back as the shortest decimal that reads back exactly,
// as degrees, minutes and seconds, or as degrees and decimal minutes.
//
// Everything here is plain code on strings: no locale is consulted (the
// point is always '.', a digit always 0-9), nothing is allocated but the
// output string's growth, and every function is safe to call from many
// threads at once. Reading takes time in proportion to the text's length.
// The texts of refusals are static: they live as long as the program.
//
// Reading an angle (parse_degrees):
//
//   value    = number                      a plain decimal (parse_number)
//            | [ "-" ] dms
//   number   = [ "-" ] mantissa [ exponent ]
//   mantissa = digits [ "." [ digits ] ] | "." digits   (at least one digit)
//   exponent = ( "E" | "e" ) [ "+" | "-" ] [ digits ]   (no digits mean e0)
//   dms      = int ":" last                degrees and minutes: 32:34.5
//            | int ":" int ":" last        degrees, minutes, seconds: 32:34:10.5
//            | last DEG                    degrees alone: 32.5d, 32.5°
//            | int DEG last MIN            32d34.5m, 32°34.5′
//            | int DEG int MIN last SEC    32d34m10.5s, 32°34′10.5″, 32°34'10.5"
//   int      = digit { digit }
//   last     = int [ "." int ]             only the last field has decimals
//   DEG      = "d" | "°"
//   MIN      = "m" | "'" | "′" (U+2032)
//   SEC      = "s" | '"' | "″" (U+2033)
//
// The marks are UTF-8 and may be mixed (32°34'10.5″). A leading minus applies
// to the whole value: -0:30 is -0.5. Refused: a sign anywhere else or a plus
// sign before the value, an empty field (":30", "32::10", "32d m"), minutes or
// seconds of 60 or more (each field must stay below 60, decimals included),
// a point in any but the last field, an exponent in a dms, blanks, anything
// after the last field. A plain number is the nearest double: too large is
// an infinity, too small zero or a subnormal (the caller decides what
// becomes of them); a dms whose degrees a double cannot hold is refused.
//
// Reading a coordinate (parse_coordinate, parse_position):
//
//   coordinate = [ LETTER ] body | body LETTER     the letter once, upper case
//              | value                             a signed value, as above
//   body       = a value with no sign, no exponent, no blank:
//                52, 41.5, 41°29.0′, 41°29.0', 41:29.0, 41d29.0m, 41°29′10″
//   LETTER     = "N" | "S"  for a latitude or a declination (S is negative)
//              | "E" | "W"  for a longitude (W is negative)
//   position   = coordinate "," coordinate         latitude, then longitude
//
// A lettered value takes no exponent, so 30E is thirty degrees east; a
// signed value keeps the number syntax (north and east positive, 1e1 is
// ten). A letter with a sign is refused, as are a letter of the other
// coordinate (30E for a latitude), a lower-case letter, two letters, a
// latitude beyond 90 degrees and a longitude beyond 180 either way. The
// refusal says what is wrong, in words that follow the word a front end
// names ("lat=30E: ...").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "spheric/export.h"

namespace spheric {

// --- Reading ---

// The value of a plain decimal `text` (the number rule above, the whole
// text, no blanks): the nearest double, ties to even. A magnitude too large
// for a double gives an infinity of its sign, one too small zero of its sign
// or a subnormal. "1e" is 1 (an exponent without digits is e0). Nothing
// for any other text ("", "+1", "1 ", ".", "inf", "0x1p3").
SPHERIC_API std::optional<double> parse_number(std::string_view text);

// The value of `text` in degrees, or nothing when it is refused. A plain
// number gives exactly what parse_number gives; degrees, minutes and seconds
// give d + (m + s / 60) / 60, negated for a leading minus, within a unit or
// two in the last place.
SPHERIC_API std::optional<double> parse_degrees(std::string_view text);

enum class coordinate_kind { latitude, longitude };

// A coordinate read: its degrees (north and east positive) when `error` is
// empty; otherwise `error` says why the text is refused.
struct coordinate_value {
  double degrees = 0;
  std::string_view error;
};

// A latitude or a declination (N, S; within [-90, 90]) or a longitude (E, W;
// within [-180, 180]) from `text`. S0 and W0 are 0, never -0.
SPHERIC_API coordinate_value parse_coordinate(std::string_view text, coordinate_kind kind);

// "LAT,LON", no blank at the comma: both coordinates when `error` is empty;
// otherwise `error` says what is wrong, the form or the latitude's or the
// longitude's refusal, and both are 0.
struct position_value {
  double latitude = 0;
  double longitude = 0;
  std::string_view error;
};
SPHERIC_API position_value parse_position(std::string_view text);

// --- Writing ---

// The shortest text that reads back as the same double, as std::to_chars
// writes it: "30", "52.23875609296497", "1e-05", "inf", "nan"; zero,
// negative zero too, is "0".
SPHERIC_API void append_shortest(std::string& out, double value);

// Degrees, minutes and seconds: "-32°34′10.500000″", seconds to six
// decimals, rounded to the nearest millionth with the carry into minutes and
// degrees (never 60 seconds), a leading minus for a negative value that does
// not round to zero. Magnitudes of 1e9 and more, infinities and NaN are
// written as degrees alone, by append_shortest, with "°".
SPHERIC_API void append_dms(std::string& out, double degrees);

// Degrees and decimal minutes to a tenth of a minute: the tenths are rounded
// once on the whole value, so that a rounding up carries into the degrees
// (59.99′ is the next degree's 00.0′, never 60.0′). Minutes have two digits.
// A value that rounds to zero takes N (E), never S (W), and an angle that
// rounds to zero takes no minus. A magnitude of 1e9 degrees or more, an
// infinity or a NaN is written by append_shortest with "°".
//   append_dm_latitude:  41°29.0′N, 14°32.2′S, 0°00.0′N
//   append_dm_longitude: 120°00.0′W, 0°00.0′E, 180°00.0′E
//   append_dm_angle:     -3°07.5′, 66°42.0′, 0°00.0′
SPHERIC_API void append_dm_latitude(std::string& out, double degrees);
SPHERIC_API void append_dm_longitude(std::string& out, double degrees);
SPHERIC_API void append_dm_angle(std::string& out, double degrees);

// The same writers, returning the text.
inline std::string shortest_text(double value) {
  std::string s;
  append_shortest(s, value);
  return s;
}
inline std::string dms_text(double degrees) {
  std::string s;
  append_dms(s, degrees);
  return s;
}

}  // namespace spheric
