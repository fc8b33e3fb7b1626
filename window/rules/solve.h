// The solver: every missing part from the known ones, by the two rules of
// circular parts for a middle part m:
//   rule 1: sin m = cos(first opposite) x cos(second opposite)
//   rule 2: sin m = tan(first adjacent) x tan(second adjacent)
// each derived value being arcsin of the product.
//
// Repeats a tangent pass (rule 2 over `adjacent`, rows 1 to 5), a cosine pass
// (rule 1 over `opposite`, rows 1 to 5), and a completion test, until every
// part has a fact. A row acts only when its middle has no fact and both its
// partners have one; a value takes effect the moment it is inserted. Facts
// present on entry are neither changed nor tested.
#pragma once

#include "runtime/faults/fault.h"
#include "window/rules/known.h"
#include "window/rules/main_module.h"

namespace spheric::window {

// The solver's fault sites: the products of the two rules.
namespace sites {
inline constexpr fault_site cos_product = main_site(3148);
inline constexpr fault_site tan_product = main_site(3207);
}  // namespace sites

// Derives every part still unknown. With two or more distinct parts known it
// ends after at most two repetitions; with fewer, when a repetition derives
// nothing, it returns and leaves the store as it was.
void solve(known& store);

// cos x, then cos y, then their product (fault 1023 at sites::cos_product
// when the product is out of range or invalid).
double cos_product(double x, double y);

// tan x, then tan y, then their product (fault 1023 at sites::tan_product).
double tan_product(double x, double y);

}  // namespace spheric::window
