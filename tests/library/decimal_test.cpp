// The decimal layer against the standard library: every writer byte for
// byte against std::to_chars, the reader against strtod (glibc's, in the C
// locale: correctly rounded, with the range semantics the layer promises).
// Both the layer's functions and its portable implementation are held to
// them, so a native build tests the code that runs where <charconv> has no
// floating point.
#include "library/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <regex.h>

#include "tests/library/decimal_cases.h"
#include "tests/library/decimal_samples.h"

namespace {

namespace detail = spheric::detail;
using decimal_cases::writer;
using namespace decimal_samples;

// Fewer random cases where the code runs unoptimised.
#ifdef NDEBUG
constexpr int scale = 1;
#else
// Divides most loop counts below, so an unoptimised build runs a tenth of them: 1000000 / scale is
// 100000. Keep it a divisor of those counts, never zero.
constexpr int scale = 10;
#endif

// One implementation of the five functions.
struct implementation {
  const char* name;
  // The writers fill [first, last) and return the end of the text, or null when it does not fit;
  // they add no terminator.
  char* (*shortest)(char*, char*, double);
  char* (*fixed_shortest)(char*, char*, double);
  char* (*fixed)(char*, char*, double, int);
  char* (*general)(char*, char*, double, int);
  // Takes the whole range as one number and returns false on a syntax error, leaving the double
  // untouched. A value out of range is no error: it comes back as an infinity or a zero.
  bool (*read)(const char*, const char*, double&);
};

// The order matters: writer_check and reader_check index this table with 0 and 1 and keep their
// failure counts in arrays of two. A third entry would need those loops, arrays and destructors
// extended, or it would go unchecked there.
const implementation implementations[] = {
    {"layer", detail::write_shortest, detail::write_fixed_shortest, detail::write_fixed,
     detail::write_general, detail::read_decimal},
    {"portable", detail::portable::write_shortest, detail::portable::write_fixed_shortest,
     detail::portable::write_fixed, detail::portable::write_general,
     detail::portable::read_decimal},
};

// Room for any text the tests ask for.
char buffer[1 << 12];

// Writes into the buffer it shares with standard() and returns a copy, so the next call may
// overwrite the buffer. That also makes it unfit for use from several threads. The two shortest
// kinds ignore precision.
std::string written(const implementation& impl, writer kind, double v, int precision) {
  char* end = nullptr;
  char* last = buffer + sizeof buffer;
  switch (kind) {
    case writer::shortest:
      end = impl.shortest(buffer, last, v);
      break;
    case writer::fixed_shortest:
      end = impl.fixed_shortest(buffer, last, v);
      break;
    case writer::fixed:
      end = impl.fixed(buffer, last, v, precision);
      break;
    case writer::general:
      end = impl.general(buffer, last, v, precision);
      break;
  }
  // standard() gives the same words when it runs out of room, so a text that fits neither side
  // compares as equal.
  return end ? std::string(buffer, end) : std::string("(did not fit)");
}

// The reference side of the comparison, with the same kinds, buffer and failure text as written(),
// so that the two strings can be compared directly.
std::string standard(writer kind, double v, int precision) {
  char* last = buffer + sizeof buffer;
  std::to_chars_result r{};
  switch (kind) {
    case writer::shortest:
      r = std::to_chars(buffer, last, v);
      break;
    case writer::fixed_shortest:
      r = std::to_chars(buffer, last, v, std::chars_format::fixed);
      break;
    case writer::fixed:
      r = std::to_chars(buffer, last, v, std::chars_format::fixed, precision);
      break;
    case writer::general:
      r = std::to_chars(buffer, last, v, std::chars_format::general, precision);
      break;
  }
  return r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string("(did not fit)");
}

const char* name_of(writer kind) {
  switch (kind) {
    case writer::shortest:
      return "shortest";
    case writer::fixed_shortest:
      return "fixed shortest";
    case writer::fixed:
      return "fixed";
    case writer::general:
      return "general";
  }
  return "";
}

// Compares both implementations with std::to_chars on every value, and
// reports the first few differences of each.
class writer_check {
 public:
  explicit writer_check(writer kind) : kind_(kind) {}
  // Gets the expected text once, then holds both implementations to it. Comparing texts rather
  // than values also covers NaN, which is unequal to itself, and the sign of zero.
  void operator()(double v, int precision = 0) {
    const std::string expected = standard(kind_, v, precision);
    for (int i = 0; i < 2; ++i) {
      const std::string got = written(implementations[i], kind_, v, precision);
      // The count goes up only on a difference, because && stops at the first false operand. A
      // sixth difference is still counted but no longer printed, which keeps a broad failure
      // readable.
      if (got != expected && ++failures_[i] <= 5) {
        ADD_FAILURE() << implementations[i].name << " " << name_of(kind_) << " of " << std::hexfloat
                      << v << " (bits " << std::hex << bits_of(v) << std::dec << ") precision "
                      << precision << ": got \"" << got << "\", to_chars \"" << expected << "\"";
      }
    }
    ++count_;
  }
  // The totals are checked when the object goes out of scope at the end of a test, so a test needs
  // no closing call. EXPECT is required here: the fatal ASSERT macros cannot be used in a
  // destructor.
  ~writer_check() {
    EXPECT_EQ(failures_[0], 0) << "of " << count_;
    EXPECT_EQ(failures_[1], 0) << "of " << count_;
  }

