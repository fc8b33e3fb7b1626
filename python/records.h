// The Python module's scalar results: small immutable records with named
// fields, made from the library's values and nothing else.
//
// Each record type is a struct sequence (the C API's named tuple, the kind
// of os.stat_result): its fields are attributes and, in order, the items of
// a tuple; it has a readable repr ("spheric.Triangle(a=50.0, ...)"), it
// compares and hashes as that tuple, and it pickles by its name in the
// package (spheric.Triangle), which __init__.py exports. Making one costs an
// allocation and its fields, far less than a class with a __dict__.
//
//   Triangle       a b c A B C excess
//   CircularParts  angle_ac side_cc angle_bc side_a side_b
//   RightTriangle  triangle parts
//   Work           height foot right (a tuple of 0, 1 or 2 CircularParts)
//   Vertex         lat lon distance distance_nm on_route (lon None at a pole)
//   Course         distance distance_nm initial final vertex note triangle work
//   Sight          Hc Z Z_from Z_toward Zn intercept toward note triangle work
//   Amplitude      amplitude rising setting toward triangle parts
//   Position       lat lon
//
// Every field an answer lacks (no vertex, no azimuth, no work) is None; the
// navigation records' field names are the command line's JSON keys.
#pragma once

#include <pybind11/pybind11.h>

#include <array>

#include "spheric/angle_text.h"
#include "spheric/navigation.h"
#include "spheric/triangle.h"

namespace spheric::python {

namespace py = pybind11;

// Makes the record types and adds them to `m`; once, at import.
void add_record_types(py::module_& m);

// True when `object` is a Triangle record.
bool is_triangle_record(py::handle object);

py::object triangle_record(const triangle& t);
py::object parts_record(const std::array<double, 5>& parts);
py::object right_triangle_record(const triangle& t);
py::object work_record(const triangle_work& work);
py::object course_record(const course_result& r);
py::object sight_record(const sight_result& r);
py::object amplitude_record(const amplitude_result& r);
py::object position_record(const position_value& p);

}  // namespace spheric::python
