#include "runtime/screen/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace spheric {
namespace {

struct glyph_case {
  std::uint8_t code;
  char32_t glyph;
  const char* utf8;
  const char* why;
};

const glyph_case glyph_cases[] = {
    {0x00, U' ', " ", "code 0 draws as a blank"},
    {0x01, U'☺', "☺", "control codes have glyphs: the window shows cells, not a byte stream"},
    {0x0A, U'◙', "◙", "the newline code, when it stands in a cell"},
    {0x20, U' ', " ", "ASCII is itself"},
    {0x41, U'A', "A", "ASCII is itself"},
    {0x7F, U'⌂', "⌂", "127 is a house, not DEL"},
    {0xB3, U'│', "│", "box drawing of the triangle"},
    {0xC0, U'└', "└", "box drawing of the triangle"},
    {0xC4, U'─', "─", "box drawing of the triangle"},
    {0xF8, U'°', "°", "the degree sign of every prompt"},
    {0xFF, U'\u00A0', "\u00A0", "the last code is a no-break space"},
};

TEST(cp437, glyphs_of_codes) {
  for (const glyph_case& c : glyph_cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(cp437::to_unicode(c.code), c.glyph) << "code " << int{c.code};
    EXPECT_EQ(cp437::to_utf8(c.code), c.utf8) << "code " << int{c.code};
  }
}

// The upper half as Python's cp437 codec decodes it; the lower half's glyphs
// (the codec keeps those as controls) in the order the PC's text mode draws
// them, code 0 blank.
TEST(cp437, every_code_draws_its_glyph) {
  const std::u32string upper =
      U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
      U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
      U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
      U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
  const std::u32string lower = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
  for (int code = 0; code < 256; ++code) {
    const char32_t want = code < 32     ? lower[static_cast<std::size_t>(code)]
                          : code == 127 ? U'⌂'
                          : code < 128  ? static_cast<char32_t>(code)
                                        : upper[static_cast<std::size_t>(code - 128)];
    EXPECT_EQ(cp437::to_unicode(static_cast<std::uint8_t>(code)), want) << "code " << code;
  }
}

TEST(cp437, every_glyph_leads_back_to_its_code) {
  for (int code = 1; code < 256; ++code) {
    auto back = cp437::from_unicode(cp437::to_unicode(static_cast<std::uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << "code " << code;
    EXPECT_EQ(*back, code);
  }
  EXPECT_EQ(cp437::from_unicode(U' '), 32) << "the blank belongs to 32, not to 0";
}

TEST(cp437, characters_without_a_glyph_give_nothing) {
  for (char32_t c : {U'\0', U'\n', U'€', U'Ā', U'\U0001F600'}) {
    EXPECT_FALSE(cp437::from_unicode(c).has_value()) << "U+" << std::hex << int(c);
  }
}

TEST(cp437, texts_convert_both_ways) {
  const std::string cp437_text = "90\xF8 \xB3\xC0\xC4";
  EXPECT_EQ(cp437::text_to_utf8(cp437_text), "90° │└─");
  EXPECT_EQ(cp437::text_from_utf8("90° │└─"), cp437_text);
  EXPECT_EQ(cp437::text_from_utf8(cp437::text_to_utf8("\n\t")), "\n\t")
      << "controls keep their codes both ways";
  // What has no glyph, and broken UTF-8, become '?' one for one.
  EXPECT_EQ(cp437::text_from_utf8("5€"), "5?");
  EXPECT_EQ(cp437::text_from_utf8("5\x7F"), "5?") << "DEL is no glyph: code 127 draws U+2302";
  EXPECT_EQ(cp437::text_from_utf8("a\x80z"), "a?z");
  EXPECT_EQ(cp437::text_from_utf8("a\xC2"), "a?") << "a character cut short at the end";
}

}  // namespace
}  // namespace spheric
