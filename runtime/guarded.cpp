#include "runtime/guarded.h"

#include <cfloat>
#include <cmath>

namespace spheric::guarded {
namespace {

// 2^-1022: below it a nonzero value is subnormal.
constexpr double smallest_normal = DBL_MIN;
// Cosine and tangent have no value from this magnitude on.
constexpr double trig_limit = 65536.0;

// The fault paths are out of line and cold: the checks on the hot path are
// a few compares.
[[noreturn, gnu::cold, gnu::noinline]] void fail_arithmetic(fault_site site) {
  raise_fault(fault_numbers::arithmetic, site.module, site.position);
}
[[noreturn, gnu::cold, gnu::noinline]] void fail_divide(module_id module) {
  raise_fault(fault_numbers::divide, module, std::nullopt);
}
[[noreturn, gnu::cold, gnu::noinline]] void fail_square_root(fault_site site) {
  raise_fault(fault_numbers::square_root, site.module, site.position);
}

// NaN and the infinities are invalid operands (a NaN fails every compare).
inline bool is_invalid(double x) {
  return !(std::fabs(x) <= DBL_MAX);
}

// An operand as the arithmetic takes it: a subnormal counts as zero of its
// sign.
inline double take(double x) {
  return std::fabs(x) < smallest_normal ? std::copysign(0.0, x) : x;
}

// A result faults when it overflowed to an infinity, is undefined (NaN: 0 x
// inf, inf - inf) or underflowed: nonzero below the smallest normal. An exact
// zero always passes.
inline bool is_out_of_range(double r) {
  double magnitude = std::fabs(r);
  return !(magnitude <= DBL_MAX) || (magnitude < smallest_normal && r != 0);
}

}  // namespace

double multiply(double a, double b, fault_site site) {
  if (is_invalid(a) || is_invalid(b)) fail_arithmetic(site);
  double x = take(a);
  double y = take(b);
  double r = x * y;
  // A product of two nonzero factors that rounds to zero underflowed too.
  if (is_out_of_range(r) || (r == 0 && x != 0 && y != 0)) fail_arithmetic(site);
  return r;
}

double divide(double a, double b, module_id module) {
  if (is_invalid(a) || is_invalid(b)) fail_divide(module);
  double divisor = take(b);
  if (divisor == 0) fail_divide(module);  // 0 / 0 too
  double dividend = take(a);
  double r = dividend / divisor;
  // A quotient of a nonzero dividend that rounds to zero underflowed too.
  if (is_out_of_range(r) || (r == 0 && dividend != 0)) fail_divide(module);
  return r;
}

double add(double a, double b, fault_site site) {
  if (is_invalid(a) || is_invalid(b)) fail_arithmetic(site);
  double r = take(a) + take(b);
  if (is_out_of_range(r)) fail_arithmetic(site);
  return r;
}

double subtract(double a, double b, fault_site site) {
  if (is_invalid(a) || is_invalid(b)) fail_arithmetic(site);
  double r = take(a) - take(b);
  if (is_out_of_range(r)) fail_arithmetic(site);
  return r;
}

double square_root(double a, fault_site site) {
  if (is_invalid(a)) fail_square_root(site);
  double x = take(a);
  if (x < 0) fail_square_root(site);  // -0 is not below 0: its root is -0
  return std::sqrt(x);
}

double cosine(double x) {
  if (!(std::fabs(x) < trig_limit)) return std::nan("");  // NaN and infinities too
  return std::cos(x);
}

double tangent(double x) {
  if (!(std::fabs(x) < trig_limit)) return std::nan("");
  return std::tan(x);
}

double arctangent(double x) {
  return std::atan(x);
}

}  // namespace spheric::guarded
