/*
 * Builds the named-tuple records that Python callers receive. Static tables describe each type's
 * fields; add_record_types turns them into struct sequence types at import, and the *_record
 * functions then convert library results into instances through record(). It must run before the
 * first conversion, since until then the type pointers are null. Items are matched to fields by
 * position alone, so a table and the function that fills it have to change together. The small
 * value helpers each hand over a new reference, which record() takes, or null with a Python error
 * set.
 */
#include "python/records.h"

#include <structseq.h>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace spheric::python {
namespace {

// One record type: its fields, with their documentation, and the type made
// from them at import.
struct record_type {
  const char* name;  // "spheric.Triangle": pickle finds it under that name
  const char* doc;
  // An initializer_list only refers to its array. The array lasts here because the tables below
  // are static objects initialized in place; a list copied out of a local one would dangle.
  std::initializer_list<PyStructSequence_Field> fields;
  PyTypeObject* type = nullptr;
  // The type's own allocator makes a record with its items empty, as
  // PyStructSequence_New does, at a third of the cost (that one looks up the
  // type's field counts on every call). It is taken when the type is what
  // that requires, checked once: every field visible, an item a pointer.
  bool by_type_alloc = false;
};

record_type triangle_type{
    "spheric.Triangle",
    "A spherical triangle, in degrees: sides a, b, c, the angles A, B, C opposite them, and\n"
    "the spherical excess A + B + C - 180 (computed so that a tiny triangle keeps its\n"
    "relative precision).",
    {{"a", "side a, degrees"},
     {"b", "side b, degrees"},
     {"c", "side c, degrees"},
     {"A", "angle A, opposite side a, degrees"},
     {"B", "angle B, opposite side b, degrees"},
     {"C", "angle C, opposite side c, degrees"},
     {"excess", "the spherical excess A + B + C - 180, degrees"}}};

// parts_record fills these from p[0] to p[4] in this order, and it serves both RightTriangle's
// `parts` and the tuple in Work.
record_type parts_type{
    "spheric.CircularParts",
    "The five circular parts of a right triangle (right angle at C), in degrees and in\n"
    "circle order: the complements of A, c and B, and the legs a and b.",
    {{"angle_ac", "90 - A, degrees"},
     {"side_cc", "90 - c, degrees"},
     {"angle_bc", "90 - B, degrees"},
     {"side_a", "leg a, degrees"},
     {"side_b", "leg b, degrees"}}};

record_type right_triangle_type{
    "spheric.RightTriangle",
    "A right triangle (C = 90): the triangle itself and its five circular parts.",
    {{"triangle", "the Triangle, with C = 90"},
     {"parts", "its CircularParts: 90 - A, 90 - c, 90 - B, a, b"}}};

record_type work_type{
    "spheric.Work",
    "The work of an oblique triangle: the perpendicular from C onto the great circle of\n"
    "side c, and the right triangles it cuts the triangle into.",
    {{"height", "length of the perpendicular, degrees, in (0, 90]"},
     {"foot",
      "signed distance of its foot from A along AB, degrees: negative, or beyond c,\n"
      "when the foot falls outside the side"},
     {"right",
      "a tuple of the right triangles' CircularParts, each lettered with the right angle\n"
      "at the foot, A at the end of side c and B at C: first the one at A, then the one\n"
      "at B; two, one (the foot on a vertex) or none (C at the pole of side c: height 90,\n"
      "foot 0)"}}};

record_type vertex_type{
    "spheric.Vertex",
    "The vertex of a great-circle route: the point of its circle nearest the pole the\n"
    "initial course heads toward.",
    {{"lat", "latitude, degrees, north positive"},
     {"lon", "longitude, degrees, east positive, in (-180, 180]; None at a pole"},
     {"distance", "from the start along the initial course, degrees, in [0, 180]"},
     {"distance_nm", "the same in nautical miles (60 a degree)"},
     {"on_route", "True when the vertex lies between the start and the end"}}};

// `triangle` and `work` are present or absent together: course_record decides both by whether the
// result holds a triangle.
record_type course_type{
    "spheric.Course",
    "A great-circle course: distance, initial and final course, the vertex, and the\n"
    "triangle of the pole and the two points with its work.",
    {{"distance", "degrees, in (0, 180]"},
     {"distance_nm", "nautical miles (60 a degree)"},
     {"initial", "true course at the start, degrees, in [0, 360)"},
     {"final", "true course at the end, degrees, in [0, 360)"},
     {"vertex", "the Vertex, or None (a route along the equator)"},
     {"note", "why there is no vertex, or None"},
     {"triangle",
      "the Triangle A = the start, B = the end, C = the pole the course heads toward;\n"
      "None along a meridian"},
     {"work", "the Work of that triangle (its height reaches the vertex), or None"}}};

record_type sight_type{
    "spheric.Sight",
    "A sight reduction: the computed altitude and azimuth of a body, the intercept, and\n"
    "the navigational triangle (A = the elevated pole, B = the zenith, C = the body).",
    {{"Hc", "computed altitude, degrees, in [-90, 90]"},
     {"Z",
      "azimuth angle from the elevated pole, degrees, in [0, 180]; None at the zenith,\n"
      "the nadir or a pole"},
     {"Z_from", "'N' or 'S', the pole Z is measured from; None without Z"},
     {"Z_toward", "'E' or 'W', the side Z is measured toward; None on the meridian"},
     {"Zn", "true azimuth, degrees, in [0, 360); None without Z"},
     {"intercept", "60 (Ho - Hc) nautical miles, positive toward the body; None without ho"},
     {"toward", "True toward, False away; None without ho or for an intercept of 0"},
     {"note", "why Z is absent, or None"},
     {"triangle", "the navigational Triangle; None on the meridian"},
     {"work", "the Work of the perpendicular from the body onto the meridian, or None"}}};

record_type amplitude_type{
    "spheric.Amplitude",
    "The amplitude of a body at rising and setting on the celestial horizon, and the\n"
    "right triangle of the body, the east (west) point and the foot of its hour circle.",
    {{"amplitude", "degrees, in [-90, 90], positive toward north"},
     {"rising", "true azimuth at rising, degrees, in [0, 360)"},
     {"setting", "true azimuth at setting, degrees, in [0, 360)"},
     {"toward", "'N' or 'S'; None for an amplitude of 0"},
     {"triangle", "the right Triangle (C = 90), or None"},
     {"parts", "its CircularParts, or None"}}};

record_type position_type{
    "spheric.Position",
    "A position read from text, degrees, north and east positive.",
    {{"lat", "latitude, degrees, in [-90, 90]"}, {"lon", "longitude, degrees, in [-180, 180]"}}};

// A type left out of this array would never be made, and its record function would use a null
// type. The pointers are to non-const tables because make_type writes the finished type back into
// them.
record_type* const all_types[] = {&triangle_type, &parts_type,     &right_triangle_type,
                                  &work_type,     &vertex_type,    &course_type,
                                  &sight_type,    &amplitude_type, &position_type};

void make_type(record_type& r) {
  // The field table lives as long as the type: the type keeps pointers into it.
  const std::size_t n = r.fields.size();
  auto* fields = new PyStructSequence_Field[n + 1];
  std::size_t i = 0;
  for (const PyStructSequence_Field& f : r.fields) fields[i++] = f;
  // The null name ends the table: CPython counts the fields by scanning up to it, hence the n + 1
  // entries.
  fields[n] = {nullptr, nullptr};
  // The last member is how many fields are visible as tuple items. Passing all n leaves no field
  // reachable by attribute only, which the check for by_type_alloc below confirms from the type
  // itself.
  auto* desc = new PyStructSequence_Desc{r.name, r.doc, fields, static_cast<int>(n)};
  r.type = PyStructSequence_NewType(desc);
  if (!r.type) throw py::error_already_set();
  const py::handle type(reinterpret_cast<PyObject*>(r.type));
  const auto count = static_cast<Py_ssize_t>(n);
  // If one of these conditions fails, record() merely falls back to PyStructSequence_New; the
  // records come out the same, only more slowly.
  r.by_type_alloc = r.type->tp_alloc && r.type->tp_itemsize == sizeof(PyObject*) &&
                    py::cast<Py_ssize_t>(type.attr("n_fields")) == count &&
                    py::cast<Py_ssize_t>(type.attr("n_sequence_fields")) == count &&
                    py::cast<Py_ssize_t>(type.attr("n_unnamed_fields")) == 0;
}

// --- Values ---

py::object steal(PyObject* object) {
  // For C API calls that return a new reference, or null with the Python error already set;
  // error_already_set picks up that pending error.
  if (!object) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(object);
}

// A null from a failed allocation is passed on unchecked, since record() looks at each item.
PyObject* number(double x) {
  return PyFloat_FromDouble(x);
}

// None is counted like other objects here, because record() takes over one reference per item and
// releases it with the record.
PyObject* none() {
  Py_INCREF(Py_None);
  return Py_None;
}

PyObject* number_or_none(const std::optional<double>& x) {
  return x ? number(*x) : none();
}

// The library marks an absent letter with the character 0, not the digit '0'.
PyObject* letter_or_none(char letter) {
  return letter ? PyUnicode_FromStringAndSize(&letter, 1) : none();
}

PyObject* text_or_none(std::string_view text) {
  return text.empty()
             ? none()
             : PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
}

PyObject* truth(bool x) {
  return PyBool_FromLong(x);
}

// Gives up the object's reference so that record() or a tuple slot can own it; without this it
// would be dropped twice.
PyObject* release(py::object object) {
  return object.release().ptr();
}

// A record of `type` with `items`, each a new reference (a null item means a
// failed conversion: the others are released and the error raised).
py::object record(const record_type& type, std::initializer_list<PyObject*> items) {
  PyObject* r = type.by_type_alloc
                    ? type.type->tp_alloc(type.type, static_cast<Py_ssize_t>(type.fields.size()))
                    : PyStructSequence_New(type.type);
  Py_ssize_t i = 0;
  bool failed = !r;
  for (PyObject* item : items) {
    // After the first failure nothing more is stored, but the loop goes on so that the remaining
    // items are released. With items x, null, y: x is already in the record, null sets failed, y
    // is released here, and x goes with the record below.
    if (!item || failed) {
      failed = true;
      Py_XDECREF(item);
      continue;
    }
    PyStructSequence_SetItem(r, i++, item);  // steals the item
  }
  if (failed) {
    // The record may be null or partly filled; its unset slots are null, which its deallocation
    // allows for.
    Py_XDECREF(r);
    throw py::error_already_set();
  }
  return py::reinterpret_steal<py::object>(r);
}

}  // namespace

