// The circle of parts of a right spherical triangle (right angle at C).
//
// The five circular parts stand on a circle in the order angle_ac, side_cc,
// angle_bc, side_a, side_b and back to angle_ac. For a middle part m, its
// adjacent parts are its neighbours (the one before, then the one after), its
// opposite parts the other two (two places after, then three places after).
//
// The tables are walked from row 1 to row 5, always: the order is behaviour.
// It fixes the order of the prompts, the order in which the solver tries the
// rules and, through the store's newest-first order, the order of the report.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "spheric/triangle.h"

namespace spheric::window {

// The window's parts are the library's circular parts, in the library's
// circle order: one order for the prompts, the command line's output and
// every array indexed by part.
using part = circular_part;
using spheric::circle_order;
using spheric::index_of;

// The part's name text, its identifier: "angle_ac", "side_cc", ...
inline std::string_view name_text(part p) {
  return part_name(p);
}

// One row of a table: a middle part and its two partners, in argument order.
struct circle_row {
  part middle;
  part first;
  part second;
};

// (middle, first adjacent, second adjacent). The middle column is the list
// of all five parts in circle order.
inline constexpr std::array<circle_row, 5> adjacent{{
    {part::angle_ac, part::side_b, part::side_cc},
    {part::side_cc, part::angle_ac, part::angle_bc},
    {part::angle_bc, part::side_cc, part::side_a},
    {part::side_a, part::angle_bc, part::side_b},
    {part::side_b, part::side_a, part::angle_ac},
}};

// (middle, first opposite, second opposite).
inline constexpr std::array<circle_row, 5> opposite{{
    {part::angle_ac, part::angle_bc, part::side_a},
    {part::side_cc, part::side_a, part::side_b},
    {part::angle_bc, part::side_b, part::angle_ac},
    {part::side_a, part::angle_ac, part::side_cc},
    {part::side_b, part::side_cc, part::angle_bc},
}};

}  // namespace spheric::window
