#include "window/rules/solve.h"

#include <array>

#include "runtime/numbers/guarded.h"
#include "window/rules/circle.h"
#include "window/rules/trig/trig.h"

namespace spheric::window {

namespace {

// The store's frontmost value of each part, read in one walk on entry (newest
// first, so the first fact seen of a part is the one find_known gives) and
// kept in step with every insertion after it. While solve runs it is the
// store's only writer, so asking this view is asking find_known, without a
// walk of the store for each of the table's many questions.
class fact_view {
 public:
  explicit fact_view(known& store) : store_(store) {
    store.for_each_known([this](part p, double r) {
      if (!has(p)) note(p, r);
    });
  }

  bool has(part p) const { return (known_ & bit(p)) != 0; }
  bool has_both(part p, part q) const { return (known_ & (bit(p) | bit(q))) == (bit(p) | bit(q)); }
  double value(part p) const { return radians_[index_of(p)]; }
  bool is_complete() const { return known_ == every_part; }

  // The value takes effect at once: for the rest of the pass, the other pass
  // and the completion test.
  void insert(part p, double radians) {
    store_.insert_known(p, radians);
    note(p, radians);
  }

 private:
  static constexpr unsigned every_part = 0b11111;
  static unsigned bit(part p) { return 1u << index_of(p); }

  void note(part p, double radians) {
    radians_[index_of(p)] = radians;
    known_ |= bit(p);
  }

  known& store_;
  std::array<double, 5> radians_{};
  unsigned known_ = 0;
};

// One pass of a rule over its table, rows 1 to 5: a row acts when its middle
// is unknown and both partners are known. Gives how many parts it derived.
template <double (*product)(double, double)>
int run_pass(fact_view& facts, const std::array<circle_row, 5>& table) {
  int derived = 0;
  for (const circle_row& row : table) {
    if (facts.has(row.middle) || !facts.has_both(row.first, row.second)) continue;
    const double s = product(facts.value(row.first), facts.value(row.second));
    facts.insert(row.middle, trig::arcsin(s));
    ++derived;
  }
  return derived;
}

}  // namespace

double cos_product(double x, double y) {
  const double cx = guarded::cosine(x);
  const double cy = guarded::cosine(y);
  return guarded::multiply(cx, cy, sites::cos_product);
}

double tan_product(double x, double y) {
  const double tx = guarded::tangent(x);
  const double ty = guarded::tangent(y);
  return guarded::multiply(tx, ty, sites::tan_product);
}

void solve(known& store) {
  fact_view facts(store);
  for (;;) {
    int derived = run_pass<tan_product>(facts, adjacent);
    derived += run_pass<cos_product>(facts, opposite);
    if (facts.is_complete()) return;
    // With fewer than two distinct parts no row can ever act: a repetition
    // that derives nothing would repeat for ever.
    if (derived == 0) return;
  }
}

}  // namespace spheric::window
