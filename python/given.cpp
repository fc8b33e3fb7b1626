/*
 * Turns a Python call's keyword arguments into a given_values, or raises TypeError naming the word
 * at fault. read_given drives it: each key is looked up among the names its kind allows, None is
 * dropped, a mix of the two families is refused and degrees_of converts the value; check_enough
 * then counts what was collected. A given_values that read_given returns therefore holds one
 * family only: at least three elements, or at least two circular parts.
 */
#include "python/given.h"

#include <string>

#include "python/errors.h"

namespace spheric::python {
namespace {

// These two lists serve the messages alone. Keywords are matched against element_name and
// part_name, so a renamed part must be changed here as well.
constexpr std::string_view element_list = "a b c A B C";
constexpr std::string_view part_list = "angle_ac side_cc angle_bc side_a side_b";

// The element a keyword names (its number, a b c A B C as 0 to 5), or -1.
// (Numbers rather than optionals: GCC's -Os flow analysis misreads an
// optional enumeration as maybe uninitialized.)
int element_named(std::string_view name) {
  for (int k = 0; k < 6; ++k) {
    if (element_name(static_cast<element>(k)) == name) return k;
  }
  return -1;
}

// The circular part a keyword names (its place in circle_order), or -1.
int part_named(std::string_view name) {
  for (circular_part p : circle_order) {
    if (part_name(p) == name) return static_cast<int>(index_of(p));
  }
  return -1;
}

// "name=value", the value by its repr: the word the command line would name.
std::string word_of(std::string_view name, py::handle value) {
  std::string word(name);
  word.push_back('=');
  word.append(py::repr(value).cast<std::string>());
  return word;
}

std::string quoted(std::string_view text) {
  std::string q = "\"";
  q.append(text).push_back('"');
  return q;
}

[[noreturn]] void refuse_unknown(std::string_view function, accepted kind, std::string_view name,
                                 py::handle value) {
  std::string error = "unknown part " + quoted(name) + " in " + quoted(word_of(name, value));
  error.append(" (").append(function).append(" takes ");
  switch (kind) {
    case accepted::elements:
      error.append(element_list);
      // read_given looks up only the family its kind accepts, so the other one is tried here:
      // side_a passed to solve earns the pointer to spheric.right, while a plain unknown such as q
      // gets none.
      if (part_named(name) >= 0) error.append("; spheric.right takes the circular parts");
      break;
    case accepted::parts:
      error.append(part_list);
      if (element_named(name) >= 0) error.append("; spheric.solve takes the sides and angles");
      break;
    case accepted::either:
      error.append(element_list).append(" or ").append(part_list);
      break;
  }
  error.push_back(')');
  raise_type_error(error);
}

void check_enough(const given_values& given, accepted kind) {
  // With nothing given, both counts are 0 and kind picks the wording: a function taking elements
  // says "none of a b c A B C given", the others say "no parts given". The early return below
  // keeps element_count within 0 to 2, the indexes of counts.
  const bool elements =
      given.element_count > 0 || (given.part_count == 0 && kind == accepted::elements);
  if (elements) {
    if (given.element_count >= 3) return;
    static constexpr const char* counts[] = {"none of", "only one of", "only two of"};
    raise_type_error(std::string(counts[given.element_count]) + " a b c A B C given" +
                     ": three or more sides and angles are needed");
  }
  if (given.part_count >= 2) return;
  raise_type_error(std::string(given.part_count == 0 ? "no parts given" : "only one part given") +
                   ": two or more of " + std::string(part_list) + " are needed");
}

}  // namespace

int given_values::parts_in_circle_order(std::array<given_part, 5>& out) const {
  int n = 0;
  for (circular_part p : circle_order) {
    // The condition tests whether the optional holds a value, not the value itself, so a part
    // given as 0 degrees is kept.
    if (const std::optional<double>& d = parts[index_of(p)]) out[n++] = {p, *d};
  }
  return n;
}

double degrees_of(std::string_view name, py::handle value) {
  if (PyFloat_CheckExact(value.ptr())) return PyFloat_AS_DOUBLE(value.ptr());
  if (!PyUnicode_Check(value.ptr()) && !PyBytes_Check(value.ptr())) {
    const double x = PyFloat_AsDouble(value.ptr());
    // -1.0 is both a legitimate angle and PyFloat_AsDouble's error mark; only a pending Python
    // error tells them apart. That error is then cleared, so an integer too large for a double
    // also ends in the message below.
    if (!(x == -1.0 && PyErr_Occurred())) return x;
    PyErr_Clear();
  }
  std::string error = word_of(name, value);
  error.append(" is not a number of degrees");
  if (PyUnicode_Check(value.ptr())) error.append(" (spheric.parse_angle reads text)");
  raise_type_error(error);
}

given_values read_given(std::string_view function, accepted kind, const py::args& args,
                        const py::kwargs& kwargs) {
  if (!args.empty()) {
    std::string example = kind == accepted::parts ? "side_a=30, side_b=40" : "a=50, b=60, A=40";
    raise_type_error(std::string(function) + "() takes keyword arguments only: " +
                     std::string(function) + "(" + example + ")");
  }
  given_values given;
  for (auto [key, value] : kwargs) {
    // Keyword names are strings: Python guarantees it for a call.
    Py_ssize_t length = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(key.ptr(), &length);
    if (!utf8) throw py::error_already_set();
    const std::string_view name(utf8, static_cast<std::size_t>(length));
    const int e = kind != accepted::parts ? element_named(name) : -1;
    const int p = kind != accepted::elements ? part_named(name) : -1;
    if (e < 0 && p < 0) refuse_unknown(function, kind, name, value);
    // This comes after the name check and before the mixing checks: q=None is still refused as
    // unknown, but a=50, side_a=None is no mixture.
    if (value.is_none()) continue;  // not given
    if (e >= 0 && given.part_count) {
      raise_type_error("side or angle " + quoted(word_of(name, value)) +
                       " mixed with circular parts");
    }
    if (p >= 0 && given.element_count) {
      raise_type_error("circular part " + quoted(word_of(name, value)) +
                       " mixed with sides and angles a b c A B C");
    }
    const double degrees = degrees_of(name, value);
    // A keyword comes once in a call, so no part is given twice.
    if (e >= 0) {
      const auto named = static_cast<element>(e);
      given.elements[given.element_count++] = {named, degrees};
      // The library's own name is stored rather than the view `name`, which points into the Python
      // key's buffer.
      given.order[given.order_count++] = element_name(named);
    } else {
      // part_named returned index_of(p), and here it indexes circle_order, so the two numberings
      // must agree.
      const circular_part named = circle_order[static_cast<std::size_t>(p)];
      given.parts[index_of(named)] = degrees;
      ++given.part_count;
      given.order[given.order_count++] = part_name(named);
    }
  }
  check_enough(given, kind);
  return given;
}

}  // namespace spheric::python
