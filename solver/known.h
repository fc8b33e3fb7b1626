// The known store: the parts whose values are established in this cycle.
//
// An ordered sequence of facts, newest first: a new fact goes in front of all
// others. Its callers keep at most one fact per part (the input stores each
// part at most once, the solver only parts without a fact); the store itself
// does not check. A walk starts at the current front and runs to the back; a
// fact inserted during a walk is not visited by that walk, only by later ones.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "solver/circle.h"

namespace spheric {

struct known_fact {
  spheric::part part;
  double radians;
};

class known {
 public:
  // Removes every fact.
  void clear_known();

  // Puts a new fact in front of all others; never replaces one. Exhausted
  // memory raises fault 1007. Also a keyboard check (interrupt.h).
  void insert_known(part p, double radians);

  // The radians of the frontmost fact for `p`, or nothing.
  std::optional<double> find_known(part p) const;

  // Calls `visit` with the part and radians of every fact, newest first.
  void for_each_known(const std::function<void(part, double)>& visit) const;

  std::size_t size() const { return facts_.size(); }

 private:
  std::vector<known_fact> facts_;  // oldest first: the front is the back
};

}  // namespace spheric
