#include "command_line/window_parts.h"

#include <array>
#include <memory>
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
std::array<double, 5> parts_of(window::known& store, const line_parts& given) {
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
  std::array<double, 5> parts{};
  for (circular_part p : circle_order)
    parts[index_of(p)] = window::trig::rad_to_deg(radians[index_of(p)]);
  return parts;
}

}  // namespace

window_parts window_arithmetic(message_lookup messages) {
  // The store is shared by the copies a std::function may make.
  auto store = std::make_shared<window::known>();
  return [store, messages = std::move(messages)](
             const line_parts& given) -> std::variant<std::array<double, 5>, fault_failure> {
    try {
      return parts_of(*store, given);
    } catch (const runtime_fault& fault) {
      return fault_failure{fault.number(), messages ? messages(fault.number()) : std::string(),
                           module_text(fault.module()), fault.position(), fault.exit_status()};
    }
  };
}

}  // namespace spheric::command_line
