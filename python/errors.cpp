/*
 * Turns the library's reason codes into Python exceptions that carry a code, a name and a message.
 * Two macro lists produce both the enumerator tables, checked at compile time, and the name
 * tables, which serve the lookups here and go to Python as tuples. A triangle's reason has its
 * numbers filled in by reason_words, a navigation reason uses its text as it is, and both end in
 * raise. The exception types are shared globals, null until add_errors has run, so it must come
 * before the first raise_no_triangle or raise_no_answer. The raising functions set Python's error
 * and then throw, so they need the GIL and do not return.
 */
#include "python/errors.h"

#include "spheric/angle_text.h"

#include <array>
#include <cstddef>

namespace spheric::python {
namespace {

// The enumerators in the order of their values. Each name is spelled by the
// enumerator itself (a misspelling does not compile) and the static_asserts
// below hold each entry at its value, so the tables cannot skip, repeat or
// reorder one; a code added after the last must be added here.
#define SPHERIC_REASON_CODES \
  X(none)                    \
  X(a_outside)               \
  X(b_outside)               \
  X(c_outside)               \
  X(A_outside)               \
  X(B_outside)               \
  X(C_outside)               \
  X(angle_ac_outside)        \
  X(side_cc_outside)         \
  X(angle_bc_outside)        \
  X(a_underflow)             \
  X(b_underflow)             \
  X(c_underflow)             \
  X(A_underflow)             \
  X(B_underflow)             \
  X(C_underflow)             \
  X(a_too_long)              \
  X(b_too_long)              \
  X(c_too_long)              \
  X(perimeter)               \
  X(angle_sum)               \
  X(A_too_small)             \
  X(B_too_small)             \
  X(C_too_small)             \
  X(ssa_sine_A_b)            \
  X(ssa_sine_A_c)            \
  X(ssa_sine_B_a)            \
  X(ssa_sine_B_c)            \
  X(ssa_sine_C_a)            \
  X(ssa_sine_C_b)            \
  X(ssa_rule_A_b)            \
  X(ssa_rule_A_c)            \
  X(ssa_rule_B_a)            \
  X(ssa_rule_B_c)            \
  X(ssa_rule_C_a)            \
  X(ssa_rule_C_b)            \
  X(ssa_open_A_b)            \
  X(ssa_open_A_c)            \
  X(ssa_open_B_a)            \
  X(ssa_open_B_c)            \
  X(ssa_open_C_a)            \
  X(ssa_open_C_b)            \
  X(aas_sine_a_B)            \
  X(aas_sine_a_C)            \
  X(aas_sine_b_A)            \
  X(aas_sine_b_C)            \
  X(aas_sine_c_A)            \
  X(aas_sine_c_B)            \
  X(aas_rule_a_B)            \
  X(aas_rule_a_C)            \
  X(aas_rule_b_A)            \
  X(aas_rule_b_C)            \
  X(aas_rule_c_A)            \
  X(aas_rule_c_B)            \
  X(aas_open_a_B)            \
  X(aas_open_a_C)            \
  X(aas_open_b_A)            \
  X(aas_open_b_C)            \
  X(aas_open_c_A)            \
  X(aas_open_c_B)            \
  X(right_sine_a)            \
  X(right_sine_b)            \
  X(right_sides_a)           \
  X(right_sides_b)           \
  X(right_ninety_a)          \
  X(right_ninety_b)          \
  X(right_cosine_a)          \
  X(right_cosine_b)          \
  X(right_angles)            \
  X(right_pole_A)            \
  X(right_pole_B)            \
  X(right_open_a_A)          \
  X(right_open_b_B)          \
  X(right_open_c_A)          \
  X(right_open_c_B)          \
  X(right_open_a_c)          \
  X(right_open_b_c)          \
  X(disagree)                \
  X(too_few)                 \
  X(repeated)                \
  X(not_finite)

#define SPHERIC_NAVIGATION_REASONS \
  X(none)                          \
  X(lat_outside)                   \
  X(dec_outside)                   \
  X(lha_outside)                   \
  X(ho_outside)                    \
  X(latitude_outside)              \
  X(longitude_outside)             \
  X(same_point)                    \
  X(antipodal)                     \
  X(too_close)                     \
  X(along_horizon)                 \
  X(never_sets)                    \
  X(never_rises)

// Each list is expanded once as enumerators and once as strings, so a name stays at the same index
// as its code.
#define X(name) reason_code::name,
constexpr reason_code reason_codes[] = {SPHERIC_REASON_CODES};
#undef X
#define X(name) navigation_reason::name,
constexpr navigation_reason navigation_reasons[] = {SPHERIC_NAVIGATION_REASONS};
#undef X
#define X(name) #name,
constexpr std::string_view reason_names[] = {SPHERIC_REASON_CODES};
constexpr std::string_view navigation_reason_names[] = {SPHERIC_NAVIGATION_REASONS};
#undef X

// Holds when entry i has the value i. With entries 1 and 2 swapped, values[1] would be 2, the
// result false, and the build would stop at the assert.
template <class Enum, std::size_t n>
constexpr bool in_value_order(const Enum (&values)[n]) {
  for (std::size_t i = 0; i < n; ++i) {
    if (static_cast<std::size_t>(values[i]) != i) return false;
  }
  return true;
}
static_assert(in_value_order(reason_codes));
// The order check alone would pass a table cut short at its end; comparing the size with the last
// enumerator catches that. For navigation, never_rises is 12, so 13 entries are needed.
static_assert(std::size(reason_codes) == static_cast<std::size_t>(reason_code::not_finite) + 1);
static_assert(in_value_order(navigation_reasons));
static_assert(std::size(navigation_reasons) ==
              static_cast<std::size_t>(navigation_reason::never_rises) + 1);

// Each holds the reference make_exception returned and is not released here, so the types outlive
// any module object that refers to them.
PyObject* no_triangle_type = nullptr;
PyObject* no_answer_type = nullptr;

// Position i of the tuple is the name of code i, so Python can index it with a status value.
template <std::size_t n>
py::tuple name_tuple(const std::string_view (&names)[n]) {
  py::tuple t(n);
  for (std::size_t i = 0; i < n; ++i) t[i] = py::str(names[i].data(), names[i].size());
  return t;
}

// Returns a new reference that the caller owns. The base is ValueError, so an `except ValueError`
// in Python catches these too.
PyObject* make_exception(const char* name, const char* doc) {
  // Class-level defaults, so that `code` and `name` read as documented even
  // on an instance made by hand.
  py::dict attributes;
  attributes["code"] = 0;
  attributes["name"] = "none";
  // The name must have the form module.class, which Python splits at the last dot. Null means that
  // Python's error is already set, and the throw passes it on.
  PyObject* type = PyErr_NewExceptionWithDoc(name, doc, PyExc_ValueError, attributes.ptr());
  if (!type) throw py::error_already_set();
  return type;
}

// The instance is built here instead of leaving it to Python, because code and name have to be set
// on it before it is thrown; they then hide the class-level defaults.
[[noreturn]] void raise(PyObject* type, int code, std::string_view name, const std::string& text) {
  // Borrowing takes a reference of its own for the call, so the global's reference is still there
  // for the next raise.
  py::object error = py::reinterpret_borrow<py::object>(type)(py::str(text));
  error.attr("code") = code;
  error.attr("name") = py::str(name.data(), name.size());
  // Must come before the throw: error_already_set takes over whatever error Python holds at that
  // moment.
  PyErr_SetObject(type, error.ptr());
  throw py::error_already_set();
}

}  // namespace

// An empty view means no such code; reason_template_of relies on this to refuse a number.
std::string_view reason_name(reason_code code) {
  const auto i = static_cast<std::size_t>(code);
  return i < std::size(reason_names) ? reason_names[i] : std::string_view();
}

std::string_view navigation_reason_name(navigation_reason reason) {
  const auto i = static_cast<std::size_t>(reason);
  return i < std::size(navigation_reason_names) ? navigation_reason_names[i] : std::string_view();
}

// With the number 30, "side {0} is" is built as "side ", then "30", then " is".
std::string reason_words(const no_triangle& reason) {
  // As the command line fills a reason: "{k}" with number k, for the numbers
  // the reason has; any other brace stays as it is.
  std::string out;
  std::string_view text = reason_template(reason.code);
  while (!text.empty()) {
    const std::size_t open = text.find('{');
    // Without a brace, open is npos and substr takes all that is left, so the tail is copied
    // before the loop ends.
    out.append(text.substr(0, open));
    if (open == std::string_view::npos) break;
    text.remove_prefix(open);
    // The size test keeps text[1] and text[2] in range. "{0}" gives 0, while "{x}" gives 120 - 48
    // = 72, which the bounds below turn away; an index is a single digit.
    const int k = text.size() >= 3 && text[2] == '}' ? text[1] - '0' : -1;
    // count is how many numbers this reason has, size() how many the container holds; k must be
    // below both before it is used as an index.
    if (k >= 0 && k < reason.count && k < static_cast<int>(reason.numbers.size())) {
      append_shortest(out, reason.numbers[static_cast<std::size_t>(k)].value);
      text.remove_prefix(3);
    } else {
      // Only the brace is consumed, so the characters after it are searched again and each pass
      // still moves forward.
      out.push_back('{');
      text.remove_prefix(1);
    }
  }
  return out;
}

void add_errors(py::module_& m) {
  no_triangle_type = make_exception(
      "spheric.NoTriangle",
      "No triangle has the given parts (a ValueError).\n\n"
      "Attributes: code, the reason's number (a spheric.Reason, as the array functions'\n"
      "status holds it); name, its name (\"ssa_sine_A_b\"). The message is the reason in the\n"
      "command line's words.");
  no_answer_type = make_exception(
      "spheric.NoAnswer",
      "No course, sight or amplitude for the given values (a ValueError).\n\n"
      "Attributes: code, the reason's number (a spheric.NavigationReason, as the array\n"
      "functions' status holds it); name, its name (\"antipodal\"). The message is the reason\n"
      "in the command line's words.");
  // The module gets a reference of its own, and the globals keep theirs for raising.
  m.add_object("NoTriangle", py::reinterpret_borrow<py::object>(no_triangle_type));
  m.add_object("NoAnswer", py::reinterpret_borrow<py::object>(no_answer_type));
  m.attr("_reason_names") = name_tuple(reason_names);
  m.attr("_navigation_reason_names") = name_tuple(navigation_reason_names);
}

void raise_no_triangle(const no_triangle& reason) {
  raise(no_triangle_type, static_cast<int>(reason.code), reason_name(reason.code),
        reason_words(reason));
}

// The navigation text has no numbers to fill in, so it skips reason_words and is only copied into
// a string.
void raise_no_answer(navigation_reason reason) {
  const std::string_view text = navigation_reason_text(reason);
  raise(no_answer_type, static_cast<int>(reason), navigation_reason_name(reason),
        std::string(text));
}

// The array functions call this while reading their inputs, before they release the GIL that
// setting an error needs.
void raise_type_error(const std::string& text) {
  PyErr_SetString(PyExc_TypeError, text.c_str());
  throw py::error_already_set();
}

// A plain ValueError without code or name, for a bad argument; a caller can thus tell it from
// NoTriangle and NoAnswer, which derive from the same class.
void raise_value_error(const std::string& text) {
  PyErr_SetString(PyExc_ValueError, text.c_str());
  throw py::error_already_set();
}

}  // namespace spheric::python
