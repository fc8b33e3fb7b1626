#include "tests/support/expect_fault.h"

#include <gtest/gtest.h>

namespace spheric {

void PrintTo(const fault_module& module, std::ostream* out) {
  *out << '"' << module.name << '"';
  if (!module.include_file.empty()) *out << " including \"" << module.include_file << '"';
}

void PrintTo(const fault_site& site, std::ostream* out) {
  PrintTo(site.module, out);
  *out << " at " << site.position;
}

}  // namespace spheric

namespace spheric::testing {

std::optional<runtime_fault> fault_of(const std::function<void()>& call) {
  try {
    call();
  } catch (const runtime_fault& fault) {
    return fault;
  }
  return std::nullopt;
}

void expect_fault(const std::optional<runtime_fault>& fault,
                  const std::optional<expected_fault>& expected) {
  if (!expected) {
    EXPECT_FALSE(fault) << "fault " << fault->number();
    return;
  }
  ASSERT_TRUE(fault) << "no fault";
  EXPECT_EQ(fault->number(), expected->number);
  EXPECT_EQ(fault->module(), expected->module);
  EXPECT_EQ(fault->position(), expected->position);
  EXPECT_EQ(fault->exit_status(), expected->number % 256);
}

void expect_fault(const std::function<void()>& call, const expected_fault& expected) {
  std::optional<runtime_fault> fault;
  try {
    fault = fault_of(call);
  } catch (...) {
    ADD_FAILURE() << "no fault: the call ended by another exception";
    return;
  }
  expect_fault(fault, expected);
}

}  // namespace spheric::testing
