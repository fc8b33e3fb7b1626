// Coordinates with their letters and degrees and decimal minutes, of angle_text.h.

#include <cmath>
#include <cstdio>
#include <optional>

#include "spheric/angle_text.h"

namespace spheric {
namespace {

// What each coordinate is called, its letters and its bound, and the texts
// of its refusals.
struct coordinate_terms {
  // A letter from the other pair is recognised only so that it can be refused with wrong_letter
  // instead of the general not_a_value.
  char positive;
  char negative;
  char other_positive;
  char other_negative;
  // Largest magnitude in degrees, itself allowed.
  double bound;
  // The texts are string literals, so a view of one stays valid after the parse returns.
  std::string_view not_a_value;
  std::string_view wrong_letter;
  std::string_view two_letters;
  std::string_view letter_and_sign;
  std::string_view exponent;
  std::string_view beyond;
};

constexpr coordinate_terms latitude_terms{
    'N',
    'S',
    'E',
    'W',
    90,
    "is not a latitude (41\u00B029.0\u2032N, N41.5, 41:29.0S, -41.5)",
    "a latitude takes N or S, not E or W",
    "a latitude takes one letter, N or S",
    "a latitude takes a letter or a sign, not both (30S or -30)",
    "a latitude with a letter takes no exponent",
    "a latitude lies within 90\u00B0 of the equator",
};

constexpr coordinate_terms longitude_terms{
    'E',
    'W',
    'N',
    'S',
    180,
    "is not a longitude (120\u00B030.0\u2032W, E120.5, 120:30.0W, -120.5)",
    "a longitude takes E or W, not N or S",
    "a longitude takes one letter, E or W",
    "a longitude takes a letter or a sign, not both (30W or -30)",
    "a longitude with a letter takes no exponent",
    "a longitude lies within 180\u00B0 of the prime meridian",
};

const coordinate_terms& terms_of(coordinate_kind kind) {
  return kind == coordinate_kind::latitude ? latitude_terms : longitude_terms;
}

// Capitals only. E is also an exponent mark, so callers must settle which is meant.
bool is_letter(char ch) {
  return ch == 'N' || ch == 'S' || ch == 'E' || ch == 'W';
}

// With letters the sign becomes the letter; with both views empty it becomes a leading minus.
void append_dm(std::string& out, double degrees, std::string_view positive,
               std::string_view negative) {
  const double magnitude = std::fabs(degrees);
  // Negated so that NaN takes this branch too, along with infinities and values whose tenths might
  // not fit a long long. They keep their sign and get no letter.
  if (!(magnitude < 1e9)) {
    append_shortest(out, degrees);
    out.append("\u00B0");
    return;
  }
  // Whole tenths of a minute, rounded once, so that a rounding up carries
  // into the minutes and the degrees.
  const long long tenths = std::llround(magnitude * 600);
  // A negative value that rounds to zero counts as positive: -0.00005 gives 0 tenths, hence N or E
  // and no minus.
  const bool below = degrees < 0 && tenths != 0;
  char text[64];
  // For 29.9999, the 17999.94 tenths round to 18000, which splits into 30 degrees and 00.0
  // minutes, never 29 degrees and 60.0.
  std::snprintf(text, sizeof text, "%s%lld\u00B0%02lld.%lld\u2032",
                negative.empty() && below ? "-" : "", tenths / 600, tenths % 600 / 10, tenths % 10);
  out.append(text);
  if (!negative.empty()) out.append(below ? negative : positive);
}

}  // namespace

coordinate_value parse_coordinate(std::string_view text, coordinate_kind kind) {
  const coordinate_terms& terms = terms_of(kind);
  auto refused = [](std::string_view why) { return coordinate_value{0, why}; };

  std::string_view body = text;
  char letter = 0;
  // Only one letter is taken, the front one first, so N41N leaves 41N for the loop below to
  // refuse. A final E is taken as east here, before the number is read.
  if (!body.empty() && is_letter(body.front())) {
    letter = body.front();
    body.remove_prefix(1);
  } else if (!body.empty() && is_letter(body.back())) {
    letter = body.back();
    body.remove_suffix(1);
  }
  if (letter != 0) {
    if (letter == terms.other_positive || letter == terms.other_negative)
      return refused(terms.wrong_letter);
    // Must precede the loop below, which would report a capital E as a second letter.
    if (body.find_first_of("eE") != std::string_view::npos) return refused(terms.exponent);
    for (const char ch : body) {
      if (is_letter(ch)) return refused(terms.two_letters);
    }
    if (body.find_first_of("-+") != std::string_view::npos) return refused(terms.letter_and_sign);
    // Blanks belong to the number syntax's plain values only: the letter
    // stands against its value.
    if (body.find(' ') != std::string_view::npos) return refused(terms.not_a_value);
  }

  const std::optional<double> value = parse_degrees(body);
  if (!value) return refused(terms.not_a_value);
  // Negated so that NaN is refused as well; 90 passes as a latitude, 90.1 does not.
  if (!(std::fabs(*value) <= terms.bound)) return refused(terms.beyond);
  if (letter == 0) return {*value, {}};
  // S0 is the equator itself, not a negative zero.
  if (*value == 0) return {0.0, {}};
  // No sign is left in the body by now, so the letter alone decides it: 30S gives -30.
  return {letter == terms.negative ? -*value : *value, {}};
}

// Needs exactly one comma, latitude first. The first coordinate refused supplies the error, and
// the degrees mean something only when the error is empty.
position_value parse_position(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
    return {0, 0,
            "a position is LAT,LON (41\u00B029.0\u2032N,120\u00B030.0\u2032W or 41.5,-120.5)"};
  }
  const coordinate_value latitude =
      parse_coordinate(text.substr(0, comma), coordinate_kind::latitude);
  if (!latitude.error.empty()) return {0, 0, latitude.error};
  // A blank after the comma stays in this half, so 41N, 120W is refused for the blank before 120.
  const coordinate_value longitude =
      parse_coordinate(text.substr(comma + 1), coordinate_kind::longitude);
  if (!longitude.error.empty()) return {0, 0, longitude.error};
  return {latitude.degrees, longitude.degrees, {}};
}

// The bound is not checked here: 100 is written as 100 degrees N.
void append_dm_latitude(std::string& out, double degrees) {
  append_dm(out, degrees, "N", "S");
}

void append_dm_longitude(std::string& out, double degrees) {
  append_dm(out, degrees, "E", "W");
}

// The minus is written apart from the degrees, so -0.5 keeps it: minus 0 degrees 30.0 minutes.
void append_dm_angle(std::string& out, double degrees) {
  append_dm(out, degrees, {}, {});
}

}  // namespace spheric
