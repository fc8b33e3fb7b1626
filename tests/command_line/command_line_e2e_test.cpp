// The built program as a script meets it: arguments, a pipe of lines, JSON
// read back by a JSON reader, faults, --help and --version. Standard input is
// a file or a pipe, never a terminal.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using spheric::testing::read_all;
using spheric::testing::run;
using spheric::testing::run_result;
using spheric::testing::scratch;

run_result spheric(const std::vector<std::string>& arguments, const std::string& input = "") {
  return run(SPHERIC_BINARY, arguments, input);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool starts_with(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

const std::string synopsis =
    "usage: spheric [--json | --dms | --dm] [--work] [--radius R] [--] [PART=VALUE ... | "
    "a|b|c|A|B|C=VALUE ... | sight|course|amplitude NAME=VALUE ...]";

TEST(command_line_program, arguments_give_one_triangle) {
  const run_result r = spheric({"side_a=30", "side_b=45"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(lines_of(r.out), (std::vector<std::string>{
                                 "angle_ac=50.76847951620415 side_cc=37.761243906755524 "
                                 "angle_bc=26.565051176942248 side_a=30.00 side_b=45.00",
                                 "triangle: a=30 b=45 c=52.23875609296497 A=39.231520483592256 "
                                 "B=63.43494882292202 (the window's)"}));

  // Degrees, minutes and seconds in, and out.
  const run_result dms = spheric({"--dms", "side_a=30\u00B030'", "side_b=45:00:00"});
  EXPECT_EQ(dms.status, 0) << dms.err;
  EXPECT_TRUE(starts_with(lines_of(dms.out).at(1), "triangle: a=30\u00B030\u20320.000000\u2033 "))
      << dms.out;
}

TEST(command_line_program, usage_errors_name_the_word_and_show_the_synopsis) {
  for (const auto& [words, piece] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--frob"}, "unknown option \"--frob\""},
           {{"side_a=30", "side_z=4"}, "unknown part \"side_z\""},
           {{"side_a=30", "side_a=31"}, "side_a given twice"},
           {{"side_a=30"}, "only one part given"},
           {{"side_a=30", "side_b=4:75"}, "unreadable value \"4:75\""},
           {{"a=30", "b=40"}, "only two of a b c A B C given"},
           {{"--json", "--dm", "a=30"}, "\"--json\" and \"--dm\" exclude each other"}}) {
    SCOPED_TRACE(piece);
    const run_result r = spheric(words);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    const std::vector<std::string> lines = lines_of(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_NE(lines[0].find(piece), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], synopsis);
  }
}

// A pipe of lines: every good line is solved, in order; the bad ones are
// reported on standard error with their numbers; the status is the first
// failing line's.
TEST(command_line_program, pipe_of_lines_with_bad_lines_among_them) {
  const std::string input =
      "# legs\n"
      "side_a=30 side_b=45\n"
      "\n"
      "side_a=30 side_b=fourty\n"
      "angle_ac=1e-160 angle_bc=45\n"
      "side_a=30 angle_ac=45\n" +
      std::string(5000, 'x') +
      "\n"
      "side_a=50 angle_ac=50\r\n"
      "side_cc=40 side_a=60";  // no line end at the end
  const run_result r = spheric({}, input);
  EXPECT_EQ(r.status, 2);  // line 4's usage error comes first
  EXPECT_EQ(
      lines_of(r.err),
      (std::vector<std::string>{
          "spheric: line 4: unreadable value \"fourty\" in \"side_b=fourty\"",
          "spheric: line 5: fault 1023: Real number out of range (module TRIG, position 1172)",
          "spheric: line 7: longer than 4096 bytes"}));
  const std::vector<std::string> out = lines_of(r.out);
  ASSERT_EQ(out.size(), 9u) << r.out;
  EXPECT_TRUE(starts_with(out[0], "angle_ac=50.76847951620415 "));
  EXPECT_TRUE(starts_with(out[1], "triangle: a=30 b=45 "));
  EXPECT_TRUE(starts_with(out[2], "angle_ac=45.00 "));
  EXPECT_TRUE(starts_with(out[3], "triangle 1: a=30 b=35.26438968275465 "));
  EXPECT_TRUE(starts_with(out[4], "triangle 2: a=30 b=144.73561031724535 "));
  EXPECT_TRUE(starts_with(out[6], "no triangle: sin b = tan a / tan A"));
  EXPECT_TRUE(starts_with(out[8], "no triangle: |cos c| = "));

  // Only a no-triangle line failing: status 1.
  EXPECT_EQ(spheric({}, "side_a=30 side_b=45\nside_a=50 angle_ac=50\n").status, 1);
  // A fault first: its status.
  EXPECT_EQ(spheric({}, "side_a=4000000 side_b=45\nside_a=30\n").status, 255);
  // Nothing at all.
  const run_result empty = spheric({}, "");
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out + empty.err, "");
}

// The JSON, read back by python's json module, line by line: the keys as
// documented, the kind of error, the triangle the window's parts describe,
// and every number of the parts and the triangles the double the plain
// output's digits give (read by python's float), bit for bit.
struct json_case {
  const char* name;
  const char* line;
  const char* error;   // the error object's keys, or null
  const char* window;  // the index, or None
  int triangles;
  const char* work;          // the count of work entries, or None
  const char* disagreement;  // as python prints the dict, or its start
  bool inconsistent;
};

const json_case json_cases[] = {
    {"a pair", "side_a=30 side_b=45", "null", "0", 1, "None", "{'side_a': None, 'side_b': None}",
     false},
    {"two triangles", "side_a=30 angle_ac=45", "null", "0", 2, "None",
     "{'angle_ac': None, 'side_a': None}", false},
    {"an inconsistent triple", "angle_ac=30 side_cc=40 angle_bc=50", "reason", "None", 0, "None",
     "{'angle_ac': 1.659", true},
    {"no triangle", "side_a=50 angle_ac=50", "reason", "None", 0, "None",
     "{'angle_ac': None, 'side_a': None}", false},
    {"a fault", "angle_ac=1e-160 angle_bc=45", "message module number position", "None", 0, "None",
     "None", false},
    {"a usage error", "side_b=x side_a=1", "usage", "None", 0, "None", "None", false},
    {"the window's parts another triangle's", "side_a=90 side_b=30", "null", "None", 1, "None",
     "{'side_a': None, 'side_b': None}", false},
    {"general: two triangles, each with its work", "a=50 b=60 A=40", "null", "None", 2, "2",
     "{'a': None, 'b': None, 'A': None}", false},
    {"general: four parts that agree", "a=90 b=90 c=40 C=40", "null", "None", 1, "1",
     "{'a': 0, 'b': 0, 'c': 0, 'C': 0}", false},
    {"general: four that disagree", "a=30 b=40 c=50 A=20", "reason", "None", 0, "0", "{'a': 12.76",
     true},
    {"general: no triangle", "a=100 b=30 c=40", "reason", "None", 0, "0",
     "{'a': None, 'b': None, 'c': None}", false},
    {"negative zero", "side_a=-0 side_b=45", "reason", "None", 0, "None",
     "{'side_a': None, 'side_b': None}", false},
};

TEST(command_line_program, json_reads_back_bit_for_bit) {
  scratch dir;
  std::string input;
  std::ofstream plain_file(dir.file("plain"));
  for (const json_case& c : json_cases) {
    input += std::string(c.line) + "\n";
    // The plain output of the same line alone: its parts and triangles.
    const run_result plain = spheric({}, std::string(c.line) + "\n");
    std::string words;
    for (const std::string& line : lines_of(plain.out)) {
      if (starts_with(line, "angle_ac=") || starts_with(line, "triangle")) words += line + " ";
    }
    plain_file << words << "\n";
  }
  plain_file.close();
  const run_result json = spheric({"--json"}, input);
  EXPECT_EQ(json.status, 1);  // no triangle; the usage error comes after it
  std::ofstream(dir.file("json")) << json.out;

  // One line per object: its keys, its error's keys, the window, the count
  // of triangles, the disagreement and inconsistent; then whether every
  // number is the double the plain digits give, and side_a's bits.
  const std::string reader = R"(
import json, sys
plain = open(sys.argv[2]).read().split('\n')
for n, text in enumerate(open(sys.argv[1])):
    o = json.loads(text)
    e = o['error']
    print(' '.join(o.keys()), '|', 'null' if e is None else ' '.join(sorted(e.keys())), '|',
          o['window'], '|', len(o['triangles']), '|',
          None if o['work'] is None else len(o['work']), '|', o['disagreement'], '|',
          o['inconsistent'])
    shown = {}
    for word in plain[n].split():
        if '=' in word:
            k, v = word.split('=')
            shown.setdefault(k, []).append(float(v))
    got = {}
    for k, v in (o['parts'] or {}).items():
        got.setdefault(k, []).append(v)
    for t in o['triangles']:
        for k, v in t.items():
            # A right line's plain text shows no C and no excess.
            if o['parts'] is None or k not in ('C', 'excess'):
                got.setdefault(k, []).append(v)
    same = all(float(x).hex() == float(y).hex() or (x == 0 and y == 0)
               for k in got for x, y in zip(got[k], shown.get(k, [])))
    same = same and all(len(got[k]) == len(shown.get(k, [])) for k in got)
    side_a = 'none' if o['parts'] is None else float(o['parts']['side_a']).hex()
    print('same' if same else 'differ', side_a)
)";
  std::ofstream(dir.file("reader.py")) << reader;
  const run_result read =
      run("python3", {dir.file("reader.py"), dir.file("json"), dir.file("plain")});
  ASSERT_EQ(read.status, 0) << read.err;
  const std::vector<std::string> lines = lines_of(read.out);
  ASSERT_EQ(lines.size(), 2 * std::size(json_cases)) << read.out;
  for (std::size_t i = 0; i < std::size(json_cases); ++i) {
    const json_case& c = json_cases[i];
    SCOPED_TRACE(c.name);
    const std::string& summary = lines[2 * i];
    const std::string want = std::string(
                                 "line parts triangles window work disagreement inconsistent "
                                 "error | ") +
                             c.error + " | " + c.window + " | " + std::to_string(c.triangles) +
                             " | " + c.work + " | " + c.disagreement;
    EXPECT_TRUE(starts_with(summary, want)) << summary;
    EXPECT_TRUE(summary.ends_with(c.inconsistent ? "| True" : "| False")) << summary;
    EXPECT_TRUE(starts_with(lines[2 * i + 1], "same ")) << lines[2 * i + 1];
  }
  // Negative zero reads back as itself (plain text shows no sign for it).
  EXPECT_EQ(lines.back(), "same -0x0.0p+0");
}

