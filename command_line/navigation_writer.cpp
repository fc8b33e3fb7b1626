#include "command_line/navigation_writer.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>
#include <variant>

#include "command_line/json_writer.h"
#include "command_line/value_text.h"
#include "runtime/text/quote.h"
#include "spheric/angle_text.h"
#include "window/rules/circle.h"

namespace spheric::command_line {
namespace {

// --- Plain text ---

void append_named(std::string& out, std::string_view name, double degrees, angle_form form,
                  angle_kind kind = angle_kind::angle) {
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
  const double tenths = std::round(miles * 10);
  std::snprintf(text, sizeof text, "%.1f", tenths == 0 ? 0.0 : tenths / 10);
  out.push_back(' ');
  out.append(name).push_back('=');
  out.append(text);
}

void append_parts_plain(std::string& out, const std::array<double, 5>& parts, angle_form form) {
  for (circular_part p : circle_order) append_named(out, part_name(p), parts[index_of(p)], form);
  out.push_back('\n');
}

void append_work_plain(std::string& out, const triangle_work& work, angle_form form) {
  out.append("work:");
  append_named(out, "height", work.height, form);
  append_named(out, "foot", work.foot, form);
  out.push_back('\n');
  for (int t = 0; t < work.count; ++t) {
    out.append("right triangle ").append(std::to_string(t + 1)).push_back(':');
    append_parts_plain(out, work.right[t], form);
  }
}

// "N66.7W", "S180", "N66°42.0′W": the letters around the magnitude.
void append_lettered(std::string& out, char before, double magnitude, char after, angle_form form) {
  out.push_back(before);
  append_angle(out, magnitude, form);
  if (after) out.push_back(after);
}

// --- JSON ---

void append_key(std::string& out, std::string_view key) {
  out.append(",\"").append(key).append("\":");
}

void append_number_or_null(std::string& out, std::string_view key, std::optional<double> value) {
  append_key(out, key);
  if (value) {
    append_json_number(out, *value);
  } else {
    out.append("null");
  }
}

void append_text_or_null(std::string& out, std::string_view key, std::string_view text) {
  append_key(out, key);
  if (text.empty()) {
    out.append("null");
  } else {
    text::append_json_string(out, text);
  }
}

void append_letter(std::string& out, std::string_view key, char letter) {
  append_key(out, key);
  if (letter) {
    out.push_back('"');
    out.push_back(letter);
    out.push_back('"');
  } else {
    out.append("null");
  }
}

void append_work_json(std::string& out, const std::optional<triangle>& t,
                      const triangle_work& work) {
  append_key(out, "work");
  if (!t) {
    out.append("null");
    return;
  }
  append_json_work(out, work);
}

void append_error_json(std::string& out, std::string_view error) {
  append_key(out, "error");
  if (error.empty()) {
    out.append("null");
  } else {
    out.append("{\"reason\":");
    text::append_json_string(out, error);
    out.push_back('}');
  }
}

// Each command's keys before "error", in order. A course with --radius has
// "distance_r" after its first two.
constexpr std::string_view sight_keys[] = {"Hc",        "Z",      "Z_from", "Z_toward", "Zn",
                                           "intercept", "toward", "note",   "work"};
constexpr std::string_view course_keys[] = {"distance", "distance_nm", "initial", "final",
                                            "vertex",   "note",        "work"};
constexpr std::string_view amplitude_keys[] = {"amplitude", "rising", "setting", "work"};

void append_nulls(std::string& out, std::span<const std::string_view> keys) {
  for (std::string_view key : keys) {
    append_key(out, key);
    out.append("null");
  }
}

void append_sight_json(std::string& out, const sight_answer& answer) {
  const sight_result& r = answer.result;
  if (!r.error.empty()) {
    append_nulls(out, sight_keys);
    append_error_json(out, r.error);
    return;
  }
  append_number_or_null(out, "Hc", r.hc);
  append_number_or_null(out, "Z", r.z);
  append_letter(out, "Z_from", r.z ? r.z_from : 0);
  append_letter(out, "Z_toward", r.z ? r.z_toward : 0);
  append_number_or_null(out, "Zn", r.zn);
  append_number_or_null(out, "intercept", r.intercept);
  append_key(out, "toward");
  out.append(!r.toward ? "null" : *r.toward ? "true" : "false");
  append_text_or_null(out, "note", r.note);
  append_work_json(out, r.triangle, r.work);
  append_error_json(out, r.error);
}

void append_course_json(std::string& out, const course_answer& answer) {
  const course_result& r = answer.result;
  if (!r.error.empty()) {
    const std::span<const std::string_view> keys = course_keys;
    append_nulls(out, keys.first(2));
    if (answer.radius) append_number_or_null(out, "distance_r", std::nullopt);
    append_nulls(out, keys.subspan(2));
    append_error_json(out, r.error);
    return;
  }
  append_number_or_null(out, "distance", r.distance);
  append_number_or_null(out, "distance_nm", r.distance_nm);
  if (answer.radius) {
    append_number_or_null(out, "distance_r", r.distance * std::numbers::pi / 180 * *answer.radius);
  }
  append_number_or_null(out, "initial", r.initial);
  append_number_or_null(out, "final", r.final);
  append_key(out, "vertex");
  if (const std::optional<course_vertex>& v = r.vertex) {
    out.append("{\"lat\":");
    append_json_number(out, v->lat);
    append_number_or_null(out, "lon", v->lon);
    append_number_or_null(out, "distance", v->distance);
    append_number_or_null(out, "distance_nm", v->distance_nm);
    append_key(out, "on_route");
    out.append(v->on_route ? "true" : "false").push_back('}');
  } else {
    out.append("null");
  }
  append_text_or_null(out, "note", r.note);
  append_work_json(out, r.triangle, r.work);
  append_error_json(out, r.error);
}

void append_amplitude_json(std::string& out, const amplitude_answer& answer) {
  const amplitude_result& r = answer.result;
  if (!r.error.empty()) {
    append_nulls(out, amplitude_keys);
    append_error_json(out, r.error);
    return;
  }
  append_number_or_null(out, "amplitude", r.amplitude);
  append_number_or_null(out, "rising", r.rising);
  append_number_or_null(out, "setting", r.setting);
  append_key(out, "work");
  if (r.work) {
    out.append("{\"right\":[");
    append_json_parts(out, *r.work);
    out.append("]}");
  } else {
    out.append("null");
  }
  append_error_json(out, r.error);
}

// A usage failure: every key of the command null, and the usage.
void append_usage_json(std::string& out, std::string_view command, const usage_failure& usage) {
  if (command == "sight") {
    append_nulls(out, sight_keys);
  } else if (command == "course") {
    append_nulls(out, course_keys);
  } else {
    append_nulls(out, amplitude_keys);
  }
  append_key(out, "error");
  out.append("{\"usage\":");
  text::append_json_string(out, usage.what);
  out.push_back('}');
}

}  // namespace

void append_sight_plain(std::string& out, const sight_answer& answer, angle_form form) {
  const sight_result& r = answer.result;
  if (!r.error.empty()) {
    out.append("no sight: ").append(r.error).push_back('\n');
    return;
  }
  out.append("Hc").push_back('=');
  append_angle(out, r.hc, form);
  out.append(" Z=");
  if (r.z) {
    append_lettered(out, r.z_from, *r.z, r.z_toward, form);
    append_named(out, "Zn", *r.zn, form);
  } else {
    out.append("none Zn=none");
  }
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
    append_distance(out, "distance_r", r.distance * std::numbers::pi / 180 * *answer.radius);
  }
  append_named(out, "initial", r.initial, form);
  append_named(out, "final", r.final, form);
  out.push_back('\n');
  if (const std::optional<course_vertex>& v = r.vertex) {
    out.append("vertex:");
    append_named(out, "lat", v->lat, form, angle_kind::latitude);
    if (v->lon) {
      append_named(out, "lon", *v->lon, form, angle_kind::longitude);
    } else {
      out.append(" lon=none");
    }
    append_named(out, "distance", v->distance, form);
    append_miles(out, "distance_nm", v->distance_nm, form);
    out.append(v->on_route ? " on the route\n" : " beyond the route\n");
  } else {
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

void append_navigation_json(std::string& out, const line_result& result) {
  out.push_back('{');
  if (result.line) out.append("\"line\":").append(std::to_string(*result.line)).push_back(',');
  out.append("\"command\":");
  text::append_json_string(out, result.command);
  struct json_visitor {
    std::string& out;
    std::string_view command;
    void operator()(const usage_failure& usage) const { append_usage_json(out, command, usage); }
    void operator()(const fault_failure&) const {}
    void operator()(const right_triangle_answer&) const {}
    void operator()(const general_triangle_answer&) const {}
    void operator()(const sight_answer& a) const { append_sight_json(out, a); }
    void operator()(const course_answer& a) const { append_course_json(out, a); }
    void operator()(const amplitude_answer& a) const { append_amplitude_json(out, a); }
  };
  std::visit(json_visitor{out, result.command}, result.answer);
  out.append("}\n");
}

}  // namespace spheric::command_line
