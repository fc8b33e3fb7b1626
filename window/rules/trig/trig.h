// The trigonometric unit: conversions between degrees and radians, and the
// arcsine the solver turns its products into angles with.
//
// Its pi is not the machine's best pi but 3.1415926535999996 (the decimal
// 3.1415926536 cut to the double below it), given by its bit pattern; every
// result of the program depends on it. Each arithmetic step is a guarded
// operation of the module `trig`, done in the order stated.
#pragma once

#include <bit>
#include <cstdint>

#include "runtime/faults/fault.h"
#include "window/rules/main_module.h"

namespace spheric::window::trig {

// The unit as the fault report names it: included in the main module.
inline constexpr fault_module unit{main_module.name, "TRIG"};

// The unit's fault sites, one per guarded step that shows its position; its
// divisions raise 1014 with the unit alone.
namespace sites {
inline constexpr fault_site degrees_times_pi{unit, 868};
inline constexpr fault_site radians_times_180{unit, 925};
inline constexpr fault_site sine_squared{unit, 1172};
inline constexpr fault_site one_minus_square{unit, 1167};
inline constexpr fault_site root_of_difference{unit, 1169};
inline constexpr fault_site negated_sine{unit, 1333};
inline constexpr fault_site back_from_full_turn{unit, 1390};
}  // namespace sites

inline constexpr double pi = std::bit_cast<double>(std::uint64_t{0x400921FB544486DF});
inline constexpr double half_pi = std::bit_cast<double>(std::uint64_t{0x3FF921FB544486DF});
inline constexpr double two_pi = std::bit_cast<double>(std::uint64_t{0x401921FB544486DF});

// (d x pi) / 180. Faults: 1023 at degrees_times_pi when d x pi overflows or
// d is not finite; 1014 when the quotient underflows (|d| up to about
// 1.27e-306).
// deg_to_rad(0) is 0; 90, 180 and 360 give half_pi, pi and two_pi exactly.
double deg_to_rad(double degrees);

// (r x 180) / pi. Faults (1023 at radians_times_180, 1014) cannot arise for
// stored values.
double rad_to_deg(double radians);

// For 0 <= x < 1: atan(x / sqrt(1 - x x)), in [0, half_pi); -0 counts as 0.
// For x >= 1: half_pi, exactly (no error). For x < 0: two_pi - arcsin(-x),
// so a negative sine reads as an angle from 270 to 360 degrees.
// Faults: 1023 at sine_squared when x x underflows (|x| from 2^-1022 to
// 2^-511); 1023 at negated_sine for a NaN.
double arcsin(double x);

}  // namespace spheric::window::trig
