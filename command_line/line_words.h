// A line's words, read once: cut at blanks, its command taken from its first
// word, its PART=VALUE words read into values by one reader for every kind of
// line. Plain code on strings: no I/O, bounded by the words' length.
//
// Words. A blank (space, tab, or CR, so that a line ended by CR LF reads as
// one ended by LF) ends a word; a word that starts with "#" ends the line
// with a comment. The arguments are words as they stand: neither cut nor
// commented.
//
// Commands and their parts, each part at most once, in any order:
//   sight      lat=LAT dec=DEC lha=LHA [ho=HO]
//   course     from=LAT,LON to=LAT,LON
//   amplitude  lat=LAT dec=DEC
//   (any other first word: a triangle)
//              angle_ac side_cc angle_bc side_a side_b, two or more, or
//              a b c A B C, three or more; never both kinds on one line
// A circular part is a value of degrees (parse_degrees, infinities too);
// a side or angle a finite one; LAT and DEC a latitude (parse_coordinate,
// N or S), LON a longitude (E or W), LAT,LON a position (parse_position);
// LHA degrees in [0, 360) and HO degrees in [-90, 90], without a letter
// (spheric/angle_text.h).
//
// Refusals name the word at fault, quoted (runtime/text/quote.h): not
// PART=VALUE, an unknown part, a part given twice, the two kinds of triangle
// word mixed, a value that cannot be read or lies out of its range, too few
// parts (a triangle's) or a part missing (a command's).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace spheric::command_line {

// A line holds at most this many bytes, its line end not counted; so at most
// half as many words and one.
inline constexpr std::size_t max_line_length = 4096;

// `text`'s words, up to a comment, into `words` (cleared first; its capacity
// is kept, so that a reader of many lines allocates once).
void split_words(std::string_view text, std::vector<std::string_view>& words);

// What a line asks for, from its first word.
enum class command : std::uint8_t { triangle, sight, course, amplitude };

// The command `word` names: sight, course, amplitude; triangle for any other
// word.
command command_of(std::string_view word);

// "sight", "course", "amplitude"; empty for triangle.
std::string_view command_word(command c);

// The places of a command's parts in line_parts, in the order of the list
// above: a triangle's circular parts by index_of (0 to 4), then its sides and
// angles a b c A B C (5 to 10).
namespace place {
inline constexpr std::size_t first_element = 5;
inline constexpr std::size_t lat = 0, dec = 1, lha = 2, ho = 3;  // sight; amplitude lat, dec
inline constexpr std::size_t from = 0, to = 1;                   // course
}  // namespace place

// The values of a line's PART=VALUE words. Each value is in degrees, north
// and east positive; a position's longitude is `second`.
struct line_parts {
  static constexpr std::size_t max_parts = 11;
  struct value {
    double first = 0;
    double second = 0;
  };
  std::array<value, max_parts> values{};        // by place
  std::array<bool, max_parts> given{};          // by place
  std::array<std::uint8_t, max_parts> order{};  // the places in the order given
  std::size_t count = 0;

  bool has(std::size_t at) const { return given[at]; }
  std::span<const std::uint8_t> given_order() const { return {order.data(), count}; }
};

// Reads `words` (the command word not among them) as `c`'s parts into
// `parts`, each in its place; every part a triangle or command needs is
// there. Empty when they are all read, else what is wrong with the first
// word at fault, or what is missing.
std::string read_parts(command c, std::span<const std::string_view> words, line_parts& parts);

// Reads the one word `word` as read_parts reads each of `c`'s words, into
// `parts` (its place marked given, appended to the order): empty when it
// reads, else what is wrong with it. What the line still lacks is not
// judged; a word of the other kind of triangle than the parts already read,
// or a part already read, is refused as read_parts refuses it.
std::string read_part(command c, std::string_view word, line_parts& parts);

}  // namespace spheric::command_line
