#include "runtime/guarded.h"

#include <cfloat>
#include <cmath>

namespace spheric::guarded {
namespace {

// 2^-1022: below it a nonzero value is subnormal.
constexpr double smallest_normal = DBL_MIN;
// Cosine and tangent have no value from this magnitude on.
constexpr double trig_limit = 65536.0;

// Where a fault of one operation goes: its number, module and position.
struct fault_target {
  int number;
  module_id module;
  std::optional<int> position;

  [[noreturn]] void raise() const { raise_fault(number, module, position); }
};

// An operand as the arithmetic takes it: NaN and the infinities are
// invalid; a subnormal counts as zero of its sign.
inline double take_operand(double x, const fault_target& target) {
  if (!std::isfinite(x)) target.raise();
  if (std::fabs(x) < smallest_normal) return std::copysign(0.0, x);
  return x;
}

// A result as the arithmetic gives it: an exact zero always passes; an
// infinity (overflow), a NaN (0 x inf, inf - inf) or a nonzero magnitude
// below the smallest normal (underflow) faults.
inline double give_result(double r, const fault_target& target) {
  if (!std::isfinite(r)) target.raise();
  if (r != 0 && std::fabs(r) < smallest_normal) target.raise();
  return r;
}

fault_target arithmetic_at(fault_site site) {
  return {fault_numbers::arithmetic, site.module, site.position};
}

}  // namespace

double multiply(double a, double b, fault_site site) {
  fault_target target = arithmetic_at(site);
  return give_result(take_operand(a, target) * take_operand(b, target), target);
}

double divide(double a, double b, module_id module) {
  fault_target target{fault_numbers::divide, module, std::nullopt};
  double dividend = take_operand(a, target);
  double divisor = take_operand(b, target);
  if (divisor == 0) target.raise();  // 0 / 0 too
  return give_result(dividend / divisor, target);
}

double add(double a, double b, fault_site site) {
  fault_target target = arithmetic_at(site);
  return give_result(take_operand(a, target) + take_operand(b, target), target);
}

double subtract(double a, double b, fault_site site) {
  fault_target target = arithmetic_at(site);
  return give_result(take_operand(a, target) - take_operand(b, target), target);
}

double square_root(double a, fault_site site) {
  fault_target target{fault_numbers::square_root, site.module, site.position};
  double x = take_operand(a, target);
  if (x < 0) target.raise();  // -0 is not below 0: its root is -0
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