void add_record_types(py::module_& m) {
  for (record_type* r : all_types) {
    make_type(*r);
    const std::string_view name = r->name;
    // Drops the package prefix: in "spheric.Triangle" the dot is at 7, so the name from 8 on,
    // "Triangle", becomes the module attribute.
    const std::string short_name(name.substr(name.find('.') + 1));
    m.add_object(short_name.c_str(),
                 py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(r->type)));
  }
}

bool is_triangle_record(py::handle object) {
  // The exact type is compared, so a plain tuple of seven numbers or an instance of another record
  // type does not match.
  return Py_IS_TYPE(object.ptr(), triangle_type.type);
}

py::object triangle_record(const triangle& t) {
  return record(triangle_type, {number(t.a), number(t.b), number(t.c), number(t.A), number(t.B),
                                number(t.C), number(t.excess)});
}

py::object parts_record(const std::array<double, 5>& p) {
  return record(parts_type, {number(p[0]), number(p[1]), number(p[2]), number(p[3]), number(p[4])});
}

py::object right_triangle_record(const triangle& t) {
  return record(right_triangle_type,
                {release(triangle_record(t)), release(parts_record(circular_parts(t)))});
}

py::object work_record(const triangle_work& work) {
  // The tuple's length is work.count, so no right triangles gives an empty tuple rather than None.
  // PyTuple_SET_ITEM takes each reference without checks, which suits a new tuple whose slots are
  // still empty; if a conversion throws midway, `right` releases what was stored.
  py::object right = steal(PyTuple_New(work.count));
  for (int k = 0; k < work.count; ++k) {
    PyTuple_SET_ITEM(right.ptr(), k, release(parts_record(work.right[k])));
  }
  return record(work_type, {number(work.height), number(work.foot), release(std::move(right))});
}

