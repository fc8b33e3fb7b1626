// Arbitrary text for the library's decimal reader, in both its forms: the
// portable code and the one the build takes agree, accept exactly the
// decimal syntax, and give what strtod gives; and whatever they read, the
// shortest text of it reads back to the same bits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "library/decimal.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// [-] digits [. digits] | [-] . digits, then [e|E [+|-] digits].
bool is_decimal(const std::string& s) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - from;
  };
  if (i < s.size() && s[i] == '-') ++i;
  const std::size_t whole = digits();
  std::size_t fraction = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    fraction = digits();
    if (fraction == 0) return false;
  }
  if (whole + fraction == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == s.size();
}

std::uint64_t bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spheric::detail;
  const std::string text(reinterpret_cast<const char*>(data), size);
  double mine = 0, portable_value = 0;
  const bool read = read_decimal(text.data(), text.data() + text.size(), mine);
  const bool portable_read =
      portable::read_decimal(text.data(), text.data() + text.size(), portable_value);
  CHECK(read == portable_read);
  CHECK(read == is_decimal(text));
  if (!read) return 0;
  CHECK(bits(mine) == bits(portable_value));
  CHECK(bits(mine) == bits(std::strtod(text.c_str(), nullptr)));
  char out[shortest_chars], portable_out[shortest_chars];
  char* end = write_shortest(out, out + sizeof out, mine);
  char* portable_end =
      portable::write_shortest(portable_out, portable_out + sizeof portable_out, mine);
  CHECK(end && portable_end);
  CHECK(std::string(out, end) == std::string(portable_out, portable_end));
  if (std::isfinite(mine)) {
    double back = 0;
    CHECK(read_decimal(out, end, back));
    CHECK(bits(back) == bits(mine));
  }
  return 0;
}
