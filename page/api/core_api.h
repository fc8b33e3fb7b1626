// The page's core as C functions for JavaScript (page/src/core.js calls
// them on the module emscripten builds, spheric_core.js): the command
// line's answer to a line's words, one word read alone, a number written
// as the command line writes angles, a triangle's circular parts, and which
// rule of circular parts gives each part from two known ones.
//
// Only numbers cross: text goes in through one input buffer (UTF-8 with its
// sizes given, so a NUL or any byte is a byte like another) and comes out as
// a pointer and a size into buffers kept here until the next call; numbers
// come out in two small arrays. Nothing here allocates beyond its bounds:
// a line's words hold at most max_line_length bytes with a blank between
// each two (as a line of standard input does), else the answer is the
// command line's to a line too long. Single-threaded, as the page is.
#pragma once

#include <cstdint>

extern "C" {

// The input buffer, at least `size` bytes, for the next call to read from;
// null when `size` exceeds max_line_length.
char* spheric_page_input(std::uint32_t size);
// Room for `count` word sizes (uint32, in bytes); null beyond
// max_line_length / 2 + 1 words.
std::uint32_t* spheric_page_sizes(std::uint32_t count);

// The texts of the last call: 0 standard output's text of --json (its one
// line, without its line end), 1 standard output's of --work, 2 standard
// error's (of --work); for read and format, 0 is the text.
const char* spheric_page_text(int which);
std::uint32_t spheric_page_text_size(int which);
// The numbers and integers of the last call (8 doubles, 25 integers).
const double* spheric_page_numbers();
const std::int32_t* spheric_page_integers();

// The program's answer to its arguments `--json WORDS` and `--work WORDS`,
// the `count` words laid end to end in the input buffer with their sizes in
// the sizes buffer; `too_long` (or words past the bound, or sizes past the
// input) gives the answer to a line too long. No words answer as an empty standard input: nothing,
// status 0. The exit status of `--work WORDS`.
int spheric_page_solve(std::uint32_t count, int too_long);

// The word of `size` bytes in the input buffer read alone as a part of
// `command` (0 triangle, 1 sight, 2 course, 3 amplitude) as the command
// line reads each word: 1 when it reads, numbers 0 and 1 its values
// (latitude and longitude of a position; else the value and 0); else 0
// with the command line's words in text 0. `too_long` (or a size past the
// bound) is refused as a line too long.
int spheric_page_read(int command, std::uint32_t size, int too_long);

// `value` in text 0: form 0 decimal, 1 DMS, 2 DM (kind 0 angle, 1 latitude,
// 2 longitude for DM's letters); decimal with `digits` in [0, 1100] to that
// many decimals (fixed, correctly rounded), digits < 0 the shortest. 0 for
// a form, kind or digits outside these, else 1.
int spheric_page_format(double value, int form, int kind, int digits);

// The circular parts of the triangle (a, b, c, A, B, C) in numbers 0 to 4.
void spheric_page_circular_parts(double a, double b, double c, double A, double B, double C);

// For two known parts (1 to 5, circle order: angle_ac side_cc angle_bc
// side_a side_b), integers 5k .. 5k+4 for part k: known (0, 1), rule (0
// tangents, 1 cosines), middle, with[0], with[1] (each 1 to 5). 0 when the
// two are not two distinct parts, else 1.
int spheric_page_rules(int first, int second);

// The program's version, "1.0.0", NUL-terminated.
const char* spheric_page_version();
}
