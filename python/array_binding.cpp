// The cores of the array functions: batch.h over numpy arrays.
//
// Each takes arrays that __init__.py has already broadcast to one shape and
// made contiguous float64 (anything else is refused here, not converted),
// allocates its outputs, and runs the library's loop with the GIL released,
// so that threads and Dask's workers run side by side. It returns a dict of
// the outputs by name, status last: float64 arrays of the inputs' shape, or
// of that shape and a trailing axis of 2 where an element can have two
// triangles (with a uint8 `count` of that shape), and a uint8 `status`.
#include <pybind11/numpy.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "python/bindings.h"
#include "python/errors.h"
#include "spheric/batch.h"

namespace spheric::python {
namespace {

using input = py::array_t<double, py::array::c_style>;
using shape_type = std::vector<py::ssize_t>;

// The inputs of one call: their one shape and their data.
struct inputs {
  shape_type shape;
  std::size_t n = 0;
  std::vector<const double*> data;
  std::vector<py::object> keep;  // the arrays, alive until the call ends
};

inputs read_inputs(std::initializer_list<std::pair<const char*, py::handle>> arrays) {
  inputs in;
  bool first = true;
  for (const auto& [name, object] : arrays) {
    if (!input::check_(object)) {
      raise_type_error(std::string(name) + ": a C-contiguous float64 numpy array is needed here");
    }
    const auto array = py::reinterpret_borrow<input>(object);
    const shape_type shape(array.shape(), array.shape() + array.ndim());
    if (first) {
      in.shape = shape;
      in.n = static_cast<std::size_t>(array.size());
      first = false;
    } else if (shape != in.shape) {
      raise_value_error(std::string(name) + ": every input must have the same shape here");
    }
    in.data.push_back(array.data());
    in.keep.push_back(array);
  }
  return in;
}

shape_type with_pair(shape_type shape) {
  shape.push_back(2);
  return shape;
}

// The outputs of a call, in the order they go into the dict.
class outputs {
 public:
  explicit outputs(const inputs& in) : shape_(in.shape) {}

  // A float64 output of the inputs' shape, or with the pair axis.
  double* column(const char* name, bool pair = false) {
    py::array_t<double> a(pair ? with_pair(shape_) : shape_);
    double* data = a.mutable_data();
    columns_.emplace_back(name, std::move(a));
    return data;
  }
  std::uint8_t* bytes(const char* name) {
    py::array_t<std::uint8_t> a(shape_);
    std::uint8_t* data = a.mutable_data();
    columns_.emplace_back(name, std::move(a));
    return data;
  }
  batch::triangle_columns triangle(bool pair) {
    batch::triangle_columns t;
    t.a = column("a", pair);
    t.b = column("b", pair);
    t.c = column("c", pair);
    t.A = column("A", pair);
    t.B = column("B", pair);
    t.C = column("C", pair);
    t.excess = column("excess", pair);
    return t;
  }
  py::dict dict() const {
    py::dict d;
    for (const auto& [name, array] : columns_) d[name] = array;
    return d;
  }

