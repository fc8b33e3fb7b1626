// The floors the Python module's benchmark (python_bench.py) measures its
// calls against: a pybind11 function of course()'s four arguments that does
// nothing, and the library's own scalar course() called in a C++ loop, with
// no Python at all, on one pair or on arrays of pairs.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <chrono>

#include "spheric/navigation.h"

namespace py = pybind11;

PYBIND11_MODULE(python_floor, m) {
  m.doc() = "Floors for bench/python_bench.py.";
  m.def(
      "empty", [](double, double, double, double) {}, py::arg("from_lat"), py::arg("from_lon"),
      py::arg("to_lat"), py::arg("to_lon"),
      "A pybind11 function of four floats that does nothing.");
  m.def(
      "library_course",
      [](long n, double from_lat, double from_lon, double to_lat, double to_lon) {
        double sum = 0;
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < n; ++i)
          sum += spheric::course(from_lat, from_lon, to_lat, to_lon).distance;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return py::make_tuple(took.count(), sum);
      },
      "Seconds for n calls of the library's course() (and the sum of the distances, so that "
      "the calls are made).");
  using array = py::array_t<double, py::array::c_style | py::array::forcecast>;
  m.def(
      "library_courses",
      [](array from_lat, array from_lon, array to_lat, array to_lon) {
        const py::ssize_t n = from_lat.size();
        if (from_lon.size() != n || to_lat.size() != n || to_lon.size() != n) {
          throw py::value_error("the arrays differ in size");
        }
        const double *a = from_lat.data(), *b = from_lon.data(), *c = to_lat.data(),
                     *d = to_lon.data();
        double sum = 0;
        const auto start = std::chrono::steady_clock::now();
        for (py::ssize_t i = 0; i < n; ++i) sum += spheric::course(a[i], b[i], c[i], d[i]).distance;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return py::make_tuple(took.count(), sum);
      },
      "Seconds for the library's scalar course() over arrays of pairs, one call each.");
}
