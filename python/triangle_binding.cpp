// The scalar triangle functions: solve, right, disagreement, work.
#include <cmath>

#include "python/bindings.h"
#include "python/errors.h"
#include "python/given.h"
#include "python/records.h"

namespace spheric::python {
namespace {

triangle_set solve_elements(const given_values& given) {
  return solve_general(given.elements.data(), static_cast<std::size_t>(given.element_count));
}

triangle_set solve_parts(const given_values& given) {
  std::array<given_part, 5> parts{};
  const int n = given.parts_in_circle_order(parts);
  return solve_right(parts.data(), static_cast<std::size_t>(n));
}

py::list triangle_list(const triangle_set& set, py::object (*record)(const triangle&)) {
  if (set.count == 0) raise_no_triangle(set.reason);
  py::list list(set.count);
  for (int t = 0; t < set.count; ++t) list[t] = record(set.triangles[t]);
  return list;
}

py::list solve(const py::args& args, const py::kwargs& kwargs) {
  return triangle_list(solve_elements(read_given("solve", accepted::elements, args, kwargs)),
                       triangle_record);
}

py::list right(const py::args& args, const py::kwargs& kwargs) {
  return triangle_list(solve_parts(read_given("right", accepted::parts, args, kwargs)),
                       right_triangle_record);
}

py::dict disagreement(const py::args& args, const py::kwargs& kwargs) {
  const given_values given = read_given("disagreement", accepted::either, args, kwargs);
  py::dict out;
  if (given.element_count) {
    const auto d =
        general_disagreement(given.elements.data(), static_cast<std::size_t>(given.element_count));
    for (int i = 0; i < given.element_count; ++i) {
      const std::string_view name = element_name(given.elements[i].element);
      out[py::str(name.data(), name.size())] =
          d[i] ? py::object(py::float_(*d[i])) : py::object(py::none());
    }
    return out;
  }
  // The right triangle's are in circle order; the dictionary keeps the
  // order of the call.
  std::array<given_part, 5> parts{};
  const int n = given.parts_in_circle_order(parts);
  const auto d = spheric::disagreement(parts.data(), static_cast<std::size_t>(n));
  for (int i = 0; i < given.order_count; ++i) {
    for (int j = 0; j < n; ++j) {
      if (part_name(parts[j].part) != given.order[i]) continue;
      const std::string_view name = given.order[i];
      out[py::str(name.data(), name.size())] =
          d[j] ? py::object(py::float_(*d[j])) : py::object(py::none());
    }
  }
  return out;
}

// The triangle of a Triangle record, refused unless it is proper: every
// side and angle finite and strictly between 0 and 180.
triangle proper_triangle(py::handle record) {
  triangle t;
  double* values[] = {&t.a, &t.b, &t.c, &t.A, &t.B, &t.C};
  for (int k = 0; k < 6; ++k) {
    const std::string_view name = element_name(static_cast<element>(k));
    const double x = degrees_of(name, PyTuple_GET_ITEM(record.ptr(), k));
    no_triangle reason;
    reason.numbers[0] = {x, true};
    reason.count = 1;
    if (!std::isfinite(x)) {
      reason.code = reason_code::not_finite;
      raise_no_triangle(reason);
    }
    if (!(x > 0 && x < 180)) {
      reason.code = static_cast<reason_code>(static_cast<int>(reason_code::a_outside) + k);
      raise_no_triangle(reason);
    }
    *values[k] = x;
  }
  t.excess = degrees_of("excess", PyTuple_GET_ITEM(record.ptr(), 6));
  return t;
}

py::object work(const py::args& args, const py::kwargs& kwargs) {
  if (args.size() == 1 && kwargs.empty()) {
    if (!is_triangle_record(args[0])) {
      raise_type_error("work() takes a spheric.Triangle, not " +
                       py::str(py::type::handle_of(args[0]).attr("__name__")).cast<std::string>() +
                       ", or the sides and angles as keywords: work(a=50, b=60, A=40)");
    }
    return work_record(work_of(proper_triangle(args[0])));
  }
  const triangle_set set = solve_elements(read_given("work", accepted::elements, args, kwargs));
  if (set.count == 0) raise_no_triangle(set.reason);
  py::list list(set.count);
  for (int t = 0; t < set.count; ++t) list[t] = work_record(work_of(set.triangles[t]));
  return list;
}

}  // namespace

void add_triangle_functions(py::module_& m) {
  m.def("solve", &solve,
        "solve(*, a=None, b=None, c=None, A=None, B=None, C=None) -> list[Triangle]\n"
        "\n"
        "Every spherical triangle with the given sides a, b, c and angles A, B, C (opposite\n"
        "them), in degrees: three or more, as keywords; None stands for not given.\n"
        "\n"
        "Returns a list of Triangle: one, or two for the ambiguous cases (two sides and an\n"
        "angle opposite one, two angles and a side opposite one). Raises NoTriangle (a\n"
        "ValueError) when there is none, with the reason's code, name and text. Four or more\n"
        "elements are solved from one subset of three and kept when every given element lies\n"
        "within 1e-5 degrees of the triangle (else NoTriangle 'disagree'; disagreement()\n"
        "tells by how much). A C of exactly 90 among three solves as the right triangle.\n"
        "Every side and angle lies within 1e-9 degrees of the exact triangle of the given\n"
        "doubles. The arrays of many triangles, one case at a time: sss, sas, asa, aas, ssa,\n"
        "aaa.\n"
        "\n"
        "    >>> spheric.solve(a=90, b=90, C=90)\n"
        "    [spheric.Triangle(a=90.0, b=90.0, c=90.0, A=90.0, B=90.0, C=90.0, excess=90.0)]");
  m.def("right", &right,
        "right(*, angle_ac=None, side_cc=None, angle_bc=None, side_a=None, side_b=None)\n"
        "    -> list[RightTriangle]\n"
        "\n"
        "Every right triangle (right angle at C) with the given circular parts, in degrees:\n"
        "two or more of angle_ac = 90 - A, side_cc = 90 - c, angle_bc = 90 - B and the legs\n"
        "side_a and side_b, as keywords. Each part is used as given (its sine is its\n"
        "element's cosine). Returns a list of RightTriangle (the Triangle and its five\n"
        "CircularParts): one, or two for a leg and its opposite angle. Raises NoTriangle when\n"
        "there is none. Three or more parts are solved from one pair and kept when every\n"
        "given part lies within 1e-5 degrees. The arrays: right_triangles().");
  m.def("disagreement", &disagreement,
        "disagreement(**parts) -> dict[str, float | None]\n"
        "\n"
        "For each given side or angle (a b c A B C) or each given circular part (angle_ac\n"
        "side_cc angle_bc side_a side_b), in the order of the call: its value minus the value\n"
        "the other given parts imply, around the circle, in degrees, in (-180, 180]; None\n"
        "where the others imply none (always so with three elements or two parts). With two\n"
        "triangles the nearer value counts. solve() and right() refuse parts that disagree\n"
        "by more than 1e-5 degrees.");
  m.def("work", &work,
        "work(triangle) -> Work\n"
        "work(*, a=None, b=None, c=None, A=None, B=None, C=None) -> list[Work]\n"
        "\n"
        "The work of solving an oblique triangle by the perpendicular from C onto the great\n"
        "circle of side c: its height, the signed distance of its foot from A along AB, and\n"
        "the right triangles it makes, each as its five CircularParts. Given a Triangle (its\n"
        "sides and angles strictly between 0 and 180, else NoTriangle), its Work; given the\n"
        "elements as solve() takes them, a list of the Work of each triangle solve() gives.");
}

}  // namespace spheric::python
