// The array functions of batch.h through a chosen set of vector kernels
// (batch_simd.h), for the tests, which check every set the CPU runs against
// the scalar functions. batch.h's functions are these with best_kernels().
// Private to the library; only where it is built with SLEEF.
#pragma once

#include <cstddef>
#include <cstdint>

#include "library/batch_simd.h"
#include "spheric/batch.h"

namespace spheric::batch::detail {

// Whether this CPU has the instructions of `kernels`.
bool runs_here(const kernel_set& kernels);

void course_with(const kernel_set& kernels, std::size_t n, const double* from_lat,
                 const double* from_lon, const double* to_lat, const double* to_lon,
                 const course_columns& out, std::uint8_t* status);
void sas_with(const kernel_set& kernels, std::size_t n, const double* a, const double* C,
              const double* b, const triangle_columns& out, std::uint8_t* status);
void ssa_with(const kernel_set& kernels, std::size_t n, const double* a, const double* b,
              const double* A, const triangle_columns& out, std::uint8_t* count,
              std::uint8_t* status);

}  // namespace spheric::batch::detail