 private:
  writer kind_;
  // Indexed like implementations: 0 for the layer, 1 for the portable code.
  long failures_[2] = {0, 0};
  long count_ = 0;
};

// The parts one after the other.
std::string joined(std::initializer_list<std::string_view> parts) {
  // The views are copied before the return, so they may point at temporaries of the calling
  // expression, such as a std::to_string result.
  std::string s;
  for (std::string_view p : parts) s.append(p);
  return s;
}

// --- Named cases.

TEST(DecimalWriters, NamedCasesGiveTheirTexts) {
  for (const decimal_cases::write_case& c : decimal_cases::write_cases) {
    SCOPED_TRACE(std::string(name_of(c.kind)) + ": " + c.name);
    // Checks the table itself against the standard library first, so a wrong expected text shows
    // up apart from a wrong implementation.
    EXPECT_EQ(standard(c.kind, c.value, c.precision), c.text) << "std::to_chars";
    for (const implementation& impl : implementations) {
      EXPECT_EQ(written(impl, c.kind, c.value, c.precision), c.text) << impl.name;
    }
  }
}

TEST(DecimalReader, NamedCasesGiveTheirValues) {
  for (const decimal_cases::read_case& c : decimal_cases::read_cases) {
    SCOPED_TRACE(c.name);
    const char* end = c.text + std::strlen(c.text);
    for (const implementation& impl : implementations) {
      // A marker that shows whether the reader stored anything.
      double v = 12345;
      EXPECT_EQ(impl.read(c.text, end, v), c.valid) << impl.name;
      if (c.valid) {
        // Bits are compared because == would take -0.0 for 0.0.
        EXPECT_EQ(bits_of(v), bits_of(c.value)) << impl.name << ": " << std::hexfloat << v;
      } else {
        EXPECT_EQ(v, 12345) << impl.name << ": a rejected text leaves the value alone";
      }
    }
  }
}

TEST(DecimalLayer, ForwardsToTheStandardLibraryWhereItConverts) {
#if defined(__cpp_lib_to_chars) && !defined(SPHERIC_PORTABLE_DECIMAL)
  // The condition must select the standard library in the same builds as the layer does. With the
  // standard functions in use, the "layer" rows mostly compare them with themselves, and the
  // "portable" rows test the layer's own code.
  EXPECT_TRUE(detail::standard_charconv_used());
#else
  EXPECT_FALSE(detail::standard_charconv_used());
#endif
}

// --- The writers on many values.

TEST(DecimalShortest, MatchesToCharsOnRandomBits) {
  writer_check check(writer::shortest);
  std::mt19937_64 rng(1);
  // About one random pattern in 2048 has all exponent bits set, so NaNs of many payloads and both
  // signs are covered here too.
  for (int i = 0; i < 1000000 / scale; ++i) check(from_bits(rng()));
}

TEST(DecimalShortest, MatchesToCharsOnModerateAndStructuredValues) {
  writer_check check(writer::shortest);
  std::mt19937_64 rng(2);
  for (int i = 0; i < 500000 / scale; ++i) check(moderate(rng, 80));
  for (double v : structured_values()) check(v);
}

TEST(DecimalFixedShortest, MatchesToCharsOnRandomAndStructuredValues) {
  writer_check check(writer::fixed_shortest);
  std::mt19937_64 rng(3);
  for (int i = 0; i < 300000 / scale; ++i) check(from_bits(rng()));
  for (int i = 0; i < 300000 / scale; ++i) check(moderate(rng, 80));
  for (double v : structured_values()) check(v);
}

TEST(DecimalFixed, MatchesToCharsOnSmallPrecisions) {
  writer_check check(writer::fixed);
  std::mt19937_64 rng(4);
  for (int i = 0; i < 200000 / scale; ++i) check(from_bits(rng()), static_cast<int>(rng() % 20));
  for (int i = 0; i < 800000 / scale; ++i) {
    check(moderate(rng, 70), static_cast<int>(rng() % 40));
  }
  for (double v : structured_values()) check(v, static_cast<int>(rng() % 20));
}

TEST(DecimalFixed, MatchesToCharsOnExactTies) {
  writer_check check(writer::fixed);
  std::mt19937_64 rng(5);
  for (int i = 0; i < 300000 / scale; ++i) {
    int decimals;
    const double v = tie(rng, decimals);
    // For m = 5 and j = 1 the value is 2.5 with decimals 0, a tie between 2 and 3 that goes to the
    // even 2; m = 7 gives 3.5, which goes to 4.
    check(v, decimals);
    check(-v, decimals);
    // One decimal more holds the value exactly, so 2.5 must come out as "2.5" with nothing
    // rounded.
    check(v, decimals + 1);
  }
}

TEST(DecimalFixed, MatchesToCharsOnLargePrecisions) {
  writer_check check(writer::fixed);
  std::mt19937_64 rng(6);
  for (int i = 0; i < 20000 / scale; ++i) check(from_bits(rng()), static_cast<int>(rng() % 1100));
  // The smallest subnormal, 2^-1074, has exactly 1074 decimals and ends in a 5: 1073 decimals cut
  // at a tie, 1074 are exact and 1075 add a zero. A negative precision counts as 6, as in printf.
  for (int precision : {-1, 0, 1, 767, 1073, 1074, 1075, 2000}) {
    for (double v : {0x1p-1074, 0x1p-1022, 0x1.fffffffffffffp+1023, 0.1, -1e-300, 3e-324}) {
      check(v, precision);
    }
  }
}

TEST(DecimalGeneral, MatchesToCharsOnRandomPrecisions) {
  writer_check check(writer::general);
  std::mt19937_64 rng(8);
  for (int i = 0; i < 300000 / scale; ++i) check(from_bits(rng()), static_cast<int>(rng() % 25));
  for (int i = 0; i < 700000 / scale; ++i) {
    check(moderate(rng, 60), static_cast<int>(rng() % 25) - 1);
  }
  for (int i = 0; i < 100000 / scale; ++i) {
    int decimals;
    const double v = tie(rng, decimals);
    // The tie stands at significant digit (integer digits + decimals).
    const int whole = v < 1 ? 0 : static_cast<int>(std::floor(std::log10(v))) + 1;
    // For 12.5, whole is 2 and decimals is 0, so two significant digits are asked for and the tie
    // falls between 12 and 13. For 0.625, whole is 0 and decimals is 2, a tie between 0.62 and
    // 0.63.
    check(v, whole + decimals);
  }
  for (int i = 0; i < 20000 / scale; ++i) check(from_bits(rng()), static_cast<int>(rng() % 900));
  for (double v : structured_values()) check(v, static_cast<int>(rng() % 20));
}

// --- The writers' bounds.

TEST(DecimalWriters, NeverWritePastTheEndAndFailWhenShort) {
  std::mt19937_64 rng(9);
  constexpr char canary = '#';
  // Larger than any text asked for here: with fewer than 30 decimals, even the largest double
  // takes under 400 characters. The rest stays behind as guard space where a stray write shows.
  std::vector<char> area(1500 + 64);
  long checked = 0;
  for (int i = 0; i < 4000 / scale; ++i) {
    const double v = i % 2 ? from_bits(rng()) : moderate(rng, 60);
    const int precision = static_cast<int>(rng() % 30);
    for (writer kind : {writer::shortest, writer::fixed_shortest, writer::fixed, writer::general}) {
      for (const implementation& impl : implementations) {
        const std::string full = written(impl, kind, v, precision);
        // No room, one character short, an exact fit and a random size up to that. A text has at
        // least one character, so size() - 1 cannot wrap round.
        for (std::size_t room : {std::size_t{0}, full.size() - 1, full.size(),
                                 static_cast<std::size_t>(rng() % (full.size() + 1))}) {
          // Refilled for each attempt, since the one before leaves its text behind.
          std::fill(area.begin(), area.end(), canary);
          char* first = area.data();
          char* last = first + room;
          char* end = nullptr;
          switch (kind) {
            case writer::shortest:
              end = impl.shortest(first, last, v);
              break;
            case writer::fixed_shortest:
              end = impl.fixed_shortest(first, last, v);
              break;
            case writer::fixed:
              end = impl.fixed(first, last, v, precision);
              break;
            case writer::general:
              end = impl.general(first, last, v, precision);
              break;
          }
          // An exact fit has to succeed: a writer that wants a spare byte, say for a terminator,
          // fails here.
          const bool fits = room >= full.size();
          ASSERT_EQ(end != nullptr, fits)
              << impl.name << " " << name_of(kind) << " " << full << " in " << room;
          if (fits) {
            ASSERT_EQ(std::string(first, end), full);
          }
          // Starts at last, not at the end of the text: a writer that fails may leave part of its
          // output within the range, but nothing after it.
          for (char* p = last; p != area.data() + area.size(); ++p) {
            ASSERT_EQ(*p, canary) << impl.name << " " << name_of(kind) << " " << full << " in "
                                  << room << " wrote past the end";
          }
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(DecimalWriters, LongestTextsTakeTheirStatedSizes) {
  // Exponent field zero and all 52 mantissa bits set.
  const double largest_subnormal = from_bits(0x000FFFFFFFFFFFFF);
  struct longest {
    const char* name;
    writer kind;
    double value;
    int precision;
    long long size;
  };
  // The sizes must be met exactly, not just kept within. The shortest case is a sign, 17 digits, a
  // point and "e-308", 24 characters. The fixed shortest is a sign, "0." and 324 decimals, 327.
  // The largest double has 309 whole digits, so with its sign it takes 310, and 1385 with a point
  // and 1074 decimals.
  const longest cases[] = {
      {"shortest", writer::shortest, -2.2250738585072014e-308, 0, detail::shortest_chars},
      {"fixed shortest", writer::fixed_shortest, -5e-324, 0, detail::fixed_shortest_chars},
      {"fixed, 1074 decimals", writer::fixed, -1.7976931348623157e308, 1074,
       detail::fixed_chars(1074)},
      {"fixed, no decimals", writer::fixed, -1.7976931348623157e308, 0, detail::fixed_chars(0)},
      {"fixed, a negative precision", writer::fixed, -1.7976931348623157e308, -3,
       detail::fixed_chars(-3)},
      {"general", writer::general, -largest_subnormal, 2000, detail::general_chars},
  };
  for (const longest& c : cases) {
    for (const implementation& impl : implementations) {
      EXPECT_EQ(static_cast<long long>(written(impl, c.kind, c.value, c.precision).size()), c.size)
          << impl.name << " " << c.name;
    }
  }
}

// --- The reader.

// Compares both implementations' reading with strtod's.
class reader_check {
 public:
  // Pass only texts that are valid as a whole: strtod stops quietly at the first character it
  // cannot use, while the readers reject the entire text. A rejection counts as a failure here.
  void operator()(const std::string& text) {
    const double expected = std::strtod(text.c_str(), nullptr);
    for (int i = 0; i < 2; ++i) {
      double v = 0;
      const bool ok = implementations[i].read(text.data(), text.data() + text.size(), v);
      // Comparing bits keeps -0.0 apart from 0.0, which matters for negative texts that underflow.
      if ((!ok || bits_of(v) != bits_of(expected)) && ++failures_[i] <= 5) {
        ADD_FAILURE() << implementations[i].name << " read \""
                      << (text.size() > 200 ? text.substr(0, 200) + "..." : text) << "\" as "
                      << (ok ? "" : "(rejected) ") << std::hexfloat << v << ", strtod " << expected;
      }
    }
    ++count_;
  }
  ~reader_check() {
    EXPECT_EQ(failures_[0], 0) << "of " << count_;
    EXPECT_EQ(failures_[1], 0) << "of " << count_;
  }

 private:
  long failures_[2] = {0, 0};
  long count_ = 0;
};

TEST(DecimalReader, ReadsBackEveryShortestAndLongerText) {
  reader_check check;
  std::mt19937_64 rng(10);
  char text[64];
  for (int i = 0; i < 600000 / scale; ++i) {
    double v = i % 2 ? from_bits(rng()) : moderate(rng, 70);
    // An infinity or a NaN is written as a word, which the reader's syntax does not include.
    if (!std::isfinite(v)) continue;
    check(std::string(text, std::to_chars(text, text + sizeof text, v).ptr));
    // One digit before the point and 1 to 25 after it. With few digits the text may name a
    // different double from v, so the reference is strtod's reading and not v itself.
    const int digits = 1 + static_cast<int>(rng() % 25);
    check(std::string(
        text,
        std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, digits).ptr));
  }
}

TEST(DecimalReader, MatchesStrtodOnRandomDecimals) {
  reader_check check;
  std::mt19937_64 rng(11);
  for (int i = 0; i < 400000 / scale; ++i) check(random_decimal(rng, 1 + rng() % 40));
  for (int i = 0; i < 20000 / scale; ++i) check(random_decimal(rng, 40 + rng() % 1500));
}

// The points halfway between neighbouring doubles, and a hair off them.
TEST(DecimalReader, MatchesStrtodAtHalfwayPoints) {
  if (std::numeric_limits<long double>::digits < 64) {
    GTEST_SKIP() << "long double cannot hold the halfway points";
  }
  reader_check check;
  std::mt19937_64 rng(12);
  std::vector<double> values;
  // halfway_texts wants values that are not negative; for the NaNs among the random bits it
  // returns no texts.
  for (int i = 0; i < 60000 / scale; ++i) values.push_back(std::fabs(from_bits(rng())));
  for (int i = 0; i < 60000 / scale; ++i) values.push_back(std::fabs(moderate(rng, 70)));
  // Bits below 2^52 leave the sign and exponent fields zero, so these are subnormals, which random
  // patterns seldom hit.
  for (int i = 0; i < 2000; ++i) values.push_back(from_bits(rng() % (std::uint64_t{1} << 52)));
  // The two ends of the range. Above zero the halfway point is 2^-1075, a tie that goes to zero;
  // above the largest double the tie goes to infinity.
  values.push_back(0.0);
  values.push_back(1.7976931348623157e308);
  for (double v : values) {
    for (const std::string& text : halfway_texts(v, rng)) check(text);
  }
}

// The syntax as a POSIX extended regular expression, matched by the C
// library's regexec.
TEST(DecimalReader, AcceptsExactlyItsSyntax) {
  regex_t syntax;
  // Accepts "5", ".5", "-1.5" and "1e+5"; rejects "1.", "+1", "1e" and the empty text. The anchors
  // matter, as regexec would otherwise accept a match anywhere within the text.
  ASSERT_EQ(regcomp(&syntax, "^-?([0-9]+(\\.[0-9]+)?|\\.[0-9]+)([eE][-+]?[0-9]+)?$",
                    REG_EXTENDED | REG_NOSUB),
            0);
  const char alphabet[] = "0123456789.-+eE x";
  std::mt19937_64 rng(13);
  reader_check check;
  long accepted = 0;
  for (int i = 0; i < 200000 / scale; ++i) {
    std::string s(rng() % 10, ' ');
    // The - 1 leaves out the array's terminating zero. Were it drawn, regexec would see a shorter
    // text than the readers, which get the full length.
    for (char& c : s) c = alphabet[rng() % (sizeof alphabet - 1)];
    const bool valid = regexec(&syntax, s.c_str(), 0, nullptr, 0) == 0;
    for (const implementation& impl : implementations) {
      double v = 0;
      ASSERT_EQ(impl.read(s.data(), s.data() + s.size(), v), valid)
          << impl.name << " \"" << s << "\"";
    }
    if (valid) {
      check(s);
      ++accepted;
    }
  }
  regfree(&syntax);
  // Guards against a run in which nearly all random strings are invalid and the values are hardly
  // tested.
  EXPECT_GT(accepted, 1000);
}

TEST(DecimalReader, LongTextsReadInFullWithoutLimits) {
  const std::string zeros(1000000, '0'), nines(1000000, '9');
  struct long_case {
    const char* name;
    std::string text;
    double value;
  };
  // The digits and the exponent must be weighed together: 1 with a million zeros is 10^1000000,
  // and e-1000000 brings it back to 1. The last case is 1 + 2^-53, a tie that would go to 1.0, but
  // the final 1 lifts it to 1 + 2^-52. A reader that drops distant digits fails there.
  const long_case cases[] = {
      {"a 1 and a million zeros, scaled down", joined({"1", zeros, "e-1000000"}), 1.0},
      {"a million zeros after the point, then a 1, scaled up", joined({"0.", zeros, "1e1000001"}),
       1.0},
      {"a million zeros after the point", joined({"-0.", zeros}), -0.0},
      {"a million nines", nines, std::numeric_limits<double>::infinity()},
      {"a million nines, scaled down", joined({nines, "e-1000000"}), 1.0},
      {"a million nines after the point, scaled down", joined({".", nines, "e-400"}), 0.0},
      {"a halfway point and a 1 a million digits on",
       joined({"1.00000000000000011102230246251565404236316680908203125", zeros, "1"}),
       1.0000000000000002},
  };
  for (const long_case& c : cases) {
    for (const implementation& impl : implementations) {
      double v = 12345;
      ASSERT_TRUE(impl.read(c.text.data(), c.text.data() + c.text.size(), v)) << c.name;
      EXPECT_EQ(bits_of(v), bits_of(c.value))
          << impl.name << " " << c.name << ": " << std::hexfloat << v;
    }
  }
  reader_check check;
  std::mt19937_64 rng(14);
  for (int i = 0; i < 20; ++i) {
    std::string text =
        joined({random_digits(rng, 100000), "e-", std::to_string(100000 + rng() % 400)});
    text.insert(rng() % 1000, 1, '.');
    check(text);
  }
}

// --- Threads: no shared state, so concurrent calls give what one thread
// gives.

TEST(DecimalLayer, GivesTheSameTextsOnManyThreads) {
  std::vector<std::thread> threads;
  // Sized before the threads start and never resized, with one element for each thread, so the
  // counts need no lock.
  std::vector<long> mismatches(8, 0);
  for (int t = 0; t < 8; ++t) {
    // t is copied because the loop goes on changing it; mismatches is shared by reference and
    // outlives the threads, which are joined below.
    threads.emplace_back([t, &mismatches] {
      std::mt19937_64 rng(100 + t);
      // Buffers of the thread's own: written() and standard() share one global buffer and would
      // race here.
      char mine[2000], theirs[2000];
      for (int i = 0; i < 20000 / scale; ++i) {
        const double v = moderate(rng, 300);
        const int precision = static_cast<int>(rng() % 40);
        char* a = detail::portable::write_general(mine, mine + sizeof mine, v, precision);
        const std::to_chars_result b =
            std::to_chars(theirs, theirs + sizeof theirs, v, std::chars_format::general, precision);
        if (!a || std::string(mine, a) != std::string(theirs, b.ptr)) ++mismatches[t];
        double back = 0;
        char* end = detail::portable::write_shortest(mine, mine + sizeof mine, v);
        // Plain != is enough for the round trip, as moderate() with a range of 300 gives neither
        // NaN nor zero.
        if (!detail::portable::read_decimal(mine, end, back) || back != v) ++mismatches[t];
      }
    });
  }
  // The counts may be read only after the joins, which also make the threads' writes visible here.
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
