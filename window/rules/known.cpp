#include "window/rules/known.h"

#include <new>

#include "runtime/faults/fault.h"
#include "window/rules/main_module.h"

namespace spheric::window {

namespace {
// A cycle holds at most one fact per part.
constexpr std::size_t full_store = 5;
}  // namespace

void known::clear_known() {
  facts_.clear();
  ++clears_;
}

void known::make_room() {
  try {
    // Room for a whole triangle once; clear_known keeps it, so later cycles
    // never allocate. Beyond that it doubles, as a vector grows by itself.
    facts_.reserve(facts_.capacity() == 0 ? full_store : 2 * facts_.capacity());
  } catch (const std::bad_alloc&) {
    raise_fault(fault_numbers::store_exhausted, main_module);
  }
}

std::optional<double> known::find_known(part p) const {
  for (std::size_t i = facts_.size(); i-- > 0;) {
    if (facts_[i].part == p) return facts_[i].radians;
  }
  return std::nullopt;
}

}  // namespace spheric::window
