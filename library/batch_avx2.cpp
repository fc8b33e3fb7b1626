// The kernels of batch_simd.h on four lanes of AVX2 (with FMA in SLEEF's
// functions); this file alone is compiled for those instructions, and
// batch.cpp calls it only on a CPU that has them.
#include <immintrin.h>
#include <sleef.h>

#include "library/batch_simd.h"

namespace spheric::batch::detail {
namespace {

// Wraps four-lane AVX2 registers in small value types and operators, which batch_kernels.inc,
// included after them in the same unnamed namespace, can use by plain name. Comparisons give lane
// masks, which the mask operators combine and select and lane_bits read. The run functions leave
// this namespace only as pointers in avx2_kernels.
constexpr int W = 4;

struct vd {
  __m256d v;
};
struct vm {
  __m256d m;
};
struct sc {
  vd s;
  vd c;
};

vd splat(double x) {
  return {_mm256_set1_pd(x)};
}
vd load(const double* p) {
  return {_mm256_loadu_pd(p)};
}
void store(double* p, vd x) {
  _mm256_storeu_pd(p, x.v);
}
vd operator+(vd x, vd y) {
  return {_mm256_add_pd(x.v, y.v)};
}
vd operator-(vd x, vd y) {
  return {_mm256_sub_pd(x.v, y.v)};
}
vd operator*(vd x, vd y) {
  return {_mm256_mul_pd(x.v, y.v)};
}
vd operator/(vd x, vd y) {
  return {_mm256_div_pd(x.v, y.v)};
}
// Flips the sign bit, so 0.0 becomes -0.0, where 0 - x would give 0.0.
vd operator-(vd x) {
  return {_mm256_xor_pd(x.v, _mm256_set1_pd(-0.0))};
}
// Ordered and quiet, as are the comparisons below: a lane with a NaN gives false.
vm operator<(vd x, vd y) {
  return {_mm256_cmp_pd(x.v, y.v, _CMP_LT_OQ)};
}
vm operator<=(vd x, vd y) {
  return {_mm256_cmp_pd(x.v, y.v, _CMP_LE_OQ)};
}
vm operator>(vd x, vd y) {
  return {_mm256_cmp_pd(x.v, y.v, _CMP_GT_OQ)};
}
vm operator>=(vd x, vd y) {
  return {_mm256_cmp_pd(x.v, y.v, _CMP_GE_OQ)};
}
vm operator==(vd x, vd y) {
  return {_mm256_cmp_pd(x.v, y.v, _CMP_EQ_OQ)};
}
vm operator&(vm x, vm y) {
  return {_mm256_and_pd(x.m, y.m)};
}
vm operator|(vm x, vm y) {
  return {_mm256_or_pd(x.m, y.m)};
}
// x and not y: the intrinsic complements its first operand, hence the swap.
vm andnot(vm x, vm y) {
  return {_mm256_andnot_pd(y.m, x.m)};
}
vd select(vm m, vd if_true, vd if_false) {
  return {_mm256_blendv_pd(if_false.v, if_true.v, m.m)};
}
vd abs_of(vd x) {
  return {_mm256_andnot_pd(_mm256_set1_pd(-0.0), x.v)};
}
vd sqrt_of(vd x) {
  return {_mm256_sqrt_pd(x.v)};
}
vd round_even(vd x) {
  return {_mm256_round_pd(x.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC)};
}
// Compares the bits as signed integers, so -0.0 counts as negative, which x < 0 would miss.
vm sign_bit(vd x) {
  return {
      _mm256_castsi256_pd(_mm256_cmpgt_epi64(_mm256_setzero_si256(), _mm256_castpd_si256(x.v)))};
}
// Lane i becomes bit i: lanes 0 and 2 set give 5.
unsigned lane_bits(vm m) {
  return static_cast<unsigned>(_mm256_movemask_pd(m.m));
}
sc sincos_radians(vd x) {
  const Sleef___m256d_2 r = Sleef_sincosd4_u35avx2(x.v);
  return {{r.x}, {r.y}};
}
vd atan2_radians(vd y, vd x) {
  return {Sleef_atan2d4_u35avx2(y.v, x.v)};
}

#include "library/batch_kernels.inc"

}  // namespace

// The header's extern declaration gives this const external linkage.
const kernel_set avx2_kernels{"avx2", W, run_course, run_sas, run_ssa};

}  // namespace spheric::batch::detail
