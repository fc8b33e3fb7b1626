// A line cut into words: blanks (space, tab, CR) end a word wherever they
// stand, eight bytes at a time or not, and nothing else does.
#include "command_line/line_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spheric::command_line {
namespace {

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  split_words(text, words);
  return {words.begin(), words.end()};
}

TEST(line_words, blanks_end_words_and_nothing_else_does) {
  using words = std::vector<std::string>;
  struct split_case {
    const char* name;
    std::string text;
    words expected;
  };
  const split_case cases[] = {
      {"nothing", "", {}},
      {"blanks alone", " \t\r ", {}},
      {"a comment alone", "  # side_a=1", {}},
      {"a comment ends the line", "side_a=1 #side_b=2 x", {"side_a=1"}},
      {"a # inside a word is text", "side_a=1#2 b", {"side_a=1#2", "b"}},
      {"tab and CR", "a=1\tb=2\rc=3", {"a=1", "b=2", "c=3"}},
      // Bytes just past a blank's range, controls and UTF-8 stay in the word.
      {"! and controls", "x!\x01\x1f\x7fy z", {"x!\x01\x1f\x7fy", "z"}},
      {"UTF-8, the no-break space too",
       "32\u00B034\u2032 x\u00A0y",
       {"32\u00B034\u2032", "x\u00A0y"}},
  };
  for (const split_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(words_of(c.text), c.expected);
  }
  // A blank at every place of a long word, so at every byte of the first
  // eight-byte steps and of the tail after them.
  const std::string word = "abcdefghijklmnopqrstu";
  for (std::size_t at = 1; at + 1 < word.size(); ++at) {
    for (char blank : {' ', '\t', '\r'}) {
      SCOPED_TRACE(at);
      std::string text = word;
      text[at] = blank;
      EXPECT_EQ(words_of(text), (words{word.substr(0, at), word.substr(at + 1)}));
    }
  }
}

}  // namespace
}  // namespace spheric::command_line
