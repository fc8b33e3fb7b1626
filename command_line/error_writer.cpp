#include "command_line/error_writer.h"

#include <algorithm>
#include <array>
#include <variant>

#include "command_line/usage_text.h"
#include "command_line/value_text.h"
#include "spheric/angle_text.h"

namespace spheric::command_line {

void append_line_prefix(std::string& err, std::optional<long long> line) {
  err.append("spheric: ");
  if (line) err.append("line ").append(std::to_string(*line)).append(": ");
}

void append_fault_text(std::string& out, const fault_failure& fault) {
  out.append("fault ").append(std::to_string(fault.number)).append(": ").append(fault.message);
  out.append(" (module ").append(fault.module);
  if (fault.position) {
    out.append(", position ").append(std::to_string(*fault.position)).push_back(')');
  } else {
    out.append(", no position)");
  }
}

void append_error(std::string& err, const line_result& result) {
  if (const auto* usage = std::get_if<usage_failure>(&result.answer)) {
    append_line_prefix(err, result.line);
    err.append(usage->what).push_back('\n');
    if (!result.line) {
      err.append(synopsis_of(result.what)).push_back('\n');
    }
  } else if (const auto* fault = std::get_if<fault_failure>(&result.answer)) {
    append_line_prefix(err, result.line);
    append_fault_text(err, *fault);
    err.push_back('\n');
  }
}

void append_filled(std::string& out, std::string_view text, std::span<const reason_value> numbers,
                   angle_form form) {
  while (!text.empty()) {
    const std::size_t open = text.find('{');
    out.append(text.substr(0, open));
    if (open == std::string_view::npos) return;
    text.remove_prefix(open);
    std::size_t index = numbers.size();  // none
    if (text.size() >= 3 && text[1] >= '0' && text[1] <= '3' && text[2] == '}') {
      index = static_cast<std::size_t>(text[1] - '0');
    }
    if (index < numbers.size()) {
      const reason_value& n = numbers[index];
      if (n.is_angle) {
        append_angle(out, n.value, form);
      } else {
        append_shortest(out, n.value);
      }
      text.remove_prefix(3);
    } else {
      out.push_back('{');
      text.remove_prefix(1);
    }
  }
}

void append_reason(std::string& out, const triangle_set& set, angle_form form) {
  const no_triangle& reason = set.reason;
  std::array<reason_value, 4> numbers{};
  const std::size_t count = std::min<std::size_t>(reason.count, numbers.size());
  for (std::size_t i = 0; i < count; ++i) {
    numbers[i] = {reason.numbers[i].value, reason.numbers[i].is_angle};
  }
  append_filled(out, reason_template(reason.code), std::span(numbers.data(), count), form);
}

}  // namespace spheric::command_line
