// Arbitrary coordinates and positions: a refusal with a reason, or a value
// within its bound that the degrees-and-decimal-minutes writer turns into a
// text that reads back to a tenth of a minute, with no minute of 60.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "spheric/angle_text.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using spheric::coordinate_kind;

void check_coordinate(std::string_view text, coordinate_kind kind) {
  const spheric::coordinate_value value = spheric::parse_coordinate(text, kind);
  if (!value.error.empty()) return;
  const double bound = kind == coordinate_kind::latitude ? 90 : 180;
  CHECK(std::fabs(value.degrees) <= bound);
  // The letter gives the sign: south and west negative, and no negative zero.
  const char negative = kind == coordinate_kind::latitude ? 'S' : 'W';
  const char positive = kind == coordinate_kind::latitude ? 'N' : 'E';
  if (text.front() == negative || text.back() == negative) {
    CHECK(value.degrees < 0 || (value.degrees == 0 && !std::signbit(value.degrees)));
  }
  if (text.front() == positive || text.back() == positive) CHECK(!std::signbit(value.degrees));
  std::string written;
  if (kind == coordinate_kind::latitude) {
    spheric::append_dm_latitude(written, value.degrees);
  } else {
    spheric::append_dm_longitude(written, value.degrees);
  }
  CHECK(written.find("60.0") == std::string::npos);
  const spheric::coordinate_value back = spheric::parse_coordinate(written, kind);
  CHECK(back.error.empty());
  CHECK(std::fabs(back.degrees - value.degrees) <= 0.0501 / 60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check_coordinate(text, coordinate_kind::latitude);
  check_coordinate(text, coordinate_kind::longitude);
  const spheric::position_value position = spheric::parse_position(text);
  if (position.error.empty()) {
    CHECK(std::fabs(position.latitude) <= 90);
    CHECK(std::fabs(position.longitude) <= 180);
  }
  std::string angle;
  spheric::append_dm_angle(angle, position.latitude);
  return 0;
}
