#include "solver/known.h"

#include <new>

#include "runtime/fault.h"
#include "runtime/interrupt.h"

namespace spheric {

namespace {
// A cycle holds at most one fact per part.
constexpr std::size_t full_store = 5;
}  // namespace

void known::clear_known() {
  facts_.clear();
}

void known::insert_known(part p, double radians) {
  check_break();
  try {
    // Room for a whole triangle once; clear_known keeps it, so later cycles
    // never allocate.
    if (facts_.capacity() == 0) facts_.reserve(full_store);
    facts_.push_back({p, radians});
  } catch (const std::bad_alloc&) {
    raise_fault(fault_numbers::store_exhausted, module_id::main, std::nullopt);
  }
}

std::optional<double> known::find_known(part p) const {
  for (std::size_t i = facts_.size(); i-- > 0;) {
    if (facts_[i].part == p) return facts_[i].radians;
  }
  return std::nullopt;
}

void known::for_each_known(const std::function<void(part, double)>& visit) const {
  // The walk covers the facts present when it starts: a fact the visitor
  // inserts lands behind index `count` and is left for later walks. Indices
  // stay valid when the vector grows; references would not.
  const std::size_t count = facts_.size();
  for (std::size_t i = count; i-- > 0;) {
    if (i >= facts_.size()) return;  // the visitor emptied the store
    const known_fact fact = facts_[i];
    visit(fact.part, fact.radians);
  }
}

}  // namespace spheric
