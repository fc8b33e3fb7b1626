// The decimal layer where the C++ library converts no floating point:
// built by emscripten and run under node by tools/wasm_check.
//
//   node decimal_wasm_check.js GOLDEN
//
// Checks that the layer runs its portable code there, then compares it with
// three references no one here wrote: the named cases' texts, libstdc++'s
// texts and strtod's doubles for a fixed set of conversions (GOLDEN, from
// decimal_golden.cpp, built natively), and JavaScript's own conversions of
// random doubles: Number's shortest text and Number() of a decimal text.
// Prints each of the first failures and a closing "N passed, M failed";
// exits 0 only when none failed.
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "library/decimal.h"
#include "tests/library/decimal_cases.h"
#include "tests/library/decimal_samples.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// JavaScript's shortest digits (Number's text) laid out as std::to_chars
// lays them out: fixed or scientific, whichever is shorter.
// clang-format off
EM_JS(int, js_shortest, (double v, char* out, int room), {
  var a = Math.abs(v);
  var parts = String(a).split("e");
  var ex = parts.length > 1 ? parseInt(parts[1], 10) : 0;
  var ip = parts[0];
  var fp = "";
  var dot = ip.indexOf(".");
  if (dot >= 0) { fp = ip.substring(dot + 1); ip = ip.substring(0, dot); }
  var digits = ip + fp;
  var k = ip.length + ex;
  while (digits.length > 1 && digits[0] == "0") { digits = digits.substring(1); k -= 1; }
  while (digits.length > 1 && digits[digits.length - 1] == "0") digits = digits.substring(0, digits.length - 1);
  var n = digits.length;
  var x = k - 1;
  var fixedLength = k >= n ? k : (k > 0 ? n + 1 : 2 - k + n);
  var sciLength = n + (n > 1 ? 1 : 0) + 2 + (Math.abs(x) >= 100 ? 3 : 2);
  var t;
  if (fixedLength <= sciLength) {
    // BigInt spells out the double's exact integer value, where Number's text pads its shortest
    // digits with zeros. For the double 12345678901234567168, String gives 12345678901234567000,
    // so n = 17 and k = 20. The fixed form takes 20 characters against 22 for the scientific one,
    // and the exact digits are what gets written.
    if (k >= n) t = BigInt(a).toString();
    else if (k > 0) t = digits.substring(0, k) + "." + digits.substring(k);
    else t = "0." + "0".repeat(-k) + digits;
  } else {
    // The exponent has a sign and at least two digits. For 0.00001, stripping the zeros leaves "1"
    // with k = -4, so x = -5; fixed would take 7 characters and scientific takes 5, giving
    // "1e-05".
    t = digits[0] + (n > 1 ? "." + digits.substring(1) : "") + "e" + (x < 0 ? "-" : "+") +
        (Math.abs(x) < 10 ? "0" : "") + Math.abs(x);
  }
  if (v < 0) t = "-" + t;
  stringToUTF8(t, out, room);
  return lengthBytesUTF8(t);
});

// The text must end in a NUL, because UTF8ToString is given no length.
EM_JS(double, js_number, (const char* text), {
  return Number(UTF8ToString(text));
});
// clang-format on
#endif

