#include "command_line/line_result.h"

#include <numbers>

namespace spheric::command_line {

triangle_measures measures_of(const triangle& t, double radius) {
  constexpr double radians = std::numbers::pi / 180;
  return {t.excess * radians * radius * radius, t.a * radians * radius, t.b * radians * radius,
          t.c * radians * radius};
}

std::string_view name_of(const given_part& g) {
  return part_name(g.part);
}

std::string_view name_of(const given_element& g) {
  return element_name(g.element);
}

double course_answer::distance_r() const {
  return result.distance * std::numbers::pi / 180 * *radius;
}

int status_of(const line_result& result) {
  struct status_visitor {
    int operator()(const usage_failure&) const { return 2; }
    int operator()(const fault_failure& f) const { return f.status; }
    int operator()(const right_triangle_answer& a) const { return a.triangles.count == 0 ? 1 : 0; }
    int operator()(const general_triangle_answer& a) const {
      return a.triangles.count == 0 ? 1 : 0;
    }
    int operator()(const sight_answer& a) const { return a.result.error.empty() ? 0 : 1; }
    int operator()(const course_answer& a) const { return a.result.error.empty() ? 0 : 1; }
    int operator()(const amplitude_answer& a) const { return a.result.error.empty() ? 0 : 1; }
  };
  return std::visit(status_visitor{}, result.answer);
}

}  // namespace spheric::command_line
