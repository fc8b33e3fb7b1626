// Decimal text to double and back, without the locale: the shortest text
// that reads back, and the nearest double of a decimal. Private to the
// library.
#pragma once

namespace spheric::detail {

// The shortest decimal that reads back as `value`, as std::to_chars(first,
// last, value) writes it. The buffer must hold 32 characters.
char* write_shortest(char* first, char* last, double value);

// The decimal [first, last) of the form [-] digits [. digits] [e [+-] digits]
// (or [-] . digits ...) as the nearest double, ties to even: an infinity
// above the range, a zero of the sign below half the smallest subnormal.
// False, and `out` unchanged, for any other text.
bool read_decimal(const char* first, const char* last, double& out);

}  // namespace spheric::detail
