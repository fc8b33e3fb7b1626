/*
 * Writes a navigation command's result as plain text or as one JSON object, with std::visit
 * picking the writer that fits the answer held. In plain text a solver's error takes the place of
 * the answer as a single line. In JSON it leaves the answer's keys in their usual order, each
 * null, and gives the reason under the last key. The helpers append piece by piece to one text, so
 * the order of calls is the order of the output.
 */
#include "command_line/navigation_writer.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <variant>

#include "command_line/json_text.h"
#include "command_line/value_text.h"
#include "spheric/angle_text.h"

namespace spheric::command_line {
namespace {

// --- Plain text ---

void append_named(std::string& out, std::string_view name, double degrees, angle_form form,
                  angle_kind kind = angle_kind::angle) {
  // The leading space parts a value from what stands before it, so a line that opens with a value,
  // as the one with Hc does, writes that first one by hand.
  out.push_back(' ');
  out.append(name).push_back('=');
  append_angle(out, degrees, form, kind);
}

// A distance or a count: decimal in every form.
void append_distance(std::string& out, std::string_view name, double value) {
  out.push_back(' ');
  out.append(name).push_back('=');
  append_shortest(out, value);
}

// Nautical miles: minutes of arc, so to a tenth under --dm as the minutes
// are (a magnitude of at most 21600 here), and never "-0.0".
void append_miles(std::string& out, std::string_view name, double miles, angle_form form) {
  if (form != angle_form::dm) return append_distance(out, name, miles);
  char text[32];
  // Rounding comes before the test for zero: -0.04 becomes -0.4, rounds to -0, compares equal to 0
  // and is written 0.0. A value of -4.23 becomes -42 and is written -4.2.
  const double tenths = std::round(miles * 10);
  std::snprintf(text, sizeof text, "%.1f", tenths == 0 ? 0.0 : tenths / 10);
  out.push_back(' ');
  out.append(name).push_back('=');
  out.append(text);
}

void append_parts_plain(std::string& out, const std::array<double, 5>& parts, angle_form form) {
  // circle_order sets the order of printing and index_of the place in the array, so the two need
  // not agree.
  for (circular_part p : circle_order) append_named(out, part_name(p), parts[index_of(p)], form);
  out.push_back('\n');
}

void append_work_plain(std::string& out, const triangle_work& work, angle_form form) {
  out.append("work:");
  append_named(out, "height", work.height, form);
  append_named(out, "foot", work.foot, form);
  out.push_back('\n');
  // Only the first `count` entries of `right` are written, numbered from 1 in the text.
  for (int t = 0; t < work.count; ++t) {
    out.append("right triangle ").append(std::to_string(t + 1)).push_back(':');
    append_parts_plain(out, work.right[t], form);
  }
}

// "N66.7W", "S180", "N66°42.0′W": the letters around the magnitude.
void append_lettered(std::string& out, char before, double magnitude, char after, angle_form form) {
  out.push_back(before);
  append_angle(out, magnitude, form);
  // A zero character stands for no letter; appended, it would put a NUL byte into the text.
  if (after) out.push_back(after);
}

// --- JSON ---

// Each command's keys before "error", in order. A course with --radius has
// "distance_r" after its first two.
constexpr std::string_view sight_keys[] = {"Hc",        "Z",      "Z_from", "Z_toward", "Zn",
                                           "intercept", "toward", "note",   "work"};
// The key lists serve results without an answer, while the writers below name the same keys again
// for an answer. A key added or moved in one place has to change in the other too. "error" is not
// listed because append_error_json or append_usage_json writes it last.
constexpr std::string_view course_keys[] = {"distance", "distance_nm", "initial", "final",
                                            "vertex",   "note",        "work"};
constexpr std::string_view amplitude_keys[] = {"amplitude", "rising", "setting", "work"};

void append_nulls(json_text& json, std::span<const std::string_view> keys) {
  for (std::string_view key : keys) {
    json.key(key);
    json.null();
  }
}

void append_member(json_text& json, std::string_view key, std::optional<double> value) {
  json.key(key);
  json.number_or_null(value);
}

void append_work_json(json_text& json, const std::optional<triangle>& t,
                      const triangle_work& work) {
  json.key("work");
  // The triangle's own values are not used here: its presence decides whether the work is written
  // or null.
  if (!t) return json.null();
  append_work(json, work);
}

void append_error_json(json_text& json, std::string_view error) {
  json.key("error");
  if (error.empty()) return json.null();
  json.open_object();
  json.key("reason");
  json.string(error);
  json.close_object();
}

void append_sight_json(json_text& json, const sight_answer& answer) {
  const sight_result& r = answer.result;
  // With an error no other value of the result is read; the keys are written as nulls and the
  // function ends here.
  if (!r.error.empty()) {
    append_nulls(json, sight_keys);
    return append_error_json(json, r.error);
  }
  append_member(json, "Hc", r.hc);
  append_member(json, "Z", r.z);
  json.key("Z_from");
  // The letters count only beside a Z, so without one a zero is passed in place of whatever the
  // result holds.
  json.letter_or_null(r.z ? r.z_from : 0);
  json.key("Z_toward");
  json.letter_or_null(r.z ? r.z_toward : 0);
  append_member(json, "Zn", r.zn);
  append_member(json, "intercept", r.intercept);
  json.key("toward");
  // Three states: true for toward, false for away, and null when there is no direction to give.
  if (r.toward) {
    json.boolean(*r.toward);
  } else {
    json.null();
  }
  json.key("note");
  json.string_or_null(r.note);
  append_work_json(json, r.triangle, r.work);
  append_error_json(json, r.error);
}

void append_course_json(json_text& json, const course_answer& answer) {
  const course_result& r = answer.result;
  if (!r.error.empty()) {
    const std::span<const std::string_view> keys = course_keys;
    // distance_r comes third in an answer, so the list is split after two keys to keep the same
    // order here. This relies on distance and distance_nm standing first in course_keys.
    append_nulls(json, keys.first(2));
    if (answer.radius) append_member(json, "distance_r", std::nullopt);
    append_nulls(json, keys.subspan(2));
    return append_error_json(json, r.error);
  }
  append_member(json, "distance", r.distance);
  append_member(json, "distance_nm", r.distance_nm);
  if (answer.radius) append_member(json, "distance_r", answer.distance_r());
  append_member(json, "initial", r.initial);
  append_member(json, "final", r.final);
  json.key("vertex");
  if (const std::optional<course_vertex>& v = r.vertex) {
    json.open_object();
    append_member(json, "lat", v->lat);
    append_member(json, "lon", v->lon);
    append_member(json, "distance", v->distance);
    append_member(json, "distance_nm", v->distance_nm);
    json.key("on_route");
    json.boolean(v->on_route);
    json.close_object();
  } else {
    json.null();
  }
  json.key("note");
  json.string_or_null(r.note);
  append_work_json(json, r.triangle, r.work);
  append_error_json(json, r.error);
}

void append_amplitude_json(json_text& json, const amplitude_answer& answer) {
  const amplitude_result& r = answer.result;
  if (!r.error.empty()) {
    append_nulls(json, amplitude_keys);
    return append_error_json(json, r.error);
  }
  append_member(json, "amplitude", r.amplitude);
  append_member(json, "rising", r.rising);
  append_member(json, "setting", r.setting);
  json.key("work");
  // The amplitude has a single right triangle, so the list holds one set of parts and there is no
  // height or foot.
  if (r.work) {
    json.open_object();
    json.key("right");
    json.open_list();
    append_parts(json, *r.work);
    json.close_list();
    json.close_object();
  } else {
    json.null();
  }
  append_error_json(json, r.error);
}

// A usage failure: every key of the command null, and the usage.
void append_usage_json(json_text& json, command c, const usage_failure& usage) {
  // With no answer to go by, the command decides which keys are written. write_line sends a
  // triangle's line to another writer, so from there only the three commands arrive.
  switch (c) {
    case command::sight:
      append_nulls(json, sight_keys);
      break;
    case command::course:
      append_nulls(json, course_keys);
      break;
    case command::amplitude:
    case command::triangle:
      append_nulls(json, amplitude_keys);
      break;
  }
  json.key("error");
  json.open_object();
  json.key("usage");
  json.string(usage.what);
  json.close_object();
}

void append_sight_plain(std::string& out, const sight_answer& answer, angle_form form) {
  const sight_result& r = answer.result;
  if (!r.error.empty()) {
    out.append("no sight: ").append(r.error).push_back('\n');
    return;
  }
  out.append("Hc").push_back('=');
  append_angle(out, r.hc, form);
  out.append(" Z=");
  // Z and Zn have to be present together: only Z is tested before both are read.
  if (r.z) {
    append_lettered(out, r.z_from, *r.z, r.z_toward, form);
    append_named(out, "Zn", *r.zn, form);
  } else {
    out.append("none Zn=none");
  }
  // The number keeps its sign although the word after it tells the direction too, as in
  // "intercept=-4.2 away".
  if (r.intercept) {
    append_miles(out, "intercept", *r.intercept, form);
    if (r.toward) out.append(*r.toward ? " toward" : " away");
  }
  out.push_back('\n');
  if (!r.note.empty()) out.append("note: ").append(r.note).push_back('\n');
  if (r.triangle) append_work_plain(out, r.work, form);
}

void append_course_plain(std::string& out, const course_answer& answer, angle_form form) {
  const course_result& r = answer.result;
  if (!r.error.empty()) {
    out.append("no course: ").append(r.error).push_back('\n');
    return;
  }
  out.append("distance").push_back('=');
  append_angle(out, r.distance, form);
  append_miles(out, "distance_nm", r.distance_nm, form);
  if (answer.radius) {
    append_distance(out, "distance_r", answer.distance_r());
  }
  append_named(out, "initial", r.initial, form);
  append_named(out, "final", r.final, form);
  out.push_back('\n');
  if (const std::optional<course_vertex>& v = r.vertex) {
    out.append("vertex:");
    append_named(out, "lat", v->lat, form, angle_kind::latitude);
    // A vertex can lack its longitude alone, so that is tested apart from the vertex itself.
    if (v->lon) {
      append_named(out, "lon", *v->lon, form, angle_kind::longitude);
    } else {
      out.append(" lon=none");
    }
    append_named(out, "distance", v->distance, form);
    append_miles(out, "distance_nm", v->distance_nm, form);
    out.append(v->on_route ? " on the route\n" : " beyond the route\n");
  } else {
    // In plain text a course's note appears only here, as the reason why there is no vertex.
    out.append("vertex: none (").append(r.note).append(")\n");
  }
  if (r.triangle) append_work_plain(out, r.work, form);
}

void append_amplitude_plain(std::string& out, const amplitude_answer& answer, angle_form form) {
  const amplitude_result& r = answer.result;
  if (!r.error.empty()) {
    out.append("no rising or setting: ").append(r.error).push_back('\n');
    return;
  }
  out.append("amplitude").push_back('=');
  append_angle(out, r.amplitude, form);
  // The letter N or S replaces the sign, so the names take the magnitude: an amplitude of -23.4
  // toward S gives E23.4S and W23.4S.
  const double magnitude = std::fabs(r.amplitude);
  append_named(out, "rising", r.rising, form);
  out.push_back(' ');
  append_lettered(out, 'E', magnitude, r.toward, form);
  append_named(out, "setting", r.setting, form);
  out.push_back(' ');
  append_lettered(out, 'W', magnitude, r.toward, form);
  out.push_back('\n');
  if (r.work) {
    out.append("right triangle:");
    append_parts_plain(out, *r.work, form);
  }
}

}  // namespace

void append_navigation_plain(std::string& out, const line_result& result, angle_form form) {
  struct plain_visitor {
    std::string& out;
    angle_form form;
    // std::visit needs an overload for each alternative, so those without text here get empty
    // ones. A failure's lines are left to append_error, which write_line calls first.
    void operator()(const usage_failure&) const {}
    void operator()(const fault_failure&) const {}
    void operator()(const right_triangle_answer&) const {}
    void operator()(const general_triangle_answer&) const {}
    void operator()(const sight_answer& a) const { append_sight_plain(out, a, form); }
    void operator()(const course_answer& a) const { append_course_plain(out, a, form); }
    void operator()(const amplitude_answer& a) const { append_amplitude_plain(out, a, form); }
  };
  std::visit(plain_visitor{out, form}, result.answer);
}

void append_navigation_json(std::string& out, const line_result& result) {
  json_text json(out);
  json.open_object();
  // Without a line number the key is left out altogether, not written as null.
  if (result.line) {
    json.key("line");
    json.integer(*result.line);
  }
  json.key("command");
  json.string(command_word(result.what));
  struct json_visitor {
    json_text& json;
    // Carried along because append_usage_json needs the command to choose its keys.
    command what;
    void operator()(const usage_failure& usage) const { append_usage_json(json, what, usage); }
    void operator()(const fault_failure&) const {}
    void operator()(const right_triangle_answer&) const {}
    void operator()(const general_triangle_answer&) const {}
    void operator()(const sight_answer& a) const { append_sight_json(json, a); }
    void operator()(const course_answer& a) const { append_course_json(json, a); }
    void operator()(const amplitude_answer& a) const { append_amplitude_json(json, a); }
  };
  std::visit(json_visitor{json, result.what}, result.answer);
  json.close_object();
  // Added after the object is closed, so the line end stands outside it.
  out.push_back('\n');
}

}  // namespace spheric::command_line
