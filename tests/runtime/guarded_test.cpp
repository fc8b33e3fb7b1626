// The guarded operations: which operands and results fault, with which
// number, module and position, and which pass.
#include "runtime/guarded.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace spheric {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double big = DBL_MAX;
constexpr double min_normal = DBL_MIN;  // 2^-1022
constexpr double subnormal = DBL_MIN / 4;
constexpr fault_site main_site{module_id::main, 3148};
constexpr fault_site trig_site{module_id::trig, 868};

struct fault_expected {
  int number;
  module_id module;
  std::optional<int> position;
};

struct arith_case {
  const char* name;
  std::function<double()> run;
  std::optional<double> value;  // nothing: the fault below
  fault_expected fault{};
};

using namespace guarded;

constexpr fault_expected main_1023{1023, module_id::main, 3148};
constexpr fault_expected trig_1023{1023, module_id::trig, 868};
constexpr fault_expected main_1014{1014, module_id::main, std::nullopt};
constexpr fault_expected trig_1014{1014, module_id::trig, std::nullopt};
constexpr fault_expected main_1022{1022, module_id::main, 3148};

void check(const arith_case& c) {
  SCOPED_TRACE(c.name);
  if (c.value) {
    double got = c.run();
    EXPECT_EQ(got, *c.value);
    EXPECT_EQ(std::signbit(got), std::signbit(*c.value));
    return;
  }
  try {
    double got = c.run();
    ADD_FAILURE() << "no fault, gave " << got;
  } catch (const runtime_fault& f) {
    EXPECT_EQ(f.number(), c.fault.number);
    EXPECT_EQ(f.module(), c.fault.module);
    EXPECT_EQ(f.position(), c.fault.position);
  }
}

TEST(guarded, multiply_add_subtract) {
  const arith_case cases[] = {
      {"plain product", [] { return multiply(3, -2, main_site); }, -6.0},
      {"overflow", [] { return multiply(big, 2, main_site); }, {}, main_1023},
      {"overflow carries the trig site",
       [] { return multiply(1e308, 3.1415926536, trig_site); },
       {},
       trig_1023},
      {"underflow just below the smallest normal",
       [] { return multiply(min_normal, 0.5, main_site); },
       {},
       main_1023},
      {"underflow all the way to zero is an underflow, not an exact zero",
       [] { return multiply(min_normal, min_normal, main_site); },
       {},
       main_1023},
      {"exactly the smallest normal passes",
       [] { return multiply(min_normal * 2, 0.5, main_site); }, min_normal},
      {"exact zero result of a huge operand", [] { return multiply(0, 1e308, main_site); }, 0.0},
      {"zero times negative keeps the sign", [] { return multiply(0, -5, main_site); }, -0.0},
      {"subnormal operand counts as zero", [] { return multiply(1e-320, 1e300, main_site); }, 0.0},
      {"negative subnormal counts as negative zero",
       [] { return multiply(-subnormal, 2, main_site); }, -0.0},
      {"NaN operand", [] { return multiply(nan, 1, main_site); }, {}, main_1023},
      {"infinite operand", [] { return multiply(inf, 1, main_site); }, {}, main_1023},
      {"zero times infinity", [] { return multiply(0, inf, main_site); }, {}, main_1023},
      {"plain sum", [] { return add(0.5, 0.25, main_site); }, 0.75},
      {"sum overflows", [] { return add(big, big, main_site); }, {}, main_1023},
      {"sum of opposites is an exact zero", [] { return add(big, -big, main_site); }, 0.0},
      {"sum underflows",
       [] { return add(min_normal * 1.5, -min_normal, main_site); },
       {},
       main_1023},
      {"infinite addend", [] { return add(-inf, 1, main_site); }, {}, main_1023},
      {"plain difference", [] { return subtract(1, 0.25, trig_site); }, 0.75},
      {"infinity minus infinity", [] { return subtract(inf, inf, trig_site); }, {}, trig_1023},
      {"difference overflows", [] { return subtract(-big, big, trig_site); }, {}, trig_1023},
      {"subnormal subtrahend counts as zero", [] { return subtract(1, subnormal, trig_site); },
       1.0},
      {"zero minus zero", [] { return subtract(0, 0, trig_site); }, 0.0},
  };
  for (const auto& c : cases) check(c);
}

