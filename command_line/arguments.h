// The command line's arguments: the options, then the words of one line (a
// triangle's PART=VALUE words, or a command and its parts: line_words.h), or
// no words, for one line of standard input after another.
//
//   spheric [--json | --dms | --dm] [--work] [--radius R] [--] WORD ...
//   spheric [--json | --dms | --dm] [--work] [--radius R]     (standard input)
//   spheric --help | --version
//
// --json writes one JSON object per line, --dms every angle in degrees,
// minutes and seconds, --dm in degrees and decimal minutes; the three
// exclude each other. --work adds each general triangle's work to the plain
// text. --radius R (or --radius=R), a positive number up to 1e300, adds a
// course's distance in R's unit, and each triangle's area and sides'
// lengths. "--" ends the options: every word after it is a word of the
// line, even one that starts with "-". --help and --version answer alone
// (usage_text.h). An unknown option, a radius out of range or two forms
// together is a usage error that names the word.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line/angle_form.h"

namespace spheric::command_line {

struct options {
  bool json = false;
  bool dms = false;
  bool dm = false;    // --dm: degrees and decimal minutes
  bool work = false;  // --work: each general triangle's work
  // --radius R: a course's distance in R's unit too, and a triangle's area
  // and sides' lengths.
  std::optional<double> radius = std::nullopt;

  // The form of plain text's angles.
  angle_form form() const {
    return dm ? angle_form::dm : dms ? angle_form::dms : angle_form::decimal;
  }
};

enum class action { solve, read_input, help, version, usage_error };

// What the arguments (without the program's name) ask for. For solve, the
// line's words; for usage_error, what is wrong, naming the word.
struct invocation {
  action what = action::read_input;
  command_line::options options;
  std::vector<std::string_view> words;
  std::string error;
};

invocation parse_arguments(std::span<const std::string_view> arguments);

}  // namespace spheric::command_line
