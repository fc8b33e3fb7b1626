// What one line's words give, as a value, before any of it is written:
// computed by the session (session.h), written by the writers (line_writer.h).
// A new kind of line is a new command (line_words.h) and a new alternative of
// line_answer, with its status here and a case in each writer.
//
// Status of a line: 0; 1 when there is no answer (no triangle has the given
// parts, they disagree or do not determine one; no course is defined; the
// body never rises or sets); 2 for a usage failure; a run-time fault's
// number modulo 256 (only for a right line, whose five parts come from the
// window's arithmetic).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "command_line/line_words.h"
#include "command_line/window_match.h"
#include "spheric/navigation.h"
#include "spheric/triangle.h"

namespace spheric::command_line {

// The words could not be read: what is wrong, naming the word (already
// quoted, runtime/text/quote.h). Status 2.
struct usage_failure {
  std::string what;
};

// A run-time fault of the window's code. Status: its number modulo 256.
struct fault_failure {
  int number = 0;
  std::string message;          // the message file's text, UTF-8
  std::string_view module;      // its site's included unit ("TRIG"), else its module ("SPHERIC")
  std::optional<int> position;  // nothing for the faults that show none
  int status = 0;
};

// A right triangle's answer: the window's five parts, the true triangles and
// how the two compare. Status 1 when there is no triangle, else 0. A session
// without the window's arithmetic (session.h) has no parts, and so no match.
struct right_triangle_answer {
  std::optional<std::array<double, 5>> parts;  // the window's, circle order, degrees
  std::array<given_part, 5> given{};           // as given, in circle order
  std::size_t given_count = 0;
  triangle_set triangles;
  window_match window;  // the one described, or the mismatch (nothing without parts)
  // With three or more given parts: each given part's distance from what
  // the others imply (in given order), and whether one exceeds the
  // tolerance. Nothing with two.
  std::optional<std::array<std::optional<double>, 5>> disagreement;
  bool inconsistent = false;
  std::optional<double> radius;  // --radius: areas and lengths too

  std::span<const given_part> given_list() const { return {given.data(), given_count}; }
};

// A general triangle's answer, from three to six of a b c A B C: every
// triangle that has them all, the work of each, and with four or more how
// far each lies from what the others imply. Status 1 when there is no
// triangle (the reason says why: no such triangle, the given parts disagree,
// not determined), else 0.
struct general_triangle_answer {
  std::array<given_element, 6> given{};  // in the order given
  std::size_t given_count = 0;
  triangle_set triangles;
  std::array<triangle_work, 2> work{};  // one for each triangle, when has_work
  bool has_work = false;                // computed for a form that shows it (--work, JSON)
  std::optional<double> radius;         // --radius: areas and lengths too
  // With four or more given elements, in given order; nothing with three.
  std::optional<std::array<std::optional<double>, 6>> disagreement;
  bool inconsistent = false;

  std::span<const given_element> given_list() const { return {given.data(), given_count}; }
};

// A triangle on a sphere of radius R: its area (the excess in radians times
// R squared) and its sides' lengths (in radians times R), in R's unit.
struct triangle_measures {
  double area = 0;
  double a_length = 0;
  double b_length = 0;
  double c_length = 0;
};

triangle_measures measures_of(const triangle& t, double radius);

// The word that names a given part or element: "side_a", "a".
std::string_view name_of(const given_part& g);
std::string_view name_of(const given_element& g);

// A navigation line's answer: the library's result as it stands, its error
// included. Status 1 when `error` is set, else 0.
struct sight_answer {
  sight_result result;
};
struct course_answer {
  course_result result;
  std::optional<double> radius;  // --radius: the distance in its unit too

  // With a radius and no error: the distance in R's unit, distance * pi /
  // 180 * R.
  double distance_r() const;
};
struct amplitude_answer {
  amplitude_result result;
};

using line_answer =
    std::variant<usage_failure, fault_failure, right_triangle_answer, general_triangle_answer,
                 sight_answer, course_answer, amplitude_answer>;

struct line_result {
  std::optional<long long> line;     // the input line's number; nothing for the arguments
  command what = command::triangle;  // from the first word, its usage failures included
  line_answer answer;
};

// The exit status a line gives: 0, 1 (no answer), 2 (usage), or a fault's.
int status_of(const line_result& result);

}  // namespace spheric::command_line