namespace {

namespace detail = spheric::detail;
using namespace decimal_samples;

long passed = 0;
long failed = 0;

// Every failure is counted, but only the first 20 are printed, so a widespread fault doesn't flood
// the output. The count decides the exit status.
void outcome(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else if (++failed <= 20) {
    std::printf("FAILED %s\n", what.c_str());
  }
}

// Shared by all calls of written, each of which overwrites it; the result is therefore copied into
// a string before returning.
char buffer[4096];

// The two shortest kinds ignore precision. A null end from a writer becomes a text of its own, so
// it shows up in the comparison instead of being used as a pointer.
std::string written(decimal_cases::writer kind, double v, int precision) {
  char* last = buffer + sizeof buffer;
  char* end = nullptr;
  switch (kind) {
    case decimal_cases::writer::shortest:
      end = detail::write_shortest(buffer, last, v);
      break;
    case decimal_cases::writer::fixed_shortest:
      end = detail::write_fixed_shortest(buffer, last, v);
      break;
    case decimal_cases::writer::fixed:
      end = detail::write_fixed(buffer, last, v, precision);
      break;
    case decimal_cases::writer::general:
      end = detail::write_general(buffer, last, v, precision);
      break;
  }
  return end ? std::string(buffer, end) : std::string("(did not fit)");
}

// The bit pattern tells apart doubles that compare equal, such as 0 and -0, and shows a difference
// in the last place without relying on the decimal code under test.
std::string hex(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%016" PRIx64, bits_of(v));
  return s;
}

void named_cases() {
  for (const decimal_cases::write_case& c : decimal_cases::write_cases) {
    const std::string got = written(c.kind, c.value, c.precision);
    outcome(got == c.text, std::string("named: ") + c.name + ": \"" + got + "\"");
  }
  for (const decimal_cases::read_case& c : decimal_cases::read_cases) {
    double v = 12345;
    const bool ok = detail::read_decimal(c.text, c.text + std::strlen(c.text), v);
    // A text that should be refused is judged by the returned flag alone; the value counts only
    // when the read succeeds.
    outcome(ok == c.valid && (!ok || bits_of(v) == bits_of(c.value)),
            std::string("named read: ") + c.name + ": " + hex(v));
  }
}

// The lines of decimal_golden.cpp.
bool golden(const char* path) {
  std::FILE* in = std::fopen(path, "r");
  if (!in) {
    std::printf("cannot open %s\n", path);
    return false;
  }
  // Static keeps these 64 KiB off the stack. A line must fit in 65535 characters with its newline,
  // or its tail would be parsed as the next line.
  static char line[1 << 16];
  long lines = 0;
  while (std::fgets(line, sizeof line, in)) {
    ++lines;
    char* p = line;
    const char kind = *p++;
    // The double comes as hexadecimal bits, so no decimal conversion stands between the file and
    // the value. Each strto call moves p past its own field.
    const double v = from_bits(std::strtoull(p, &p, 16));
    const int precision = static_cast<int>(std::strtol(p, &p, 10));
    // Skips exactly one separator after the precision; everything beyond it belongs to the text.
    const char* text = p + 1;
    std::size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '\n') --length;
    const std::string expected(text, length);
    std::string got;
    switch (kind) {
      case 'S':
        got = written(decimal_cases::writer::shortest, v, 0);
        break;
      case 'F':
        got = written(decimal_cases::writer::fixed_shortest, v, 0);
        break;
      case 'P':
        got = written(decimal_cases::writer::fixed, v, precision);
        break;
      case 'G':
        got = written(decimal_cases::writer::general, v, precision);
        break;
      case 'R': {
        double r = 12345;
        const bool ok = detail::read_decimal(text, text + length, r);
        // The reader gets an explicit end because the newline is still in the buffer.
        outcome(ok && bits_of(r) == bits_of(v),
                "golden read \"" + expected.substr(0, 80) + "\": " + hex(r) + ", strtod " + hex(v));
        // Goes on to the next line: a read has no written text for the comparison after the
        // switch.
        continue;
      }
      default:
        std::printf("golden line %ld unreadable\n", lines);
        std::fclose(in);
        return false;
    }
    outcome(got == expected, std::string("golden ") + kind + " " + hex(v) + " " +
                                 std::to_string(precision) + ": \"" + got.substr(0, 80) +
                                 "\", libstdc++ \"" + expected.substr(0, 80) + "\"");
  }
  std::fclose(in);
  std::printf("golden: %ld conversions\n", lines);
  // An empty file counts as unread, so it can't pass by checking nothing. Mismatches don't affect
  // this result; outcome has already counted them.
  return lines > 0;
}

#ifdef __EMSCRIPTEN__
void against_javascript() {
  std::mt19937_64 rng(77);
  char js[64];
  for (int i = 0; i < 200000; ++i) {
    // Odd rounds take raw random bits, which reach every exponent; even rounds draw from moderate.
    const double v = i % 2 ? from_bits(rng()) : moderate(rng, 80);
    // js_shortest can't lay these out: BigInt throws on an infinity or a NaN, and the v < 0 test
    // would lose the sign of -0.
    if (!std::isfinite(v) || v == 0) continue;
    const std::string mine = written(decimal_cases::writer::shortest, v, 0);
    const int n = js_shortest(v, js, sizeof js);
    outcome(mine == std::string(js, static_cast<std::size_t>(n)),
            "shortest of " + hex(v) + ": \"" + mine + "\", JavaScript \"" + js + "\"");
    double back = 0;
    outcome(detail::read_decimal(mine.data(), mine.data() + mine.size(), back) &&
                bits_of(back) == bits_of(v),
            "reading back \"" + mine + "\": " + hex(back));
  }
  for (int i = 0; i < 100000; ++i) {
    // One text in a hundred draws its size argument from 1 to 1500, the others from 1 to 40.
    const std::string text = random_decimal(rng, 1 + rng() % (i % 100 ? 40 : 1500));
    double mine = 12345;
    const bool ok = detail::read_decimal(text.data(), text.data() + text.size(), mine);
    const double theirs = js_number(text.c_str());
    outcome(ok && bits_of(mine) == bits_of(theirs),
            "reading \"" + text.substr(0, 80) + "\": " + hex(mine) + ", JavaScript " + hex(theirs));
  }
}
#endif

}  // namespace

int main(int argc, char** argv) {
  std::printf("standard <charconv> used: %s\n", detail::standard_charconv_used() ? "yes" : "no");
#ifdef __EMSCRIPTEN__
  outcome(!detail::standard_charconv_used(), "the portable code runs under emscripten");
#endif
  named_cases();
  // A missing path is a failure too, so a run without the golden file can't exit 0.
  if (argc < 2 || !golden(argv[1])) outcome(false, "the golden conversions were read");
#ifdef __EMSCRIPTEN__
  against_javascript();
#endif
  std::printf("decimal: %ld passed, %ld failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