 private:
  shape_type shape_;
  std::vector<std::pair<const char*, py::object>> columns_;
};

using one_case = void (*)(std::size_t, const double*, const double*, const double*,
                          const batch::triangle_columns&, std::uint8_t*);
using two_case = void (*)(std::size_t, const double*, const double*, const double*,
                          const batch::triangle_columns&, std::uint8_t*, std::uint8_t*);

// A case with one triangle an element, its inputs named as its elements.
template <one_case solve>
py::dict one_each(const char* n0, const char* n1, const char* n2, py::handle x0, py::handle x1,
                  py::handle x2) {
  const inputs in = read_inputs({{n0, x0}, {n1, x1}, {n2, x2}});
  outputs out(in);
  const batch::triangle_columns t = out.triangle(false);
  std::uint8_t* status = out.bytes("status");
  {
    py::gil_scoped_release unlocked;
    solve(in.n, in.data[0], in.data[1], in.data[2], t, status);
  }
  return out.dict();
}

template <two_case solve>
py::dict two_each(const char* n0, const char* n1, const char* n2, py::handle x0, py::handle x1,
                  py::handle x2) {
  const inputs in = read_inputs({{n0, x0}, {n1, x1}, {n2, x2}});
  outputs out(in);
  const batch::triangle_columns t = out.triangle(true);
  std::uint8_t* count = out.bytes("count");
  std::uint8_t* status = out.bytes("status");
  {
    py::gil_scoped_release unlocked;
    solve(in.n, in.data[0], in.data[1], in.data[2], t, count, status);
  }
  return out.dict();
}

std::optional<circular_part> part_named(std::string_view name) {
  for (circular_part p : circle_order) {
    if (part_name(p) == name) return p;
  }
  return std::nullopt;
}

// A leg with its opposite angle: the pairs that can have two triangles.
bool is_ambiguous_pair(circular_part p, circular_part q) {
  auto is = [&](circular_part x, circular_part y) {
    return (p == x && q == y) || (p == y && q == x);
  };
  return is(circular_part::side_a, circular_part::angle_ac) ||
         is(circular_part::side_b, circular_part::angle_bc);
}

// The twelve columns of a right triangle, in the order of the result.
constexpr const char* right_columns[] = {
    "a", "b", "c", "A", "B", "C", "excess", "angle_ac", "side_cc", "angle_bc", "side_a", "side_b"};

struct right_outputs {
  batch::triangle_columns t;
  batch::part_columns parts;
};

right_outputs right_of(double* const (&c)[12]) {
  return {{c[0], c[1], c[2], c[3], c[4], c[5], c[6]}, {c[7], c[8], c[9], c[10], c[11]}};
}

py::dict right_pair(std::string_view first_name, std::string_view second_name, py::handle first,
                    py::handle second) {
  const std::optional<circular_part> p = part_named(first_name), q = part_named(second_name);
  if (!p || !q || p == q) raise_value_error("two distinct circular parts are needed here");
  const inputs in = read_inputs({{"first", first}, {"second", second}});
  const bool pair = is_ambiguous_pair(*p, *q);
  outputs out(in);
  double* columns[12];
  for (int k = 0; k < 12; ++k) columns[k] = out.column(right_columns[k], pair);
  std::uint8_t* count = pair ? out.bytes("count") : nullptr;
  std::uint8_t* status = out.bytes("status");
  {
    py::gil_scoped_release unlocked;
    if (pair) {
      const right_outputs o = right_of(columns);
      batch::right(*p, *q, in.n, in.data[0], in.data[1], o.t, o.parts, count, status);
    } else {
      // The library gives two slots an element whichever the pair; a pair
      // with one triangle keeps the first, a block at a time through a small
      // scratch (an element's answer does not depend on its block).
      constexpr std::size_t block = 1024;
      std::vector<double> scratch(12 * 2 * block);
      double* slots[12];
      for (std::size_t k = 0; k < 12; ++k) slots[k] = scratch.data() + k * 2 * block;
      const right_outputs o = right_of(slots);
      for (std::size_t at = 0; at < in.n; at += block) {
        const std::size_t m = std::min(block, in.n - at);
        batch::right(*p, *q, m, in.data[0] + at, in.data[1] + at, o.t, o.parts, nullptr,
                     status + at);
        for (std::size_t k = 0; k < 12; ++k) {
          for (std::size_t i = 0; i < m; ++i) columns[k][at + i] = slots[k][2 * i];
        }
      }
    }
  }
  return out.dict();
}

py::dict courses(py::handle from_lat, py::handle from_lon, py::handle to_lat, py::handle to_lon,
                 bool vertex) {
  const inputs in = read_inputs(
      {{"from_lat", from_lat}, {"from_lon", from_lon}, {"to_lat", to_lat}, {"to_lon", to_lon}});
  outputs out(in);
  batch::course_columns c;
  c.distance = out.column("distance");
  c.distance_nm = out.column("distance_nm");
  c.initial = out.column("initial");
  c.final = out.column("final");
  if (vertex) {
    c.vertex_lat = out.column("vertex_lat");
    c.vertex_lon = out.column("vertex_lon");
    c.vertex_distance = out.column("vertex_distance");
  }
  std::uint8_t* status = out.bytes("status");
  {
    py::gil_scoped_release unlocked;
    batch::course(in.n, in.data[0], in.data[1], in.data[2], in.data[3], c, status);
  }
  return out.dict();
}

py::dict sights(py::handle lat, py::handle dec, py::handle lha, py::handle ho) {
  const inputs in = ho.is_none()
                        ? read_inputs({{"lat", lat}, {"dec", dec}, {"lha", lha}})
                        : read_inputs({{"lat", lat}, {"dec", dec}, {"lha", lha}, {"ho", ho}});
  outputs out(in);
  batch::sight_columns s;
  s.hc = out.column("Hc");
  s.z = out.column("Z");
  s.zn = out.column("Zn");
  s.intercept = out.column("intercept");
  std::uint8_t* status = out.bytes("status");
  const double* observed = ho.is_none() ? nullptr : in.data[3];
  {
    py::gil_scoped_release unlocked;
    batch::sight(in.n, in.data[0], in.data[1], in.data[2], observed, s, status);
  }
  return out.dict();
}

py::dict amplitudes(py::handle lat, py::handle dec) {
  const inputs in = read_inputs({{"lat", lat}, {"dec", dec}});
  outputs out(in);
  batch::amplitude_columns a;
  a.amplitude = out.column("amplitude");
  a.rising = out.column("rising");
  a.setting = out.column("setting");
  std::uint8_t* status = out.bytes("status");
  {
    py::gil_scoped_release unlocked;
    batch::amplitude(in.n, in.data[0], in.data[1], a, status);
  }
  return out.dict();
}

}  // namespace

void add_array_functions(py::module_& m) {
  // Private: the public functions of __init__.py broadcast their inputs and
  // wrap these dicts in their result classes.
  m.def("_sss", [](py::handle a, py::handle b, py::handle c) {
    return one_each<batch::sss>("a", "b", "c", a, b, c);
  });
  m.def("_sas", [](py::handle a, py::handle C, py::handle b) {
    return one_each<batch::sas>("a", "C", "b", a, C, b);
  });
  m.def("_asa", [](py::handle A, py::handle c, py::handle B) {
    return one_each<batch::asa>("A", "c", "B", A, c, B);
  });
  m.def("_aaa", [](py::handle A, py::handle B, py::handle C) {
    return one_each<batch::aaa>("A", "B", "C", A, B, C);
  });
  m.def("_ssa", [](py::handle a, py::handle b, py::handle A) {
    return two_each<batch::ssa>("a", "b", "A", a, b, A);
  });
  m.def("_aas", [](py::handle A, py::handle B, py::handle a) {
    return two_each<batch::aas>("A", "B", "a", A, B, a);
  });
  m.def("_right", &right_pair);
  m.def("_courses", &courses);
  m.def("_sights", &sights);
  m.def("_amplitudes", &amplitudes);
}

}  // namespace spheric::python
