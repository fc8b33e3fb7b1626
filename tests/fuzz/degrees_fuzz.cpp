// Arbitrary values for the command line's degrees: a refusal, the answer
// syntax's own value for a plain number, or a finite value of degrees,
// minutes and seconds that stays below 60 in its minutes and seconds, and
// that the command line's own degrees-minutes-seconds text reads back. The
// same text as a side's value on a general line (a=TEXT b=30 c=40) is a
// usage error exactly when it is refused or not finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "command_line/line_writer.h"
#include "command_line/session.h"
#include "command_line/window_parts.h"
#include "runtime/numbers/number_syntax.h"
#include "spheric/angle_text.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<double> value = spheric::parse_degrees(text);
  if (text.find_first_of(" \t\r#\n") == std::string_view::npos) {
    spheric::command_line::session s({}, spheric::command_line::window_arithmetic({}));
    std::string out, err;
    const std::optional<spheric::command_line::line_result> result =
        s.result_of_line("a=" + std::string(text) + " b=30 c=40", 1);
    const int status = result ? spheric::command_line::write_line(*result, {}, out, err) : 0;
    CHECK((status == 2) == !(value && std::isfinite(*value)));
    CHECK(status != 0 || out.rfind("triangle: a=", 0) == 0);
  }
  if (!value) return 0;
  if (const std::optional<double> plain = spheric::parse_real(text)) {
    CHECK(std::isnan(*plain) ? std::isnan(*value) : *value == *plain);
    return 0;
  }
  // Degrees, minutes and seconds: finite, and its sign is the leading minus.
  CHECK(std::isfinite(*value));
  CHECK(!std::signbit(*value) || text[0] == '-');
  CHECK(*value == 0 || std::signbit(*value) == (text[0] == '-'));
  if (std::fabs(*value) < 1e9) {
    std::string written;
    spheric::append_dms(written, *value);
    const std::optional<double> back = spheric::parse_degrees(written);
    CHECK(back.has_value());
    // Seconds are written to a millionth.
    CHECK(std::fabs(*back - *value) <= 0.51e-6 / 3600 + 4e-16 * std::fabs(*value));
  }
  return 0;
}
