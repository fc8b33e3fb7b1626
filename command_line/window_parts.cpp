#include "command_line/window_parts.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "runtime/faults/fault.h"
#include "window/rules/known.h"
#include "window/rules/solve.h"
#include "window/rules/trig/trig.h"

namespace spheric::command_line {
namespace {

// The text of the module a fault arose in, from the names its site carries:
// the included unit's name where it lies in one ("TRIG"), else the module's
// ("SPHERIC").
std::string_view module_text(const fault_module& module) {
  return module.include_file.empty() ? module.name : module.include_file;
}

// The window's parts, by the window's code: given parts converted and stored
// in circle order, the rest solved, all converted back. A fault propagates.
void parts_of(window::known& store, const line_parts& given, std::array<double, 5>& parts) {
  store.clear_known();
  for (circular_part p : circle_order) {
    if (given.has(index_of(p))) {
      store.insert_known(p, window::trig::deg_to_rad(given.values[index_of(p)].first));
    }
  }
  window::solve(store);
  // Each part's frontmost fact, as find_known gives it, all in one walk
  // (newest first: the first seen of a part is kept).
  std::array<double, 5> radians{};
  unsigned seen = 0;
  store.for_each_known([&](circular_part p, double r) {
    const unsigned bit = 1u << index_of(p);
    if (!(seen & bit)) radians[index_of(p)] = r;
    seen |= bit;
  });
  for (circular_part p : circle_order)
    parts[index_of(p)] = window::trig::rad_to_deg(radians[index_of(p)]);
}

class window_arithmetic_parts final : public window_parts {
 public:
  explicit window_arithmetic_parts(message_lookup messages) : messages_(std::move(messages)) {}

  std::optional<fault_failure> solve(const line_parts& given,
                                     std::array<double, 5>& parts) override {
    try {
      parts_of(store_, given, parts);
      return std::nullopt;
    } catch (const runtime_fault& fault) {
      return fault_failure{fault.number(), messages_ ? messages_(fault.number()) : std::string(),
                           module_text(fault.module()), fault.position(), fault.exit_status()};
    }
  }

 private:
  window::known store_;
  message_lookup messages_;
};

}  // namespace

std::unique_ptr<window_parts> window_arithmetic(message_lookup messages) {
  return std::make_unique<window_arithmetic_parts>(std::move(messages));
}

}  // namespace spheric::command_line
