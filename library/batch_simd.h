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
  const double* from_lat;
  const double* from_lon;
  const double* to_lat;
  const double* to_lon;
  double* distance;
  double* distance_nm;
  double* initial;
  double* final;
  double* vertex_lat;
  double* vertex_lon;
  double* vertex_distance;
  std::uint8_t* status;
  std::uint8_t* fallback;
};

// The seven columns of a triangle, as batch::triangle_columns.
struct triangle_out {
  double* a;
  double* b;
  double* c;
  double* A;
  double* B;
  double* C;
  double* excess;
};

// SAS: sides a, b and the angle C between them.
struct sas_block {
  const double* a;
  const double* b;
  const double* C;
  triangle_out out;
  std::uint8_t* status;
  std::uint8_t* fallback;
};

// SSA: sides a, b and the angle A opposite a; two slots an element.
struct ssa_block {
  const double* a;
  const double* b;
  const double* A;
  triangle_out out;  // columns of 2n
  std::uint8_t* count;
  std::uint8_t* status;
  std::uint8_t* fallback;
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
