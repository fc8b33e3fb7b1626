// How the Python module says no: the exceptions of a call that has no
// answer, and the names of the library's reason codes.
//
//   spheric.NoTriangle(ValueError)  the triangle functions: no triangle has
//                                   the given parts (triangle.h's reason_code)
//   spheric.NoAnswer(ValueError)    the navigation: no course, sight or
//                                   amplitude (navigation.h's navigation_reason)
//
// Each carries `code` (the reason's integer, as the array functions' status
// holds it), `name` (the enumerator's name, "ssa_sine_A_b") and, as its
// message, the reason in the command line's words. A call wrong as a whole
// (an unknown keyword, too few parts, a value that is not a number) raises
// TypeError or ValueError instead, in the command line's words where it has
// them.
#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

#include "spheric/navigation.h"
#include "spheric/triangle.h"

namespace spheric::python {

namespace py = pybind11;

// Makes the exception types and adds them to `m`, with the tuples of the
// reasons' names (_reason_names, _navigation_reason_names) that __init__.py
// makes its enumerations of.
void add_errors(py::module_& m);

// The enumerator's name of `code`: "a_outside"; empty beyond the last.
std::string_view reason_name(reason_code code);
std::string_view navigation_reason_name(navigation_reason reason);

// The text of `reason` as the command line writes it after "no triangle: ":
// reason_template with each number as the shortest decimal that reads back.
std::string reason_words(const no_triangle& reason);

// Raise NoTriangle or NoAnswer for the reason.
[[noreturn]] void raise_no_triangle(const no_triangle& reason);
[[noreturn]] void raise_no_answer(navigation_reason reason);

// Raise TypeError or ValueError with `text`.
[[noreturn]] void raise_type_error(const std::string& text);
[[noreturn]] void raise_value_error(const std::string& text);

}  // namespace spheric::python