py::object course_record(const course_result& r) {
  PyObject* vertex = none();
  if (const std::optional<course_vertex>& v = r.vertex) {
    // The placeholder None is given back before the Vertex is built, so nothing is held if
    // building it throws.
    Py_DECREF(vertex);
    vertex =
        release(record(vertex_type, {number(v->lat), number_or_none(v->lon), number(v->distance),
                                     number(v->distance_nm), truth(v->on_route)}));
  }
  return record(course_type, {number(r.distance), number(r.distance_nm), number(r.initial),
                              number(r.final), vertex, text_or_none(r.note),
                              r.triangle ? release(triangle_record(*r.triangle)) : none(),
                              r.triangle ? release(work_record(r.work)) : none()});
}

py::object sight_record(const sight_result& r) {
  // The two letters mean something only beside an angle, so without z they are passed as 0 and
  // become None whatever the result holds.
  const bool has_z = r.z.has_value();
  return record(sight_type,
                {number(r.hc), number_or_none(r.z), letter_or_none(has_z ? r.z_from : 0),
                 letter_or_none(has_z ? r.z_toward : 0), number_or_none(r.zn),
                 number_or_none(r.intercept), r.toward ? truth(*r.toward) : none(),
                 text_or_none(r.note), r.triangle ? release(triangle_record(*r.triangle)) : none(),
                 r.triangle ? release(work_record(r.work)) : none()});
}

py::object amplitude_record(const amplitude_result& r) {
  return record(amplitude_type,
                {number(r.amplitude), number(r.rising), number(r.setting), letter_or_none(r.toward),
                 r.triangle ? release(triangle_record(*r.triangle)) : none(),
                 r.work ? release(parts_record(*r.work)) : none()});
}

py::object position_record(const position_value& p) {
  // Latitude comes first, so a Position unpacks as lat, lon.
  return record(position_type, {number(p.latitude), number(p.longitude)});
}

}  // namespace spheric::python
