// Angles as text: parse_angle, parse_position and the writers; and the
// texts of the reason codes, for the array functions' status.
#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "python/bindings.h"
#include "python/errors.h"
#include "python/records.h"
#include "spheric/angle_text.h"

namespace spheric::python {
namespace {

// The text goes in byte for byte, with nothing escaped; empty text gives a bare pair of quotes.
std::string quoted(std::string_view text) {
  std::string q = "\"";
  q.append(text).push_back('"');
  return q;
}

// As the command line refuses a word: the text quoted, then why.
[[noreturn]] void refuse(std::string_view text, std::string_view why) {
  // A reason that opens with "is " carries on the sentence, as in "abc" is not a finite number;
  // any other follows a colon. A new reason's first words therefore settle its punctuation.
  raise_value_error(quoted(text) + (why.starts_with("is ") ? " " : ": ") + std::string(why));
}

// Upper case only, so the closing s of 41d29m10s is seconds and does not turn the text into a
// southern latitude.
bool is_letter(char c) {
  return c == 'N' || c == 'S' || c == 'E' || c == 'W';
}

// Two readers share the work: parse_coordinate when the text is known to be a latitude or
// longitude, parse_degrees for a plain angle. A given kind comes first and the letters are then
// not looked at here, so a letter that contradicts it is left to parse_coordinate.
double parse_angle(std::string_view text, std::optional<std::string_view> kind) {
  std::optional<coordinate_kind> as;
  if (kind) {
    if (*kind == "latitude") {
      as = coordinate_kind::latitude;
    } else if (*kind == "longitude") {
      as = coordinate_kind::longitude;
    } else {
      // Leaves by throwing, before the text is read at all, so past this chain a given kind has
      // always set `as`.
      raise_value_error("kind=" + quoted(*kind) + ": kind is None, \"latitude\" or \"longitude\"");
    }
  } else if (!text.empty() && (is_letter(text.front()) || is_letter(text.back()))) {
    // The letter names the coordinate: N and S a latitude, E and W a
    // longitude (so 30E is thirty degrees east, not 30e0).
    const char letter = is_letter(text.front()) ? text.front() : text.back();
    as = letter == 'N' || letter == 'S' ? coordinate_kind::latitude : coordinate_kind::longitude;
  }
  // For 120W the front is a digit and the back is W, so `as` is longitude; the whole text goes on,
  // letter included. An empty error is what marks a value as read.
  if (as) {
    const coordinate_value v = parse_coordinate(text, *as);
    if (!v.error.empty()) refuse(text, v.error);
    return v.degrees;
  }
  // Empty text without a kind also arrives here, since the test above checks for it before
  // touching front() and back().
  const std::optional<double> v = parse_degrees(text);
  if (!v) {
    refuse(text,
           "is not an angle (41.5, 41:29.0, 41:29:10, 41°29.0′, 41d29m10s, or with a letter "
           "41°29.0′N, 120W)");
  }
  // Text can read as a number and still be an infinity or NaN; it gets its own message, apart from
  // text that does not read.
  if (!std::isfinite(*v)) refuse(text, "is not a finite number");
  return *v;
}

// Refuses in the same words as parse_angle, and builds the Python record only once the error is
// known to be empty.
py::object parse_position_of(std::string_view text) {
  const position_value p = parse_position(text);
  if (!p.error.empty()) refuse(text, p.error);
  return position_record(p);
}

// The plain case is called "angle" here, where parse_angle takes None for it. The three writers
// append to the empty string, so the result is just their text.
std::string format_dm(double degrees, std::string_view kind) {
  std::string out;
  if (kind == "angle") {
    append_dm_angle(out, degrees);
  } else if (kind == "latitude") {
    append_dm_latitude(out, degrees);
  } else if (kind == "longitude") {
    append_dm_longitude(out, degrees);
  } else {
    raise_value_error("kind=" + quoted(kind) +
                      ": kind is \"angle\", \"latitude\" or \"longitude\"");
  }
  return out;
}

// The name table decides which codes exist: reason_name gives an empty view past its last entry.
// Code 0 passes, as its name is "none". The sign is tested first, so a negative number is refused
// without being cast.
std::string reason_template_of(int code) {
  if (code < 0 || reason_name(static_cast<reason_code>(code)).empty()) {
    raise_value_error("no reason code " + std::to_string(code));
  }
  return std::string(reason_template(static_cast<reason_code>(code)));
}

// Checked against the navigation table, which is numbered separately: 8 is antipodal here but
// side_cc_outside among the triangle reasons.
std::string navigation_reason_text_of(int code) {
  if (code < 0 || navigation_reason_name(static_cast<navigation_reason>(code)).empty()) {
    raise_value_error("no navigation reason code " + std::to_string(code));
  }
  return std::string(navigation_reason_text(static_cast<navigation_reason>(code)));
}

}  // namespace

void add_text_functions(py::module_& m) {
  // The conversions of pybind11/stl.h turn Python's None into an empty optional, which is how
  // parse_angle sees that no kind was given.
  m.def("parse_angle", &parse_angle, py::arg("text"), py::arg("kind") = py::none(),
        "parse_angle(text, kind=None) -> float\n\nThe degrees of an angle written as text.\n"
        "\n"
        "Reads a plain decimal (41.5, -1e-3), degrees and minutes or degrees, minutes and\n"
        "seconds (41:29.0, 41:29:10.5, 41°29.0′, 41°29′10.5″, 41d29m10.5s, with ' and \" for\n"
        "the marks too, a leading minus for the whole value), or a coordinate with one upper-\n"
        "case letter before or after it: N and E positive, S and W negative (41°29.0′N,\n"
        "S14:32.2, 120W). With kind=None a letter decides what the text is (N, S a latitude\n"
        "within 90 degrees; E, W a longitude within 180; so 30E is thirty degrees east) and\n"
        "text without one is any angle; kind=\"latitude\" or \"longitude\" reads it as that\n"
        "coordinate, a letter optional. Raises ValueError, saying what is wrong, for text it\n"
        "cannot read and for a value that is not finite.");
  m.def("parse_position", &parse_position_of, py::arg("text"),
        "parse_position(text) -> Position\n\nThe position of text LAT,LON (41°29.0′N,120°30.0′W, "
        "41.5,-120.5): a Position(lat, lon)\n"
        "in degrees, north and east positive. Raises ValueError, saying what is wrong.");
  // Bound straight to the library's writer, as format_dms is: there is no keyword to check, so no
  // wrapper is needed.
  m.def("format_shortest", &shortest_text, py::arg("x"),
        "format_shortest(x) -> str\n\nThe shortest decimal that reads back as the same float, as "
        "the command line writes\n"
        "numbers: '30', '52.23875609296497', '1e-05', 'inf', 'nan'; zero is '0'.");
  m.def("format_dms", &dms_text, py::arg("x"),
        "format_dms(x) -> str\n\nDegrees, minutes and seconds: '-32°34′10.500000″', seconds to six "
        "decimals, rounded\n"
        "with the carry into minutes and degrees. A magnitude of 1e9 and more, an infinity or\n"
        "NaN is written as format_shortest() with '°'.");
  // The default has to stay one of the three words format_dm compares with, or a call without a
  // kind would raise.
  m.def("format_dm", &format_dm, py::arg("x"), py::arg("kind") = "angle",
        "format_dm(x, kind='angle') -> str\n\nDegrees and decimal minutes to a tenth of a minute, "
        "as navigators write them:\n"
        "kind='angle' -3°07.5′, kind='latitude' 41°29.0′N, 14°32.2′S, kind='longitude'\n"
        "120°00.0′W. The tenths are rounded once (59.99′ is the next degree's 00.0′); a value\n"
        "that rounds to zero takes N (E) and no minus.");
  m.def("reason_template", &reason_template_of, py::arg("code"),
        "reason_template(code) -> str\n\nThe text of a triangle's reason code (a status of the "
        "triangle arrays, NoTriangle.code)\n"
        "with {0}..{3} where its numbers go: 'side {0} ...'. '' for 0, no reason.");
  m.def("navigation_reason_text", &navigation_reason_text_of, py::arg("code"),
        "navigation_reason_text(code) -> str\n\nThe text of a navigation reason code (a status of "
        "courses(), sights(), amplitudes(),\n"
        "NoAnswer.code): 'the two points are antipodal'. '' for 0, no reason.");
}

}  // namespace spheric::python
