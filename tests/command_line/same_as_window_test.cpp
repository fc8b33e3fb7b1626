// The command line's five parts against the window's report for the same
// values: typed into the conversation on a virtual window, and given as
// words. Each part the command line writes, rounded to two decimals, is the
// value the report shows on the screen.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/faults/interrupt.h"
#include "runtime/numbers/number_syntax.h"
#include "spheric/angle_text.h"
#include "tests/command_line/rounded_decimal.h"
#include "tests/command_line/session_run.h"
#include "tests/support/scripted_device.h"
#include "window/main_loop.h"
#include "window/rules/trig/trig.h"

namespace spheric {
namespace {

using namespace spheric::window;

// The report's value of each part, as the window shows it after the five
// answers (an empty answer leaves the part unknown).
std::map<std::string, std::string> window_report(const std::array<const char*, 5>& answers) {
  clear_requests();
  screen window{25, 80};
  testing::scripted_device device;
  console con{window, device};
  known store;
  for (const char* answer : answers) device.add(testing::typed(std::string(answer) + "\r"));
  try {
    main_loop(con, store);
  } catch (const testing::script_ended&) {
  }
  std::map<std::string, std::string> values;
  // The report stands on rows 18 to 22, below the introduction.
  const std::vector<std::string>& rows = device.snapshots().back().rows;
  for (std::size_t r = 18; r <= 22; ++r) {
    const std::string& row = rows.at(r);
    const std::size_t equals = row.find(" = ");
    if (equals == std::string::npos) continue;
    const std::string name =
        row.substr(row.find_first_not_of(' '), equals - row.find_first_not_of(' '));
    std::string value = row.substr(equals + 3);
    value = value.substr(value.find_first_not_of(' '));
    values[name] = value.substr(0, value.find_first_not_of("-0123456789."));
  }
  return values;
}

// The command line's five parts for the same answers, as words.
std::map<std::string, std::string> command_line_parts(const std::array<const char*, 5>& answers) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < 5; ++i) {
    if (*answers[i]) words.push_back(std::string(name_text(circle_order[i])) + "=" + answers[i]);
  }
  const std::vector<std::string_view> views(words.begin(), words.end());
  command_line::session s({}, command_line::window_arithmetic(nullptr));
  std::string out, err;
  command_line::testing::solve_words(s, {}, views, out, err);
  std::map<std::string, std::string> values;
  std::istringstream first(out.substr(0, out.find('\n')));
  for (std::string word; first >> word;) {
    values[word.substr(0, word.find('='))] = word.substr(word.find('=') + 1);
  }
  return values;
}

TEST(command_line_and_window, every_part_rounds_to_the_reports_value) {
  const std::array<const char*, 5> cases[] = {
      {"", "", "", "30", "45"},
      {"", "", "", "-30", "45"},
      {"", "", "", "90", "30"},  // angle_bc 270.00 in the window
      {"30", "40", "50", "", ""},
      {"", "", "45", "30", ""},
      {"30", "", "", "30", ""},  // the ambiguous case
      {"50", "", "", "50", ""},  // no triangle: a sine past 1 reads as 90
      {"", "12.5", "", "", "7"},
      {"1e-5", "", "0.001", "", ""},
      {"", "", "", "179.99", "0.125"},
      {"89.995", "", "", "", "-0.005"},
      {"", "", "-1234.5678", "2.675", ""},
      {"0", "0", "", "", ""},
  };
  for (const auto& answers : cases) {
    std::string name;
    for (const char* a : answers) name += std::string(*a ? a : "_") + " ";
    SCOPED_TRACE(name);
    const std::map<std::string, std::string> shown = window_report(answers);
    const std::map<std::string, std::string> written = command_line_parts(answers);
    ASSERT_EQ(shown.size(), 5u);
    ASSERT_EQ(written.size(), 5u);
    for (spheric::part p : circle_order) {
      const std::string part(name_text(p));
      SCOPED_TRACE(part + " " + written.at(part));
      EXPECT_EQ(testing::rounded_decimal(written.at(part)), shown.at(part));
    }
  }
}

// A plain number reads as the window reads an answer, to the bit, so that
// the same radians follow.
TEST(same_as_window, plain_numbers_are_the_answer_syntax) {
  const char* numbers[] = {"30",
                           "-30",
                           "0",
                           "-0",
                           "45.5",
                           ".5",
                           "2.",
                           "1e2",
                           "2e-",
                           "1E+1",
                           "89.99999999999999",
                           "0.1",
                           "1e-300",
                           "1e308",
                           "-1.5e1"};
  for (const char* text : numbers) {
    SCOPED_TRACE(text);
    const std::optional<double> mine = parse_degrees(text);
    const std::optional<double> window = parse_real(text);
    ASSERT_TRUE(mine && window);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*mine), std::bit_cast<std::uint64_t>(*window));
  }
  EXPECT_EQ(
      std::bit_cast<std::uint64_t>(window::trig::deg_to_rad(*parse_degrees("26.565051176942248"))),
      std::bit_cast<std::uint64_t>(window::trig::deg_to_rad(*parse_real("26.565051176942248"))));
}

}  // namespace
}  // namespace spheric
