#include "command_line/json_writer.h"

#include <cmath>
#include <iterator>
#include <utility>
#include <variant>

#include "command_line/error_writer.h"
#include "command_line/navigation_writer.h"
#include "command_line/value_text.h"
#include "runtime/text/quote.h"
#include "spheric/angle_text.h"

namespace spheric::command_line {
namespace {

void append_key(std::string& out, std::string_view key) {
  out.push_back('"');
  out.append(key).append("\":");
}

void append_start(std::string& out, std::optional<long long> line) {
  out.push_back('{');
  if (line) out.append("\"line\":").append(std::to_string(*line)).push_back(',');
}

// A line that gave no parts: a usage error or a fault, as its error object.
void append_failure(std::string& out, std::optional<long long> line,
                    const std::string& error_object) {
  append_start(out, line);
  out.append(
      "\"parts\":null,\"triangles\":[],\"window\":null,\"work\":null,\"disagreement\":null,"
      "\"inconsistent\":false,\"error\":");
  out.append(error_object).append("}\n");
}

std::string usage_object(const usage_failure& usage) {
  std::string object = "{\"usage\":";
  text::append_json_string(object, usage.what);
  object.push_back('}');
  return object;
}

std::string fault_object(const fault_failure& fault) {
  std::string object = "{\"number\":" + std::to_string(fault.number) + ",\"message\":";
  text::append_json_string(object, fault.message);
  object.append(",\"module\":");
  text::append_json_string(object, fault.module);
  object.append(",\"position\":");
  object.append(fault.position ? std::to_string(*fault.position) : "null").push_back('}');
  return object;
}

// A measure too large for a double (a vast radius) is null.
void append_measure(std::string& out, double value) {
  if (std::isfinite(value)) {
    append_json_number(out, value);
  } else {
    out.append("null");
  }
}

void append_triangle(std::string& out, const triangle& t, std::optional<double> radius) {
  const std::pair<const char*, double> values[] = {
      {"a", t.a}, {"b", t.b}, {"c", t.c}, {"A", t.A}, {"B", t.B}, {"C", t.C}, {"excess", t.excess}};
  out.push_back('{');
  for (std::size_t i = 0; i < std::size(values); ++i) {
    if (i) out.push_back(',');
    append_key(out, values[i].first);
    append_json_number(out, values[i].second);
  }
  if (radius) {
    const triangle_measures m = measures_of(t, *radius);
    const std::pair<const char*, double> measures[] = {{"area", m.area},
                                                       {"a_length", m.a_length},
                                                       {"b_length", m.b_length},
                                                       {"c_length", m.c_length}};
    for (const auto& [name, value] : measures) {
      out.push_back(',');
      append_key(out, name);
      append_measure(out, value);
    }
  }
  out.push_back('}');
}

void append_triangle_list(std::string& out, const triangle_set& set, std::optional<double> radius) {
  out.append("\"triangles\":[");
  for (int t = 0; t < set.count; ++t) {
    if (t) out.push_back(',');
    append_triangle(out, set.triangles[t], radius);
  }
  out.push_back(']');
}

void append_values(std::string& out, const right_triangle_answer& answer) {
  out.append("\"parts\":");
  append_json_parts(out, answer.parts);
  out.push_back(',');
  append_triangle_list(out, answer.triangles, answer.radius);
  out.append(",\"window\":");
  out.append(answer.window.triangle ? std::to_string(*answer.window.triangle) : "null");
  out.append(",\"work\":null");
}

// Each triangle's work: the perpendicular and the right triangles it makes,
// each as its five circular parts by name.
void append_work(std::string& out, const general_triangle_answer& answer) {
  if (!answer.has_work) {
    out.append(",\"work\":null");
    return;
  }
  out.append(",\"work\":[");
  for (int t = 0; t < answer.triangles.count; ++t) {
    if (t) out.push_back(',');
    append_json_work(out, answer.work[t]);
  }
  out.push_back(']');
}

template <class answer_type>
void append_disagreement(std::string& out, const answer_type& answer) {
  out.append(",\"disagreement\":{");
  const auto given = answer.given_list();
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (i) out.push_back(',');
    append_key(out, name_of(given[i]));
    const std::optional<double> d = answer.disagreement ? (*answer.disagreement)[i] : std::nullopt;
    if (d) {
      append_json_number(out, *d);
    } else {
      out.append("null");
    }
  }
  out.append("},\"inconsistent\":").append(answer.inconsistent ? "true" : "false");
}

void append_error_of(std::string& out, const triangle_set& set) {
  out.append(",\"error\":");
  if (set.count == 0) {
    std::string reason;
    append_reason(reason, set, angle_form::decimal);
    out.append("{\"reason\":");
    text::append_json_string(out, reason);
    out.push_back('}');
  } else {
    out.append("null");
  }
  out.append("}\n");
}

struct json_visitor {
  std::string& out;
  std::optional<long long> line;

  void operator()(const usage_failure& usage) const {
    append_failure(out, line, usage_object(usage));
  }
  void operator()(const fault_failure& fault) const {
    append_failure(out, line, fault_object(fault));
  }
  void operator()(const right_triangle_answer& answer) const {
    append_start(out, line);
    append_values(out, answer);
    append_disagreement(out, answer);
    append_error_of(out, answer.triangles);
  }
  void operator()(const general_triangle_answer& answer) const {
    append_start(out, line);
    out.append("\"parts\":null,");
    append_triangle_list(out, answer.triangles, answer.radius);
    out.append(",\"window\":null");
    append_work(out, answer);
    append_disagreement(out, answer);
    append_error_of(out, answer.triangles);
  }
  // A navigation line's answers are written by append_navigation_json.
  void operator()(const sight_answer&) const {}
  void operator()(const course_answer&) const {}
  void operator()(const amplitude_answer&) const {}
};

}  // namespace

void append_json_number(std::string& out, double value) {
  if (value == 0 && std::signbit(value)) {
    out.append("-0.0");
  } else {
    append_shortest(out, value);
  }
}

void append_json_parts(std::string& out, const std::array<double, 5>& parts) {
  out.push_back('{');
  for (circular_part p : circle_order) {
    if (index_of(p)) out.push_back(',');
    append_key(out, part_name(p));
    append_json_number(out, parts[index_of(p)]);
  }
  out.push_back('}');
}

void append_json_work(std::string& out, const triangle_work& work) {
  out.append("{\"height\":");
  append_json_number(out, work.height);
  out.append(",\"foot\":");
  append_json_number(out, work.foot);
  out.append(",\"right\":[");
  for (int k = 0; k < work.count; ++k) {
    if (k) out.push_back(',');
    append_json_parts(out, work.right[k]);
  }
  out.append("]}");
}

void append_json(std::string& out, const line_result& result) {
  if (!result.command.empty()) return append_navigation_json(out, result);
  std::visit(json_visitor{out, result.line}, result.answer);
}

}  // namespace spheric::command_line