// With --radius, right and general lines alike: each triangle's keys, its
// area against 4πR²/8 for an octant, and a general line's work, one entry a
// triangle with its right triangles' circular parts; read by python's json.
TEST(command_line_program, json_with_radius_and_work) {
  scratch dir;
  const run_result json =
      spheric({"--json", "--radius", "2"}, "a=90 b=90 c=90\nside_a=90 side_b=90\na=50 b=60 A=40\n");
  EXPECT_EQ(json.status, 0) << json.err;
  std::ofstream(dir.file("json")) << json.out;
  const std::string reader = R"(
import json, math, sys
for text in open(sys.argv[1]):
    o = json.loads(text)
    t = o['triangles'][0]
    print(' '.join(t.keys()), '|', abs(t['area'] - math.pi * 4 / 2) < 1e-12 if t['c'] == 90 else '-',
          '|', None if o['work'] is None else
          [(sorted(w.keys()), [sorted(r.keys()) == sorted(['angle_ac', 'side_cc', 'angle_bc',
                                                          'side_a', 'side_b']) for r in w['right']])
           for w in o['work']])
)";
  std::ofstream(dir.file("reader.py")) << reader;
  const run_result read = run("python3", {dir.file("reader.py"), dir.file("json")});
  ASSERT_EQ(read.status, 0) << read.err;
  const std::string keys = "a b c A B C excess area a_length b_length c_length | ";
  EXPECT_EQ(lines_of(read.out),
            (std::vector<std::string>{
                keys + "True | [(['foot', 'height', 'right'], [])]",
                keys + "True | None",
                keys + "- | [(['foot', 'height', 'right'], [True, True]), (['foot', 'height', "
                       "'right'], [True, True])]",
            }));
}

