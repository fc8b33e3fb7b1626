// The page's C functions (page/api/core_api.h) compiled natively, called as
// JavaScript may call them, core.js bypassed: sizes that overrun the input,
// too many words, a word too long, parts out of range. Each gets a bounded,
// clear answer, never a read outside the buffers.
#include "page/api/core_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string text(int which) {
  return std::string(spheric_page_text(which), spheric_page_text_size(which));
}

// Lays `words` into the input and sizes buffers; their count.
std::uint32_t put(const std::vector<std::string>& words) {
  std::string all;
  for (const std::string& w : words) all += w;
  char* input = spheric_page_input(static_cast<std::uint32_t>(all.size()));
  std::uint32_t* sizes = spheric_page_sizes(static_cast<std::uint32_t>(words.size()));
  if (!input || !sizes) return 0;
  std::memcpy(input, all.data(), all.size());
  for (std::size_t i = 0; i < words.size(); ++i)
    sizes[i] = static_cast<std::uint32_t>(words[i].size());
  return static_cast<std::uint32_t>(words.size());
}

constexpr std::string_view too_long_json =
    "{\"parts\":null,\"triangles\":[],\"window\":null,\"work\":null,\"disagreement\":null,"
    "\"inconsistent\":false,\"error\":{\"usage\":\"longer than 4096 bytes\"}}";

TEST(core_api, solves_a_line_in_both_forms) {
  EXPECT_EQ(spheric_page_solve(put({"side_a=30", "side_b=45"}), 0), 0);
  EXPECT_TRUE(text(0).starts_with("{\"parts\":null,\"triangles\":[{\"a\":30,\"b\":45,")) << text(0);
  EXPECT_EQ(text(1),
            "triangle: a=30 b=45 c=52.23875609296497 A=39.231520483592256 B=63.43494882292202\n");
  EXPECT_EQ(text(2), "");
}

TEST(core_api, refuses_what_overruns_its_bounds) {
  struct overrun {
    const char* name;
    std::vector<std::string> words;
    std::uint32_t claimed_size;  // of one word, in place of its own
    std::uint32_t claimed_count;
    std::uint32_t at = 0;  // the word
  };
  const overrun cases[] = {
      {"a size past the input", {"a=1", "b=2", "c=3"}, 1u << 30, 3},
      {"a size past the bound", {"a=1"}, 5000, 1},
      {"a size that wraps a 32-bit sum", {"a=1", "b=2"}, 0xFFFFFFFFu, 2, 1},
      {"more words than the sizes hold", {"a=1"}, 3, 1u << 20},
      {"words past the bound with their blanks", std::vector<std::string>(2049, "a"), 1, 2049},
  };
  for (const overrun& c : cases) {
    SCOPED_TRACE(c.name);
    put(c.words);
    if (std::uint32_t* sizes = spheric_page_sizes(c.at + 1)) sizes[c.at] = c.claimed_size;
    EXPECT_EQ(spheric_page_solve(c.claimed_count, 0), 2);
    EXPECT_EQ(text(0), too_long_json);
    EXPECT_TRUE(text(2).starts_with("spheric: longer than 4096 bytes\n")) << text(2);
  }
  EXPECT_EQ(spheric_page_input(4097), nullptr);
  EXPECT_EQ(spheric_page_sizes(2050), nullptr);
  EXPECT_EQ(spheric_page_solve(0, 1), 2);
  EXPECT_EQ(text(0), too_long_json);
}

TEST(core_api, reads_one_word_within_its_bounds) {
  put({"from=10N,20W"});
  ASSERT_EQ(spheric_page_read(2, 12, 0), 1);
  EXPECT_EQ(spheric_page_numbers()[0], 10);
  EXPECT_EQ(spheric_page_numbers()[1], -20);
  EXPECT_EQ(spheric_page_read(2, 1u << 31, 0), 0);
  EXPECT_EQ(text(0), "longer than 4096 bytes");
  EXPECT_EQ(spheric_page_read(0, 5, 1), 0);
  EXPECT_EQ(text(0), "longer than 4096 bytes");
  EXPECT_EQ(spheric_page_read(7, 3, 0), 0);
  EXPECT_EQ(spheric_page_read(-1, 3, 0), 0);
}

TEST(core_api, formats_and_refuses_forms_it_has_not) {
  ASSERT_EQ(spheric_page_format(0.125, 0, 0, 2), 1);
  EXPECT_EQ(text(0), "0.12");
  ASSERT_EQ(spheric_page_format(1, 0, 0, 1100), 1);
  EXPECT_EQ(text(0).size(), 1102u);
  EXPECT_EQ(spheric_page_format(1, 0, 0, 1101), 0);
  EXPECT_EQ(spheric_page_format(1, 3, 0, 1), 0);
  EXPECT_EQ(spheric_page_format(1, 0, 3, 1), 0);
  EXPECT_EQ(spheric_page_format(1, -1, 0, 1), 0);
}

TEST(core_api, rules_of_two_distinct_parts_only) {
  ASSERT_EQ(spheric_page_rules(4, 5), 1);
  // side_cc: derived, the cosines rule of itself with side_a and side_b.
  const std::int32_t* cc = spheric_page_integers() + 5;
  EXPECT_EQ(std::vector<int>(cc, cc + 5), (std::vector<int>{0, 1, 2, 4, 5}));
  EXPECT_EQ(spheric_page_rules(4, 4), 0);
  EXPECT_EQ(spheric_page_rules(0, 4), 0);
  EXPECT_EQ(spheric_page_rules(4, 6), 0);
}

}  // namespace
