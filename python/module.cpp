// The compiled part of the Python package `spheric`: the library's
// functions over Python's numbers, strings and numpy arrays, computing
// nothing of its own (spheric/__init__.py exports it, with the array
// functions' broadcasting and result classes).
#include <pybind11/pybind11.h>

#include "python/bindings.h"
#include "python/errors.h"
#include "python/records.h"

#ifndef SPHERIC_VERSION
#error "SPHERIC_VERSION (the project's version) must be defined by the build"
#endif

PYBIND11_MODULE(_spheric, m) {
  namespace python = spheric::python;
  m.doc() = "The compiled core of spheric; import spheric, not this.";
  m.attr("__version__") = SPHERIC_VERSION;
  // Each docstring opens with its own signature, in the stubs' terms.
  pybind11::options options;
  options.disable_function_signatures();
  python::add_record_types(m);
  python::add_errors(m);
  python::add_triangle_functions(m);
  python::add_navigation_functions(m);
  python::add_text_functions(m);
  python::add_array_functions(m);
}
