// A call's keyword arguments read as given parts: the sides and angles
// a b c A B C, or the circular parts angle_ac side_cc angle_bc side_a
// side_b, each a number of degrees, None standing for a part not given.
//
// What is wrong with a call is said in the command line's words, naming the
// word at fault as `name=value` with the value's repr:
//   TypeError  unknown part "q" in "q=3" (solve takes a b c A B C)
//              circular part "side_a=30" mixed with sides and angles a b c A B C
//              only two of a b c A B C given: three or more sides and angles are needed
//              only one part given: two or more of angle_ac side_cc ... are needed
//              a='41:30' is not a number of degrees (spheric.parse_angle reads text)
//              solve() takes keyword arguments only: solve(a=50, b=60, A=40)
// A value that is a number but not a finite one is given as it is: the
// library refuses it, with its own reason (not_finite).
#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <optional>
#include <string_view>

#include "spheric/triangle.h"

namespace spheric::python {

namespace py = pybind11;

// What a function takes: the one kind, or either (but not both at once).
enum class accepted { elements, parts, either };

struct given_values {
  std::array<given_element, 6> elements{};  // in the order given
  int element_count = 0;
  std::array<std::optional<double>, 5> parts{};  // by index_of
  int part_count = 0;
  // The keyword names in the order given (of either kind).
  std::array<std::string_view, 6> order{};
  int order_count = 0;

  // The circular parts given, in circle order, as solve_right takes them.
  int parts_in_circle_order(std::array<given_part, 5>& out) const;
};

// Reads `kwargs` for the function `function` ("solve"); positional `args`
// are refused. Checks that enough parts are given: three elements or two
// circular parts.
given_values read_given(std::string_view function, accepted kind, const py::args& args,
                        const py::kwargs& kwargs);

// The degrees of `value`, the argument `name` of `function`: any real
// number (float, int, numpy scalar, anything with __float__); a string or
// anything else is a TypeError naming the word.
double degrees_of(std::string_view name, py::handle value);

}  // namespace spheric::python