// The edges of a line: a byte-order mark at the start of the input, a line
// of exactly 4096 bytes ended by LF or CR LF, one byte more, a too-long last
// line with no line end; and "--" before words that start with a minus.
TEST(command_line_program, edges_of_a_line) {
  const std::string words = "side_a=30 side_b=45";
  const std::string full = words + std::string(4096 - words.size(), ' ');  // blanks pad it
  const std::string input = "\xEF\xBB\xBF" + words + "\r\n" + full + "\n" + full + "\r\n" + full +
                            "x\r\n" + full + "\r\r\n" + full + full;
  const run_result r = spheric({}, input);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(lines_of(r.err), (std::vector<std::string>{"spheric: line 4: longer than 4096 bytes",
                                                       "spheric: line 5: longer than 4096 bytes",
                                                       "spheric: line 6: longer than 4096 bytes"}));
  const std::vector<std::string> out = lines_of(r.out);
  ASSERT_EQ(out.size(), 6u) << r.out;
  for (std::size_t i = 1; i < out.size(); i += 2) {
    EXPECT_TRUE(starts_with(out[i], "triangle: a=30 b=45 ")) << out[i];
  }

  const run_result ended = spheric({"--dms", "--", "side_a=-30", "side_b=45"});
  EXPECT_EQ(ended.status, 1) << ended.err;  // read, and a leg of -30 makes no triangle
  EXPECT_TRUE(starts_with(lines_of(ended.out).at(0), "angle_ac=")) << ended.out;
  EXPECT_NE(ended.out.find("side_a=-30\u00B00\u20320.000000\u2033"), std::string::npos)
      << ended.out;
  const run_result unknown = spheric({"--", "--json"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(starts_with(unknown.err, "spheric: not PART=VALUE: \"--json\"\n")) << unknown.err;
}

TEST(command_line_program, fault_line_and_status) {
  const run_result r = spheric({"side_a=4000000", "side_b=45"});
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "spheric: fault 1023: Real number out of range (module SPHERIC, position 3148)\n");
  const run_result d = spheric({"side_a=1e-307", "side_b=45"});
  EXPECT_EQ(d.status, 246);
  EXPECT_EQ(d.err,
            "spheric: fault 1014: Division by zero, or a quotient out of range (module TRIG, no "
            "position)\n");

  // Without its message file the program still says which fault it was.
  scratch dir;
  fs::copy_file(SPHERIC_BINARY, dir.file("spheric"));
  fs::permissions(dir.file("spheric"), fs::perms::owner_all);
  const run_result lone = run(dir.file("spheric"), {"side_a=4000000", "side_b=45"});
  EXPECT_EQ(lone.status, 255);
  EXPECT_EQ(lone.err,
            "spheric: fault 1023: (the error message file is missing) (module SPHERIC, position "
            "3148)\n");
}

// A program that talks to spheric through pipes gets each answer before it
// sends the next line: the output does not wait for the input to end.
TEST(command_line_program, each_line_is_answered_before_the_next_is_read) {
  int to_child[2], from_child[2];
  ASSERT_EQ(::pipe(to_child), 0);
  ASSERT_EQ(::pipe(from_child), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(to_child[0], 0);
    ::dup2(from_child[1], 1);
    ::close(to_child[1]);
    ::close(from_child[0]);
    ::execl(SPHERIC_BINARY, SPHERIC_BINARY, "--json", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(to_child[0]);
  ::close(from_child[1]);
  // One whole answer line; a minute's wait guards against a hang only.
  auto answer = [&] {
    std::string text;
    while (text.empty() || text.back() != '\n') {
      pollfd ready{from_child[0], POLLIN, 0};
      if (::poll(&ready, 1, 60000) != 1) return std::string("(no answer)");
      char buffer[4096];
      const ssize_t got = ::read(from_child[0], buffer, sizeof buffer);
      if (got <= 0) return std::string("(end of output)");
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  };
  for (const char* line : {"side_a=30 side_b=45\n", "side_a=30 angle_ac=45\n"}) {
    ASSERT_EQ(::write(to_child[1], line, std::strlen(line)),
              static_cast<ssize_t>(std::strlen(line)));
    EXPECT_TRUE(starts_with(answer(), "{\"line\":")) << line;
  }
  ::close(to_child[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(from_child[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(command_line_program, help_and_version) {
  const run_result help = spheric({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(starts_with(help.out, synopsis + "\n"));
  EXPECT_NE(help.out.find("--json"), std::string::npos);
  EXPECT_NE(help.out.find("Exit status"), std::string::npos);
  // The status the help gives a usage error is the one a usage error ends by.
  const run_result usage = spheric({"--jsonx"});
  EXPECT_NE(help.out.find("; " + std::to_string(usage.status) + " for a usage error;"),
            std::string::npos);
  // And the largest radius it names is the one a radius past it is refused by.
  const run_result vast = spheric({"--radius", "1e301"});
  const std::size_t bound = vast.err.find("up to ");
  ASSERT_NE(bound, std::string::npos) << vast.err;
  const std::string largest = vast.err.substr(bound, vast.err.find('\n') - bound);
  EXPECT_NE(help.out.find("(a positive number " + largest + ")"), std::string::npos) << largest;

  const run_result version = spheric({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "spheric 1.0.0\n");
}

// The synopsis holds every option --help explains but the two that answer
// alone, and every command --help lists (each word of it taken apart at
// blanks, brackets and bars).
TEST(command_line_program, the_synopsis_names_every_option_and_command) {
  const run_result help = spheric({"--help"});
  std::set<std::string> words;
  std::string word;
  for (char ch : synopsis + " ") {
    if (ch == ' ' || ch == '[' || ch == ']' || ch == '|') {
      if (!word.empty()) words.insert(word);
      word.clear();
    } else {
      word.push_back(ch);
    }
  }
  int options = 0;
  int commands = 0;
  for (const std::string& line : lines_of(help.out)) {
    if (!starts_with(line, "  ") || line.size() < 3 || line[2] == ' ') continue;
    const std::string first = line.substr(2, line.find(' ', 2) - 2);
    const bool command = line.find(' ', 2) < line.find('=');
    if (starts_with(first, "--") && first != "--help" && first != "--version") {
      ++options;
      EXPECT_EQ(words.count(first), 1u) << first;
    } else if (!starts_with(first, "-") && command && line.find('=') != std::string::npos) {
      ++commands;
      EXPECT_EQ(words.count(first), 1u) << first;
    }
  }
  EXPECT_EQ(options, 6);   // --json --dms --dm --work --radius --
  EXPECT_EQ(commands, 3);  // sight course amplitude
}

// How the command line ends when its reader goes away or a signal comes: as
// a filter in a pipeline does, by the signal itself, which a shell shows as
// 128 + n; with SIGPIPE ignored from the start, a failed write is status 3.
struct filter_ending {
  const char* name;
  bool sigpipe_ignored;  // ignored when the program starts
  int signal;            // sent once the first answer has come; 0: the reader closes instead
  int status;            // as a shell shows it
  std::string err;
};

TEST(command_line_program, ends_by_a_signal_or_a_closed_reader_as_a_filter_does) {
  const std::vector<filter_ending> endings = {
      {"closed_reader", false, 0, 128 + SIGPIPE, ""},
      {"closed_reader_with_sigpipe_ignored", true, 0, 3,
       "spheric: cannot write standard output: Broken pipe\n"},
      {"sigint", false, SIGINT, 128 + SIGINT, ""},
      {"sigterm", false, SIGTERM, 128 + SIGTERM, ""},
      {"sighup", false, SIGHUP, 128 + SIGHUP, ""},
  };
  const std::string line = "side_a=30 side_b=45\n";
  for (const filter_ending& e : endings) {
    SCOPED_TRACE(e.name);
    scratch dir;
    int to_child[2], from_child[2];
    ASSERT_EQ(::pipe(to_child), 0);
    ASSERT_EQ(::pipe(from_child), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::signal(SIGPIPE, e.sigpipe_ignored ? SIG_IGN : SIG_DFL);
      ::signal(SIGINT, SIG_DFL);
      ::signal(SIGHUP, SIG_DFL);
      const int err = ::open(dir.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(to_child[0], 0);
      ::dup2(from_child[1], 1);
      ::dup2(err, 2);
      ::close(to_child[1]);
      ::close(from_child[0]);
      ::execl(SPHERIC_BINARY, SPHERIC_BINARY, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(to_child[0]);
    ::close(from_child[1]);
    ASSERT_EQ(::write(to_child[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    // The first answer: the program runs and reads. A minute's wait guards
    // against a hang only.
    std::string first;
    while (first.find('\n') == std::string::npos) {
      pollfd ready{from_child[0], POLLIN, 0};
      if (::poll(&ready, 1, 60000) != 1) break;
      char buffer[4096];
      const ssize_t got = ::read(from_child[0], buffer, sizeof buffer);
      if (got <= 0) break;
      first.append(buffer, static_cast<std::size_t>(got));
    }
    EXPECT_TRUE(starts_with(first, "angle_ac=")) << first;
    if (e.signal != 0) {
      ::kill(child, e.signal);
    } else {
      // The reader goes; the answer to the next line finds no one to read it.
      ::close(from_child[0]);
      ASSERT_EQ(::write(to_child[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }
    ::close(to_child[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (e.signal != 0) ::close(from_child[0]);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), e.status);
    EXPECT_EQ(read_all(dir.file("err")), e.err);
  }
}

}  // namespace
