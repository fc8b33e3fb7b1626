// The scalar navigation functions: sight, course, amplitude.
//
// These are the calls made by the million in a loop, so they enter through
// the C API's vectorcall convention (METH_FASTCALL) rather than pybind11's
// dispatcher, which costs about as much again as the rest of the binding:
// the arguments are read straight from the call's array, and the result is
// one record (two with the vertex). The triangle and its work, a dozen
// records more, are made only when asked for with work=True.
#include <cmath>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "python/bindings.h"
#include "python/errors.h"
#include "python/given.h"
#include "python/records.h"
#include "spheric/navigation.h"

namespace spheric::python {
namespace {

// A function's parameters: the numbers, positional or keyword (the last
// `optional` of them may be None or left out), then keyword-only `work`.
struct signature {
  const char* function;
  std::span<const char* const> names;
  std::size_t optional = 0;
};

struct arguments {
  double value[4] = {};
  bool given[4] = {};
  bool work = false;
};

[[noreturn]] void refuse(const signature& s, const std::string& why) {
  raise_type_error(std::string(s.function) + "() " + why);
}

arguments read_arguments(const signature& s, PyObject* const* args, Py_ssize_t nargs,
                         PyObject* kwnames) {
  const std::size_t count = s.names.size();
  PyObject* slot[5] = {};  // the numbers, then work
  if (static_cast<std::size_t>(nargs) > count) {
    refuse(s, "takes at most " + std::to_string(count) + " positional arguments (" +
                  std::to_string(nargs) + " given)");
  }
  for (Py_ssize_t i = 0; i < nargs; ++i) slot[i] = args[i];
  const Py_ssize_t keywords = kwnames ? PyTuple_GET_SIZE(kwnames) : 0;
  for (Py_ssize_t k = 0; k < keywords; ++k) {
    PyObject* key = PyTuple_GET_ITEM(kwnames, k);
    Py_ssize_t length = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(key, &length);
    if (!utf8) throw py::error_already_set();
    const std::string_view name(utf8, static_cast<std::size_t>(length));
    std::size_t at = 0;
    while (at < count && name != s.names[at]) ++at;
    if (at == count && name != "work") {
      refuse(s, "got an unexpected keyword argument '" + std::string(name) + "'");
    }
    if (slot[at]) refuse(s, "got multiple values for argument '" + std::string(name) + "'");
    slot[at] = args[nargs + k];
  }
  arguments a;
  for (std::size_t i = 0; i < count; ++i) {
    const bool optional = i >= count - s.optional;
    if (!slot[i] && !optional) {
      refuse(s, "missing required argument '" + std::string(s.names[i]) + "' (pos " +
                    std::to_string(i + 1) + ")");
    }
    if (!slot[i] || (optional && slot[i] == Py_None)) continue;
    a.value[i] = degrees_of(s.names[i], slot[i]);
    a.given[i] = true;
  }
  if (slot[count]) {
    const int truth = PyObject_IsTrue(slot[count]);
    if (truth < 0) throw py::error_already_set();
    a.work = truth != 0;
  }
  return a;
}

// Runs `body`, turning a raised Python error (or a C++ one) into the C
// API's NULL return.
template <class Body>
PyObject* entry(Body body) {
  try {
    return body().release().ptr();
  } catch (py::error_already_set& e) {
    e.restore();
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& e) {
    PyErr_SetString(PyExc_RuntimeError, e.what());
  }
  return nullptr;
}

constexpr const char* sight_names[] = {"lat", "dec", "lha", "ho"};
constexpr signature sight_signature{"sight", sight_names, 1};
constexpr const char* course_names[] = {"from_lat", "from_lon", "to_lat", "to_lon"};
constexpr signature course_signature{"course", course_names};
constexpr const char* amplitude_names[] = {"lat", "dec"};
constexpr signature amplitude_signature{"amplitude", amplitude_names};

// Each is called with the module as its first argument, as a module's own
// functions are.
PyObject* sight_entry(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return entry([&] {
    const arguments a = read_arguments(sight_signature, args, nargs, kwnames);
    sight_result r = sight(a.value[0], a.value[1], a.value[2],
                           a.given[3] ? std::optional<double>(a.value[3]) : std::nullopt);
    if (r.reason != navigation_reason::none) raise_no_answer(r.reason);
    if (!a.work) r.triangle.reset();
    return sight_record(r);
  });
}

PyObject* course_entry(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return entry([&] {
    const arguments a = read_arguments(course_signature, args, nargs, kwnames);
    course_result r = course(a.value[0], a.value[1], a.value[2], a.value[3]);
    if (r.reason != navigation_reason::none) raise_no_answer(r.reason);
    if (!a.work) r.triangle.reset();
    return course_record(r);
  });
}

PyObject* amplitude_entry(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  return entry([&] {
    const arguments a = read_arguments(amplitude_signature, args, nargs, kwnames);
    amplitude_result r = amplitude(a.value[0], a.value[1]);
    if (r.reason != navigation_reason::none) raise_no_answer(r.reason);
    if (!a.work) {
      r.triangle.reset();
      r.work.reset();
    }
    return amplitude_record(r);
  });
}

template <class F>
PyCFunction as_c_function(F* f) {
  // The C API stores every kind of function under one pointer type; the
  // flags say which it is. The cast goes by void (*)(), which every
  // compiler takes as the generic function pointer.
  return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(f));
}

// The text signature line ("--") is what inspect.signature reads.
PyMethodDef methods[] = {
    {"sight", as_c_function(&sight_entry), METH_FASTCALL | METH_KEYWORDS,
     "sight($module, /, lat, dec, lha, ho=None, *, work=False)\n--\n\n"
     "The sight reduction at latitude `lat` of a body of declination `dec` at local hour\n"
     "angle `lha`, with its observed altitude `ho` when there is one; degrees, north\n"
     "positive, lha westward in [0, 360).\n"
     "\n"
     "Returns a Sight: Hc, the azimuth angle Z from the elevated pole (Z_from, Z_toward),\n"
     "the true azimuth Zn, with ho the intercept in nautical miles (positive toward);\n"
     "with work=True the navigational triangle and its work too (else None). Raises\n"
     "NoAnswer (a ValueError) for a value out of range: lat, dec, ho outside [-90, 90],\n"
     "lha outside [0, 360), NaN. The arrays of many sights: sights()."},
    {"course", as_c_function(&course_entry), METH_FASTCALL | METH_KEYWORDS,
     "course($module, /, from_lat, from_lon, to_lat, to_lon, *, work=False)\n--\n\n"
     "The great-circle course from (from_lat, from_lon) to (to_lat, to_lon), degrees, north\n"
     "and east positive.\n"
     "\n"
     "Returns a Course: the distance in degrees and nautical miles, the initial and final\n"
     "true course, and the Vertex (the point of the route's circle nearest the pole the\n"
     "initial course heads toward); with work=True the triangle of that pole and the two\n"
     "points and its work too (else None). Raises NoAnswer (a ValueError) for a latitude\n"
     "outside [-90, 90], a longitude outside [-180, 180], NaN, the same point or\n"
     "antipodal points. The arrays of many courses: courses()."},
    {"amplitude", as_c_function(&amplitude_entry), METH_FASTCALL | METH_KEYWORDS,
     "amplitude($module, /, lat, dec, *, work=False)\n--\n\n"
     "The amplitude of a body of declination `dec` rising and setting at latitude `lat`,\n"
     "degrees, north positive.\n"
     "\n"
     "Returns an Amplitude: the amplitude (positive toward north), the true azimuths at\n"
     "rising and setting and the letter it is toward; with work=True the right triangle of\n"
     "the body, the east (west) point and the foot of its hour circle, and its circular\n"
     "parts (else None). Raises NoAnswer (a ValueError) for a value outside [-90, 90], NaN,\n"
     "or a body that never rises, never sets or runs along the horizon. The arrays:\n"
     "amplitudes()."},
};

}  // namespace

void add_navigation_functions(py::module_& m) {
  for (PyMethodDef& def : methods) {
    PyObject* f = PyCFunction_NewEx(&def, m.ptr(), m.attr("__name__").ptr());
    if (!f) throw py::error_already_set();
    m.add_object(def.ml_name, py::reinterpret_steal<py::object>(f));
  }
}

}  // namespace spheric::python
