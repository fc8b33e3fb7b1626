// The kernels of batch_simd.h on eight lanes of AVX-512F; this file alone is
// compiled for those instructions, and batch.cpp calls it only on a CPU
// that has them.
#include <immintrin.h>
#include <sleef.h>

#include "library/batch_simd.h"

namespace spheric::batch::detail {
namespace {

constexpr int W = 8;

struct vd {
  __m512d v;
};
struct vm {
  __mmask8 m;
};
struct sc {
  vd s;
  vd c;
};

vd splat(double x) {
  return {_mm512_set1_pd(x)};
}
vd load(const double* p) {
  return {_mm512_loadu_pd(p)};
}
void store(double* p, vd x) {
  _mm512_storeu_pd(p, x.v);
}
vd operator+(vd x, vd y) {
  return {_mm512_add_pd(x.v, y.v)};
}
vd operator-(vd x, vd y) {
  return {_mm512_sub_pd(x.v, y.v)};
}
vd operator*(vd x, vd y) {
  return {_mm512_mul_pd(x.v, y.v)};
}
vd operator/(vd x, vd y) {
  return {_mm512_div_pd(x.v, y.v)};
}
__m512i sign_mask() {
  return _mm512_set1_epi64(static_cast<long long>(0x8000000000000000ull));
}
vd operator-(vd x) {
  return {_mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(x.v), sign_mask()))};
}
vm operator<(vd x, vd y) {
  return {_mm512_cmp_pd_mask(x.v, y.v, _CMP_LT_OQ)};
}
vm operator<=(vd x, vd y) {
  return {_mm512_cmp_pd_mask(x.v, y.v, _CMP_LE_OQ)};
}
vm operator>(vd x, vd y) {
  return {_mm512_cmp_pd_mask(x.v, y.v, _CMP_GT_OQ)};
}
vm operator>=(vd x, vd y) {
  return {_mm512_cmp_pd_mask(x.v, y.v, _CMP_GE_OQ)};
}
vm operator==(vd x, vd y) {
  return {_mm512_cmp_pd_mask(x.v, y.v, _CMP_EQ_OQ)};
}
vm operator&(vm x, vm y) {
  return {static_cast<__mmask8>(x.m & y.m)};
}
vm operator|(vm x, vm y) {
  return {static_cast<__mmask8>(x.m | y.m)};
}
vm andnot(vm x, vm y) {
  return {static_cast<__mmask8>(x.m & ~y.m)};
}
vd select(vm m, vd if_true, vd if_false) {
  return {_mm512_mask_blend_pd(m.m, if_false.v, if_true.v)};
}
vd abs_of(vd x) {
  const __m512i magnitude = _mm512_set1_epi64(0x7fffffffffffffffll);
  return {_mm512_castsi512_pd(_mm512_and_si512(_mm512_castpd_si512(x.v), magnitude))};
}
// The masked forms, every lane set: the plain ones start from an undefined
// vector that GCC 12 takes for an uninitialized one.
vd sqrt_of(vd x) {
  return {_mm512_mask_sqrt_pd(x.v, 0xff, x.v)};
}
vd round_even(vd x) {
  return {_mm512_mask_roundscale_pd(x.v, 0xff, x.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC)};
}
vm sign_bit(vd x) {
  return {_mm512_test_epi64_mask(_mm512_castpd_si512(x.v), sign_mask())};
}
unsigned lane_bits(vm m) {
  return m.m;
}
sc sincos_radians(vd x) {
  const Sleef___m512d_2 r = Sleef_sincosd8_u35avx512f(x.v);
  return {{r.x}, {r.y}};
}
vd atan2_radians(vd y, vd x) {
  return {Sleef_atan2d8_u35avx512f(y.v, x.v)};
}

#include "library/batch_kernels.inc"

}  // namespace

const kernel_set avx512_kernels{"avx512", W, run_course, run_sas, run_ssa};

}  // namespace spheric::batch::detail
