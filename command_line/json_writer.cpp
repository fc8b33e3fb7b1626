#include "command_line/json_writer.h"

#include <variant>

#include "command_line/error_writer.h"
#include "command_line/json_text.h"

namespace spheric::command_line {
namespace {

void open_line(json_text& json, std::optional<long long> line) {
  json.open_object();
  if (line) {
    json.key("line");
    json.integer(*line);
  }
}

void close_line(json_text& json, std::string& out) {
  json.close_object();
  out.push_back('\n');
}

// A line that gave no parts, a usage error or a fault: every key but
// "error" empty.
void append_empty_keys(json_text& json) {
  json.key("parts");
  json.null();
  json.key("triangles");
  json.open_list();
  json.close_list();
  for (std::string_view key : {"window", "work", "disagreement"}) {
    json.key(key);
    json.null();
  }
  json.key("inconsistent");
  json.boolean(false);
  json.key("error");
}

void append_usage(json_text& json, const usage_failure& usage) {
  json.open_object();
  json.key("usage");
  json.string(usage.what);
  json.close_object();
}

void append_fault(json_text& json, const fault_failure& fault) {
  json.open_object();
  json.key("number");
  json.integer(fault.number);
  json.key("message");
  json.string(fault.message);
  json.key("module");
  json.string(fault.module);
  json.key("position");
  if (fault.position) {
    json.integer(*fault.position);
  } else {
    json.null();
  }
  json.close_object();
}

// With a radius, a measure too large for a double (a vast radius) is null.
void append_triangle(json_text& json, const triangle& t, std::optional<double> radius) {
  json.open_object();
  json.key("a");
  json.number(t.a);
  json.key("b");
  json.number(t.b);
  json.key("c");
  json.number(t.c);
  json.key("A");
  json.number(t.A);
  json.key("B");
  json.number(t.B);
  json.key("C");
  json.number(t.C);
  json.key("excess");
  json.number(t.excess);
  if (radius) {
    const triangle_measures m = measures_of(t, *radius);
    json.key("area");
    json.finite_or_null(m.area);
    json.key("a_length");
    json.finite_or_null(m.a_length);
    json.key("b_length");
    json.finite_or_null(m.b_length);
    json.key("c_length");
    json.finite_or_null(m.c_length);
  }
  json.close_object();
}

void append_triangles(json_text& json, const triangle_set& set, std::optional<double> radius) {
  json.key("triangles");
  json.open_list();
  for (int t = 0; t < set.count; ++t) append_triangle(json, set.triangles[t], radius);
  json.close_list();
}

// Each triangle's work: the perpendicular and the right triangles it makes.
void append_works(json_text& json, const general_triangle_answer& answer) {
  json.key("work");
  if (!answer.has_work) return json.null();
  json.open_list();
  for (int t = 0; t < answer.triangles.count; ++t) append_work(json, answer.work[t]);
  json.close_list();
}

circular_part key_of(const given_part& g) {
  return g.part;
}
element key_of(const given_element& g) {
  return g.element;
}

template <class answer_type>
void append_disagreement(json_text& json, const answer_type& answer) {
  json.key("disagreement");
  json.open_object();
  const auto given = answer.given_list();
  for (std::size_t i = 0; i < given.size(); ++i) {
    json.key(key_of(given[i]));
    json.number_or_null(answer.disagreement ? (*answer.disagreement)[i] : std::nullopt);
  }
  json.close_object();
  json.key("inconsistent");
  json.boolean(answer.inconsistent);
}

void append_error_of(json_text& json, const triangle_set& set) {
  json.key("error");
  if (set.count) return json.null();
  std::string reason;
  append_reason(reason, set, angle_form::decimal);
  json.open_object();
  json.key("reason");
  json.string(reason);
  json.close_object();
}

struct json_visitor {
  json_text& json;

  void operator()(const usage_failure& usage) const {
    append_empty_keys(json);
    append_usage(json, usage);
  }
  void operator()(const fault_failure& fault) const {
    append_empty_keys(json);
    append_fault(json, fault);
  }
  void operator()(const right_triangle_answer& answer) const {
    json.key("parts");
    if (answer.parts) {
      append_parts(json, *answer.parts);
    } else {
      json.null();
    }
    append_triangles(json, answer.triangles, answer.radius);
    json.key("window");
    if (answer.window.triangle) {
      json.integer(*answer.window.triangle);
    } else {
      json.null();
    }
    json.key("work");
    json.null();
    append_disagreement(json, answer);
    append_error_of(json, answer.triangles);
  }
  void operator()(const general_triangle_answer& answer) const {
    json.key("parts");
    json.null();
    append_triangles(json, answer.triangles, answer.radius);
    json.key("window");
    json.null();
    append_works(json, answer);
    append_disagreement(json, answer);
    append_error_of(json, answer.triangles);
  }
  // A command's line has its own writer (navigation_writer.h).
  void operator()(const sight_answer&) const {}
  void operator()(const course_answer&) const {}
  void operator()(const amplitude_answer&) const {}
};

}  // namespace

void append_triangle_json(std::string& out, const line_result& result) {
  json_text json(out);
  open_line(json, result.line);
  std::visit(json_visitor{json}, result.answer);
  close_line(json, out);
}

}  // namespace spheric::command_line
