// The kernels of batch_simd.h on two lanes of SSE2, which every x86-64 CPU
// has, over SLEEF's SSE2 functions (named, not its dispatcher's, so that no
// choice is made at a first call).
#include <emmintrin.h>
#include <sleef.h>

#include "library/batch_simd.h"

namespace spheric::batch::detail {
namespace {

constexpr int W = 2;

struct vd {
  __m128d v;
};
struct vm {
  __m128d m;
};
struct sc {
  vd s;
  vd c;
};

vd splat(double x) {
  return {_mm_set1_pd(x)};
}
vd load(const double* p) {
  return {_mm_loadu_pd(p)};
}
void store(double* p, vd x) {
  _mm_storeu_pd(p, x.v);
}
vd operator+(vd x, vd y) {
  return {_mm_add_pd(x.v, y.v)};
}
vd operator-(vd x, vd y) {
  return {_mm_sub_pd(x.v, y.v)};
}
vd operator*(vd x, vd y) {
  return {_mm_mul_pd(x.v, y.v)};
}
vd operator/(vd x, vd y) {
  return {_mm_div_pd(x.v, y.v)};
}
vd operator-(vd x) {
  return {_mm_xor_pd(x.v, _mm_set1_pd(-0.0))};
}
vm operator<(vd x, vd y) {
  return {_mm_cmplt_pd(x.v, y.v)};
}
vm operator<=(vd x, vd y) {
  return {_mm_cmple_pd(x.v, y.v)};
}
vm operator>(vd x, vd y) {
  return {_mm_cmpgt_pd(x.v, y.v)};
}
vm operator>=(vd x, vd y) {
  return {_mm_cmpge_pd(x.v, y.v)};
}
vm operator==(vd x, vd y) {
  return {_mm_cmpeq_pd(x.v, y.v)};
}
vm operator&(vm x, vm y) {
  return {_mm_and_pd(x.m, y.m)};
}
vm operator|(vm x, vm y) {
  return {_mm_or_pd(x.m, y.m)};
}
vm andnot(vm x, vm y) {
  return {_mm_andnot_pd(y.m, x.m)};
}
vd select(vm m, vd if_true, vd if_false) {
  return {_mm_or_pd(_mm_and_pd(m.m, if_true.v), _mm_andnot_pd(m.m, if_false.v))};
}
vd abs_of(vd x) {
  return {_mm_andnot_pd(_mm_set1_pd(-0.0), x.v)};
}
vd sqrt_of(vd x) {
  return {_mm_sqrt_pd(x.v)};
}
// To the nearest integer, ties to even, for |x| below 2^51 (SSE2 has no
// rounding instruction).
vd round_even(vd x) {
  const __m128d shift = _mm_set1_pd(6755399441055744.0);  // 1.5 * 2^52
  return {_mm_sub_pd(_mm_add_pd(x.v, shift), shift)};
}
vm sign_bit(vd x) {
  const __m128i high = _mm_srai_epi32(_mm_castpd_si128(x.v), 31);
  return {_mm_castsi128_pd(_mm_shuffle_epi32(high, _MM_SHUFFLE(3, 3, 1, 1)))};
}
unsigned lane_bits(vm m) {
  return static_cast<unsigned>(_mm_movemask_pd(m.m));
}
sc sincos_radians(vd x) {
  const Sleef___m128d_2 r = Sleef_sincosd2_u35sse2(x.v);
  return {{r.x}, {r.y}};
}
vd atan2_radians(vd y, vd x) {
  return {Sleef_atan2d2_u35sse2(y.v, x.v)};
}

#include "library/batch_kernels.inc"

}  // namespace

const kernel_set sse2_kernels{"sse2", W, run_course, run_sas, run_ssa};

}  // namespace spheric::batch::detail
