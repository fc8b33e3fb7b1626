// The vector kernels under batch.h's course, sas and ssa: the arithmetic of
// the common elements, a vector of doubles at a time. Private to the
// library; built only where SLEEF is found (SPHERIC_HAVE_SLEEF).
//
// A kernel takes n elements, n a multiple of its width, from contiguous
// columns (null outputs are skipped) and writes every requested output of
// every element; for each element it also writes `fallback[i]`: 1 when the
// element lies outside the kernel's domain, and then its outputs mean
// nothing and the scalar function must decide it; 0 when the outputs are
// the answer. The decision and the arithmetic depend only on the element's
// own inputs. batch.cpp calls one kernel for every element of every call
// (the last partial vector padded), chosen once from the CPU's features.
//
// The kernels' domains and formulas are described in batch.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

namespace spheric::batch::detail {

struct course_block {
  const double* from_lat = nullptr;
  const double* from_lon = nullptr;
  const double* to_lat = nullptr;
  const double* to_lon = nullptr;
  double* distance = nullptr;
  double* distance_nm = nullptr;
  double* initial = nullptr;
  double* final = nullptr;
  double* vertex_lat = nullptr;
  double* vertex_lon = nullptr;
  double* vertex_distance = nullptr;
  std::uint8_t* status = nullptr;
  std::uint8_t* fallback = nullptr;
};

// The seven columns of a triangle, as batch::triangle_columns, written again
// here: the kernel files include no header with inline functions of its own
// (see lane_math.inc), and batch.h brings triangle.h's.
struct triangle_out {
  double* a = nullptr;
  double* b = nullptr;
  double* c = nullptr;
  double* A = nullptr;
  double* B = nullptr;
  double* C = nullptr;
  double* excess = nullptr;
};

// SAS: sides a, b and the angle C between them.
struct sas_block {
  const double* a = nullptr;
  const double* b = nullptr;
  const double* C = nullptr;
  triangle_out out;
  std::uint8_t* status = nullptr;
  std::uint8_t* fallback = nullptr;
};

// SSA: sides a, b and the angle A opposite a; two slots an element.
struct ssa_block {
  const double* a = nullptr;
  const double* b = nullptr;
  const double* A = nullptr;
  triangle_out out;  // columns of 2n
  std::uint8_t* count = nullptr;
  std::uint8_t* status = nullptr;
  std::uint8_t* fallback = nullptr;
};

using course_kernel = void (*)(std::size_t n, const course_block& block);
using sas_kernel = void (*)(std::size_t n, const sas_block& block);
using ssa_kernel = void (*)(std::size_t n, const ssa_block& block);

struct kernel_set {
  const char* name;
  std::size_t width;  // elements a vector
  course_kernel course;
  sas_kernel sas;
  ssa_kernel ssa;
};

// The kernels of each instruction set. Only call one whose instructions the
// CPU has (best_kernels checks).
extern const kernel_set sse2_kernels;
extern const kernel_set avx2_kernels;
extern const kernel_set avx512_kernels;

// The widest set this CPU runs, decided once.
const kernel_set& best_kernels();

// The reason codes the ssa kernel writes for elements it decides have no
// triangle (reason_code::ssa_sine_A_b and ssa_rule_A_b, which batch.cpp
// checks against triangle.h).
inline constexpr std::uint8_t ssa_sine_code = 24;
inline constexpr std::uint8_t ssa_rule_code = 30;

}  // namespace spheric::batch::detail
