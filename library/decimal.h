// Doubles to decimal text and back, the same in every build: the texts of
// std::to_chars and the values of strtod, independent of the locale, without
// I/O and without shared state (every function may run on many threads).
//
// Where the standard library converts floating point itself (a <charconv>
// with __cpp_lib_to_chars), these forward to it; elsewhere (LLVM 13's libc++,
// as in emscripten 3.1) they run a portable exact implementation giving
// byte-identical texts and the same doubles. Defining SPHERIC_PORTABLE_DECIMAL
// when compiling decimal.cpp makes them always run the portable one.
//
// Writers: each writes into [first, last) and returns the end of its text, or
// nullptr when the text does not fit; then [first, last) holds unspecified
// bytes and nothing at or past `last` was written. No terminating NUL. The
// *_chars constants below are the longest texts, so a buffer that size always
// fits. Infinities are "inf" and "-inf"; a NaN is "nan", with the sign bit set
// "-nan", whatever its payload; negative zero keeps its sign ("-0").
// A negative precision stands for 6, as in printf.
#pragma once

namespace spheric::detail {

// The shortest text that reads back as the same double, in fixed or
// scientific notation, whichever is shorter (fixed on a tie), as
// std::to_chars(first, last, value): "30", "52.23875609296497", "1e-05",
// "123400000", "1.7976931348623157e+308", "5e-324". Where several shortest
// digit strings read back, the one nearest the double, and of two equally
// near the even one. A fixed text of a whole number gives its exact digits.
char* write_shortest(char* first, char* last, double value);
inline constexpr int shortest_chars = 24;  // "-2.2250738585072014e-308"

// The same shortest digits always in fixed notation, as std::to_chars with
// std::chars_format::fixed: "0.00001", "1e23" as "99999999999999991611392".
char* write_fixed_shortest(char* first, char* last, double value);
inline constexpr int fixed_shortest_chars = 327;  // sign, "0.", 324 decimals

// Exactly `precision` decimals, the double's exact binary value rounded half
// to even, as std::to_chars with std::chars_format::fixed and a precision, and
// printf's "%.*f" in the C locale: (0.125, 2) is "0.12", (2.5, 0) is "2",
// (-1e-300, 2) is "-0.00". From precision 1074 on, every finite double is
// exact and further decimals are zeros.
char* write_fixed(char* first, char* last, double value, int precision);
// The longest text for a precision: DBL_MAX has 309 integer digits.
constexpr int fixed_chars(int precision) {
  return precision < 0 ? 317 : (precision == 0 ? 310 : 311 + precision);
}

// `precision` significant digits (0 stands for 1), as std::to_chars with
// std::chars_format::general and a precision, and printf's "%.*g" in the C
// locale: scientific when the rounded exponent is below -4 or not below the
// precision, trailing zeros and a bare point removed: (1234567, 6) is
// "1.23457e+06", (0.0001, 6) is "0.0001", (1e-5, 6) is "1e-05". A double has
// at most 767 significant digits, so any precision fits in general_chars.
char* write_general(char* first, char* last, double value, int precision);
inline constexpr int general_chars = 774;  // sign, 767 digits, point, "e-308"

// Reads the whole of [first, last) as a decimal number: an optional '-',
// then digits with an optional '.' and at least one further digit, or '.'
// and at least one digit, then optionally 'e' or 'E', an optional sign and
// at least one digit. Nothing else is accepted: no blanks, no '+' in front,
// no "1.", no "inf", "nan" or hexadecimal; the caller need not check the
// syntax first. On success stores the double nearest the text's exact value
// (ties to even) in `out` and returns true; on a syntax error returns false
// and leaves `out` alone. As strtod: a value past DBL_MAX's rounding range
// gives an infinity, one at or below half of the smallest subnormal
// (2^-1075) gives zero, subnormals are rounded exactly, and a '-' keeps its
// sign on zero. Any length of digits and any exponent (e-99999999999)
// is read in time linear in the length and in bounded memory.
bool read_decimal(const char* first, const char* last, double& out);

// read_decimal's double of [first, last), for a caller that has checked the
// text is of read_decimal's syntax (it is not checked again here: any other
// text gives an unspecified double).
double read_checked_decimal(const char* first, const char* last);

// Whether the functions above forward to the standard library (false: they
// run the portable implementation).
bool standard_charconv_used();

// The portable implementation itself, whatever the build: the same contracts
// as the functions above. The tests compare it with the standard library.
namespace portable {
char* write_shortest(char* first, char* last, double value);
char* write_fixed_shortest(char* first, char* last, double value);
char* write_fixed(char* first, char* last, double value, int precision);
char* write_general(char* first, char* last, double value, int precision);
bool read_decimal(const char* first, const char* last, double& out);
}  // namespace portable

}  // namespace spheric::detail
