// Arbitrary sights, courses and amplitudes: each answer is either a refusal
// (an input out of range, the same or antipodal points, a body that never
// rises or sets) or finite and within its range, whatever the doubles. The
// bytes give doubles as they are (NaN, infinities, subnormals, values out of
// range) and folded into the inputs' ranges, where the edges hide.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "spheric/navigation.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// The next double of the input, or 0 past its end.
double next_double(const std::uint8_t*& data, std::size_t& size) {
  double value = 0;
  const std::size_t n = size < sizeof value ? size : sizeof value;
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

// `x` folded into [-bound, bound] when it is finite and outside it.
double folded(double x, double bound, bool fold) {
  if (!fold || !std::isfinite(x) || std::fabs(x) <= bound) return x;
  return std::fmod(x, bound);
}

bool within(double x, double low, double high) {
  return x >= low && x <= high;
}

void check_sight(double lat, double dec, double lha, std::optional<double> ho) {
  const spheric::sight_result r = spheric::sight(lat, dec, lha, ho);
  const bool valid = within(lat, -90, 90) && within(dec, -90, 90) && lha >= 0 && lha < 360 &&
                     (!ho || within(*ho, -90, 90));
  CHECK(r.error.empty() == valid);
  if (!valid) return;
  CHECK(within(r.hc, -90, 90));
  CHECK(r.z.has_value() == r.zn.has_value());
  CHECK(r.z.has_value() == r.note.empty());
  if (r.z) {
    CHECK(within(*r.z, 0, 180));
    CHECK(*r.zn >= 0 && *r.zn < 360);
  }
  CHECK(r.intercept.has_value() == ho.has_value());
  if (r.intercept) CHECK(std::isfinite(*r.intercept));
}

void check_course(double lat1, double lon1, double lat2, double lon2) {
  const spheric::course_result r = spheric::course(lat1, lon1, lat2, lon2);
  const bool valid = within(lat1, -90, 90) && within(lat2, -90, 90) && within(lon1, -180, 180) &&
                     within(lon2, -180, 180);
  if (!valid) {
    CHECK(!r.error.empty());
    return;
  }
  if (!r.error.empty()) return;  // the same point, antipodal points, or too close to tell
  CHECK(r.distance > 0 && r.distance <= 180);
  CHECK(r.initial >= 0 && r.initial < 360);
  CHECK(r.final >= 0 && r.final < 360);
  CHECK(r.vertex.has_value() == r.note.empty());
  if (r.vertex) {
    CHECK(within(r.vertex->lat, -90, 90));
    CHECK(within(r.vertex->distance, 0, 180));
    if (r.vertex->lon) CHECK(*r.vertex->lon > -180 && *r.vertex->lon <= 180);
  }
}

void check_amplitude(double lat, double dec) {
  const spheric::amplitude_result r = spheric::amplitude(lat, dec);
  if (!r.error.empty()) return;
  CHECK(within(lat, -90, 90) && within(dec, -90, 90));
  CHECK(within(r.amplitude, -90, 90));
  CHECK(r.rising >= 0 && r.rising < 360);
  CHECK(r.setting >= 0 && r.setting < 360);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const double a = next_double(data, size);
  const double b = next_double(data, size);
  const double c = next_double(data, size);
  const double d = next_double(data, size);
  for (const bool fold : {false, true}) {
    const double lat = folded(a, 90, fold);
    const double dec = folded(b, 90, fold);
    const double lha = fold && std::isfinite(c) ? std::fabs(std::fmod(c, 360.0)) : c;
    check_sight(lat, dec, lha, std::nullopt);
    check_sight(lat, dec, lha, folded(d, 90, fold));
    check_course(lat, folded(c, 180, fold), dec, folded(d, 180, fold));
    check_amplitude(lat, dec);
  }
  return 0;
}
