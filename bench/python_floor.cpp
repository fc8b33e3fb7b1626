// The floors the Python module's benchmark (python_bench.py) measures its
// calls against: a pybind11 function of course()'s four arguments that does
// nothing, and the library's own course() called in a C++ loop, with no
// Python at all.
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
}
