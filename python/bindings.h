// The parts of the Python module `spheric._spheric`, each adding its
// functions to the module at import (module.cpp calls them in turn).
#pragma once

#include <pybind11/pybind11.h>

namespace spheric::python {

namespace py = pybind11;

// solve, right, disagreement, work (triangle_binding.cpp).
void add_triangle_functions(py::module_& m);
// sight, course, amplitude (navigation_binding.cpp).
void add_navigation_functions(py::module_& m);
// parse_angle, parse_position, format_dms, format_dm, format_shortest,
// reason_template, navigation_reason_text (angle_text_binding.cpp).
void add_text_functions(py::module_& m);
// The array functions' cores, which __init__.py calls on broadcast,
// contiguous float64 inputs (array_binding.cpp).
void add_array_functions(py::module_& m);

}  // namespace spheric::python