TEST(guarded, divide) {
  const arith_case cases[] = {
      {"plain quotient", [] { return divide(1, 4, module_id::main); }, 0.25},
      {"by zero", [] { return divide(1, 0, module_id::main); }, {}, main_1014},
      {"zero by zero is a division by zero too",
       [] { return divide(0, 0, module_id::trig); },
       {},
       trig_1014},
      {"by negative zero", [] { return divide(1, -0.0, module_id::main); }, {}, main_1014},
      {"by a subnormal, which counts as zero",
       [] { return divide(1, subnormal, module_id::main); },
       {},
       main_1014},
      {"zero dividend", [] { return divide(0, 7, module_id::main); }, 0.0},
      {"subnormal dividend counts as zero",
       [] { return divide(subnormal, 1e-300, module_id::main); }, 0.0},
      {"quotient underflows all the way to zero",
       [] { return divide(1e-300, 1e300, module_id::main); },
       {},
       main_1014},
      {"quotient overflows", [] { return divide(1e300, 1e-300, module_id::main); }, {}, main_1014},
      {"quotient underflows", [] { return divide(1e-300, 1e10, module_id::trig); }, {}, trig_1014},
      {"NaN dividend", [] { return divide(nan, 1, module_id::main); }, {}, main_1014},
      {"infinite divisor", [] { return divide(1, inf, module_id::main); }, {}, main_1014},
  };
  for (const auto& c : cases) check(c);
}

TEST(guarded, square_root) {
  const arith_case cases[] = {
      {"plain root", [] { return square_root(2.25, main_site); }, 1.5},
      {"zero", [] { return square_root(0, main_site); }, 0.0},
      {"negative zero is not negative", [] { return square_root(-0.0, main_site); }, -0.0},
      {"tiny negative counts as zero", [] { return square_root(-1e-310, main_site); }, -0.0},
      {"negative", [] { return square_root(-1, main_site); }, {}, main_1022},
      {"smallest negative normal",
       [] { return square_root(-min_normal, main_site); },
       {},
       main_1022},
      {"NaN", [] { return square_root(nan, main_site); }, {}, main_1022},
      {"infinity", [] { return square_root(inf, main_site); }, {}, main_1022},
  };
  for (const auto& c : cases) check(c);
}

TEST(guarded, cosine_and_tangent_lose_their_value_from_65536) {
  EXPECT_EQ(cosine(0), 1.0);
  EXPECT_EQ(tangent(0.5), std::tan(0.5));
  EXPECT_EQ(cosine(65535.9), std::cos(65535.9));
  EXPECT_EQ(tangent(-65535.9), std::tan(-65535.9));
  for (double x : {65536.0, -65536.0, 1e300, inf, -inf, nan}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(std::isnan(cosine(x)));
    EXPECT_TRUE(std::isnan(tangent(x)));
  }
}

TEST(guarded, arctangent_is_the_library_one) {
  EXPECT_EQ(arctangent(1), std::atan(1.0));
  EXPECT_EQ(arctangent(inf), std::atan(inf));
  EXPECT_EQ(arctangent(-0.0), -0.0);
}

TEST(guarded, fault_exit_status_is_the_number_modulo_256) {
  EXPECT_EQ(runtime_fault(1023, module_id::main, 1).exit_status(), 255);
  EXPECT_EQ(runtime_fault(1014, module_id::main, std::nullopt).exit_status(), 246);
}

}  // namespace
}  // namespace spheric
