// The known store: the parts whose values are established in this cycle.
//
// An ordered sequence of facts, newest first: a new fact goes in front of all
// others. Its callers keep at most one fact per part (the input stores each
// part at most once, the solver only parts without a fact); the store itself
// does not check. A walk starts at the current front and runs to the back; a
// fact inserted during a walk is not visited by that walk, only by later ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/faults/interrupt.h"
#include "window/rules/circle.h"

namespace spheric::window {

struct known_fact {
  window::part part;
  double radians;
};

class known {
 public:
  // Removes every fact.
  void clear_known();

  // Puts a new fact in front of all others; never replaces one. Exhausted
  // memory raises fault 1007. Also a keyboard check (interrupt.h).
  inline void insert_known(part p, double radians);

  // The radians of the frontmost fact for `p`, or nothing.
  std::optional<double> find_known(part p) const;

  // Calls `visit(part, radians)` for every fact, newest first.
  template <class Visit>
  void for_each_known(Visit&& visit) const;

  std::size_t size() const { return facts_.size(); }

 private:
  // Room for at least one more fact; exhausted memory raises fault 1007.
  void make_room();

  std::vector<known_fact> facts_;  // oldest first: the front is the back
  std::uint64_t clears_ = 0;       // how often the store was emptied
};

// --- inline: the solver inserts and walks on every cycle.

inline void known::insert_known(part p, double radians) {
  check_keyboard();
  if (facts_.size() == facts_.capacity()) [[unlikely]]
    make_room();
  facts_.push_back({p, radians});
}

// A template, so that the visitor is inlined into the walk.

template <class Visit>
void known::for_each_known(Visit&& visit) const {
  // The walk covers the facts present when it starts: a fact the visitor
  // inserts lands behind index `count` and is left for later walks. Indices
  // stay valid when the vector grows; references would not.
  // A clear during the walk removes every fact it had left to visit, even
  // if new ones take their places.
  const std::size_t count = facts_.size();
  const std::uint64_t clears = clears_;
  for (std::size_t i = count; i-- > 0;) {
    if (clears_ != clears) return;
    const known_fact fact = facts_[i];
    visit(fact.part, fact.radians);
  }
}

}  // namespace spheric::window
