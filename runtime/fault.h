// Run-time faults: the one way a fault is raised.
//
// A fault carries its number, the module it arose in and, for the faults that
// show one, the position of the operation in that module. Nothing in the
// program catches a fault except the program's entry point, which shows the
// fault report and ends with the fault number modulo 256.
//
// Numbers: 1001 cursor outside the window, 1002 stack exhausted, 1003 working
// memory exhausted, 1007 store memory exhausted, 1014 division (by zero,
// overflow, underflow, invalid operand), 1022 square root of a negative
// number or of an invalid operand, 1023 multiplication, addition or
// subtraction (overflow, underflow, invalid operand).
#pragma once

#include <cstdint>
#include <exception>
#include <optional>

namespace spheric {

// The module an operation lies in: the program's main module, or the
// trigonometric unit included in it.
enum class module_id : std::uint8_t { main, trig };

namespace fault_numbers {
inline constexpr int cursor_outside = 1001;
inline constexpr int stack_exhausted = 1002;
inline constexpr int memory_exhausted = 1003;
inline constexpr int store_exhausted = 1007;
inline constexpr int divide = 1014;
inline constexpr int square_root = 1022;
inline constexpr int arithmetic = 1023;
}  // namespace fault_numbers

// Where a guarded operation stands: its module and its position number.
struct fault_site {
  module_id module = module_id::main;
  int position = 0;
};

class runtime_fault : public std::exception {
 public:
  runtime_fault(int number, module_id module, std::optional<int> position)
      : number_(number), module_(module), position_(position) {}

  int number() const { return number_; }
  module_id module() const { return module_; }
  // Nothing for the faults that show no position (1014, 1002, 1003, 1007).
  std::optional<int> position() const { return position_; }
  // The process's exit status for this fault: its number modulo 256.
  int exit_status() const { return number_ % 256; }
  const char* what() const noexcept override { return "run-time fault"; }

 private:
  int number_;
  module_id module_;
  std::optional<int> position_;
};

// Raises a fault: ends the current operation and, uncaught, the program.
[[noreturn]] void raise_fault(int number, module_id module, std::optional<int> position);

}  // namespace spheric
