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

namespace spheric::trig {

inline constexpr double pi = std::bit_cast<double>(std::uint64_t{0x400921FB544486DF});
inline constexpr double half_pi = std::bit_cast<double>(std::uint64_t{0x3FF921FB544486DF});
inline constexpr double two_pi = std::bit_cast<double>(std::uint64_t{0x401921FB544486DF});

// (d x pi) / 180. Faults: 1023 at 868 when d x pi overflows or d is not
// finite; 1014 when the quotient underflows (|d| up to about 1.27e-306).
// deg_to_rad(0) is 0; 90, 180 and 360 give half_pi, pi and two_pi exactly.
double deg_to_rad(double degrees);

// (r x 180) / pi. Faults (1023 at 925, 1014) cannot arise for stored values.
double rad_to_deg(double radians);

// For 0 <= x < 1: atan(x / sqrt(1 - x x)), in [0, half_pi); -0 counts as 0.
// For x >= 1: half_pi, exactly (no error). For x < 0: two_pi - arcsin(-x),
// so a negative sine reads as an angle from 270 to 360 degrees.
// Faults: 1023 at 1172 when x x underflows (|x| from 2^-1022 to 2^-511).
double arcsin(double x);

}  // namespace spheric::trig
