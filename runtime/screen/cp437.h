// Code page 437: the single-byte character set of the text window.
//
// Every one of the 256 codes has a glyph, the control range 0..31 and 127
// included (code 1 is a smiling face, code 10 an inverse circle), because the
// window shows cells, not a byte stream: whatever code stands in a cell is
// drawn as its glyph. Code 0 is drawn as a blank.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace spheric::cp437 {

// The Unicode code point of the glyph of `code`. Code 0 gives U+0020.
char32_t to_unicode(std::uint8_t code);

// The UTF-8 bytes of the glyph of `code` (one to three bytes).
std::string_view to_utf8(std::uint8_t code);

// The code whose glyph is `c`, or nothing when code page 437 has no such
// glyph. U+0020 gives 32 (never 0).
std::optional<std::uint8_t> from_unicode(char32_t c);

// A whole code-page-437 text as UTF-8, glyph by glyph (controls included).
std::string text_to_utf8(std::string_view cp437_text);

// A UTF-8 text as code page 437; codes below 32 stay as they are (so \n and
// \t keep their meaning) and characters without a glyph become '?', as does
// each byte of no well-formed UTF-8 sequence.
// For writing texts of the program's own in source code as UTF-8.
std::string text_from_utf8(std::string_view utf8_text);

}  // namespace spheric::cp437
