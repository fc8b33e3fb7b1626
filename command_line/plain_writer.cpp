#include "command_line/plain_writer.h"

#include <iterator>
#include <utility>
#include <variant>

#include "command_line/error_writer.h"
#include "command_line/value_text.h"
#include "spheric/angle_text.h"

namespace spheric::command_line {
namespace {

void append_parts(std::string& out, const std::array<double, 5>& parts, angle_form form) {
  for (circular_part p : circle_order) {
    if (index_of(p)) out.push_back(' ');
    out.append(part_name(p)).push_back('=');
    if (form == angle_form::decimal) {
      append_exact(out, parts[index_of(p)]);
    } else {
      append_angle(out, parts[index_of(p)], form);
    }
  }
  out.push_back('\n');
}

// A right triangle's line shows a b c A B; a general one adds C and the
// excess.
void append_triangle(std::string& out, const triangle& t, bool general, angle_form form) {
  const std::pair<const char*, double> values[] = {
      {"a", t.a}, {"b", t.b}, {"c", t.c}, {"A", t.A}, {"B", t.B}, {"C", t.C}, {"excess", t.excess}};
  for (std::size_t i = 0; i < (general ? 7 : 5); ++i) {
    if (i) out.push_back(' ');
    out.append(values[i].first).push_back('=');
    append_angle(out, values[i].second, form);
  }
}

// With --radius: the area and the sides' lengths, always decimal.
void append_measures(std::string& out, const triangle& t, std::optional<double> radius) {
  if (!radius) return;
  const triangle_measures m = measures_of(t, *radius);
  const std::pair<const char*, double> values[] = {{" area=", m.area},
                                                   {" a_length=", m.a_length},
                                                   {" b_length=", m.b_length},
                                                   {" c_length=", m.c_length}};
  for (const auto& [name, value] : values) {
    out.append(name);
    append_shortest(out, value);
  }
}

const char* triangle_label(const triangle_set& set, int t) {
  return set.count == 1 ? "triangle: " : t == 0 ? "triangle 1: " : "triangle 2: ";
}

void append_no_triangle(std::string& out, const triangle_set& set, angle_form form) {
  out.append("no triangle: ");
  append_reason(out, set, form);
  out.push_back('\n');
}

void append_triangles(std::string& out, const right_triangle_answer& answer, angle_form form) {
  const triangle_set& set = answer.triangles;
  for (int t = 0; t < set.count; ++t) {
    out.append(triangle_label(set, t));
    append_triangle(out, set.triangles[t], false, form);
    append_measures(out, set.triangles[t], answer.radius);
    if (answer.window.triangle == t) out.append(" (the window's)");
    out.push_back('\n');
  }
  if (set.count == 0) append_no_triangle(out, set, form);
}

// The work: the perpendicular, then each right triangle it makes as its five
// circular parts, indented under it.
void append_work(std::string& out, const triangle_work& work, angle_form form) {
  out.append("work: height=");
  append_angle(out, work.height, form);
  out.append(" foot=");
  append_angle(out, work.foot, form);
  if (work.count == 1) out.append(" (the foot on a vertex: one right triangle)");
  if (work.count == 0) out.append(" (C is the pole of side c: every point of it is a foot)");
  out.push_back('\n');
  for (int k = 0; k < work.count; ++k) {
    out.append("  right ").append(std::to_string(k + 1)).append(":");
    for (circular_part p : circle_order) {
      out.append(" ").append(part_name(p)).push_back('=');
      append_angle(out, work.right[k][index_of(p)], form);
    }
    out.push_back('\n');
  }
}

void append_general(std::string& out, const general_triangle_answer& answer, angle_form form) {
  const triangle_set& set = answer.triangles;
  for (int t = 0; t < set.count; ++t) {
    out.append(triangle_label(set, t));
    append_triangle(out, set.triangles[t], true, form);
    append_measures(out, set.triangles[t], answer.radius);
    out.push_back('\n');
    if (answer.has_work) append_work(out, answer.work[t], form);
  }
  if (set.count == 0) append_no_triangle(out, set, form);
}

void append_mismatch(std::string& out, const window_mismatch& m, angle_form form) {
  out.append("window: its parts describe another triangle: ");
  out.append(part_name(circle_order[m.part_index])).push_back('=');
  append_angle(out, m.window_value, form);
  out.append(" where the triangle has ");
  append_angle(out, m.triangle_value, form);
  out.push_back('\n');
}

template <class answer_type>
void append_disagreement(std::string& out, const answer_type& answer, angle_form form) {
  out.append("disagreement:");
  const auto given = answer.given_list();
  for (std::size_t i = 0; i < given.size(); ++i) {
    out.push_back(' ');
    out.append(name_of(given[i])).push_back('=');
    if (const std::optional<double>& d = (*answer.disagreement)[i]) {
      append_angle(out, *d, form);
    } else {
      out.append("none");
    }
  }
  out.append(answer.inconsistent ? " inconsistent (beyond " : " consistent (within ");
  append_shortest(out, tolerance_degrees);
  out.append(" degrees)\n");
}

struct plain_visitor {
  std::string& out;
  angle_form form;

  void operator()(const usage_failure&) const {}
  void operator()(const fault_failure&) const {}
  void operator()(const right_triangle_answer& answer) const {
    if (answer.parts) append_parts(out, *answer.parts, form);
    append_triangles(out, answer, form);
    if (answer.window.mismatch) append_mismatch(out, *answer.window.mismatch, form);
    if (answer.disagreement) append_disagreement(out, answer, form);
  }
  void operator()(const general_triangle_answer& answer) const {
    append_general(out, answer, form);
    if (answer.disagreement) append_disagreement(out, answer, form);
  }
  // A command's line has its own writer (navigation_writer.h).
  void operator()(const sight_answer&) const {}
  void operator()(const course_answer&) const {}
  void operator()(const amplitude_answer&) const {}
};

}  // namespace

void append_triangle_plain(std::string& out, const line_result& result, angle_form form) {
  std::visit(plain_visitor{out, form}, result.answer);
}

}  // namespace spheric::command_line
