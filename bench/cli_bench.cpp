// The command line on files of random triangles through standard input.
//
// Right lines against cli_floor, a plain loop that reads the same lines with
// strtod, computes the same parts with the same library calls and writes the
// same digits (both outputs must be the same bytes); and against
// closed_form_floor, which reads with std::from_chars, solves by the
// closed-form formulas of the library and writes std::to_chars shortest, in
// blocks: what any solver of these lines must at least spend. General lines
// against closed_form_floor too (each writes as many triangles). Then the
// command line's peak memory on a thousand lines and on the whole file, for
// both kinds, which must not differ by more than the pages of a larger
// output buffer. Where valgrind is installed, last, the instructions that
// callgrind counts for right and general lines against closed_form_floor on
// the first --count lines of the same files: a figure that repeats exactly
// from run to run, where wall-clock times move by several per cent.
//
//   cli_bench [--lines N] [--runs N] [--count N] [--bin DIR]
//   cli_bench --inputs DIR [--lines N]   only writes the two files, right and
//                                        general, into DIR (for a profiler)
//
// Right lines: two parts of a random proper triangle (legs uniform in
// (0, 180)), the pair uniform among the ten. General lines: a random
// triangle from a, b and C uniform in (0, 180), given half as a b C (two
// sides and the angle between), half as a b A (an angle opposite a side:
// one or two triangles). Each value with 17 significant digits.
// Times: the median of --runs runs (5), wall clock, output to a file;
// peak memory: the largest resident set of those runs. Counted: --count
// lines (20,000; 0 leaves the count out).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "spheric/triangle.h"
#include "window/rules/circle.h"

namespace {

namespace fs = std::filesystem;
using namespace spheric;

struct measured {
  double ms = 0;
  long peak_kib = 0;
  int status = -1;
};

double now_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

measured run(const fs::path& program, const fs::path& input, const fs::path& output) {
  const double start = now_ms();
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  measured m;
  m.ms = now_ms() - start;
  m.peak_kib = usage.ru_maxrss;
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return m;
}

void write_triangles(const fs::path& file, long lines) {
  std::mt19937_64 random(1);
  std::uniform_real_distribution<double> leg(0.5, 179.5);
  std::FILE* out = std::fopen(file.c_str(), "w");
  for (long i = 0; i < lines; ++i) {
    const std::array<double, 5> parts =
        circular_parts(triangle_from_legs(leg(random), leg(random)));
    int p = static_cast<int>(random() % 5);
    int q = static_cast<int>(random() % 4);
    if (q >= p) ++q;
    std::fprintf(out, "%s=%.17g %s=%.17g\n", std::string(part_name(circle_order[p])).c_str(),
                 parts[p], std::string(part_name(circle_order[q])).c_str(), parts[q]);
  }
  std::fclose(out);
}

void write_general_triangles(const fs::path& file, long lines) {
  std::mt19937_64 random(2);
  std::uniform_real_distribution<double> element(0.5, 179.5);
  std::FILE* out = std::fopen(file.c_str(), "w");
  for (long i = 0; i < lines; ++i) {
    const double a = element(random), b = element(random), C = element(random);
    if (i % 2 == 0) {
      std::fprintf(out, "a=%.17g b=%.17g C=%.17g\n", a, b, C);
      continue;
    }
    const given_element sas[] = {{element::a, a}, {element::b, b}, {element::C, C}};
    const triangle_set set = solve_general(sas);
    std::fprintf(out, "a=%.17g b=%.17g A=%.17g\n", a, b, set.triangles[0].A);
  }
  std::fclose(out);
}

// The triangles a program wrote: its lines that start with "triangle".
long count_triangles(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  long count = 0;
  for (std::string line; std::getline(in, line);) count += line.starts_with("triangle");
  return count;
}

// The median time of `runs` runs of the program and of its floor on
// `input`, taken in turn, each with the largest peak memory of its runs.
bool median_of(int runs, const fs::path& program, const fs::path& floor, const fs::path& input,
               const fs::path& dir, measured& median_program, measured& median_floor) {
  std::vector<measured> programs, floors;
  for (int r = 0; r < runs; ++r) {
    programs.push_back(run(program, input, dir / "out"));
    floors.push_back(run(floor, input, dir / "floor"));
    if (programs.back().status != 0 || floors.back().status != 0) {
      std::fprintf(stderr, "cli_bench: status %d (%s), %d (%s)\n", programs.back().status,
                   program.c_str(), floors.back().status, floor.c_str());
      return false;
    }
  }
  const auto median = [](std::vector<measured> all) {
    long peak = 0;
    for (const measured& m : all) peak = std::max(peak, m.peak_kib);
    std::sort(all.begin(), all.end(),
              [](const measured& x, const measured& y) { return x.ms < y.ms; });
    measured m = all[all.size() / 2];
    m.peak_kib = peak;
    return m;
  };
  median_program = median(programs);
  median_floor = median(floors);
  return true;
}

// The first `lines` lines of `from`, into `to`.
void head(const fs::path& from, const fs::path& to, long lines) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  std::string line;
  for (long i = 0; i < lines && std::getline(in, line); ++i) out << line << '\n';
}

// The instructions callgrind counts for `program` on `input` (its
// "totals:" line), or -1 when valgrind cannot run it.
long long instructions(const fs::path& program, const fs::path& input, const fs::path& dir) {
  const fs::path counts = dir / "callgrind.out";
  const std::string command = "valgrind --tool=callgrind --callgrind-out-file='" + counts.string() +
                              "' '" + program.string() + "' < '" + input.string() +
                              "' > /dev/null 2> '" + (dir / "valgrind").string() + "'";
  if (std::system(command.c_str()) != 0) return -1;
  std::ifstream in(counts);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("totals:")) return std::atoll(line.c_str() + 7);
  }
  return -1;
}

std::string read_all(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  long lines = 1000000;
  int runs = 5;
  long count = 20000;
  fs::path inputs;
  char self[4096] = {};
  fs::path bin = fs::path(readlink("/proc/self/exe", self, sizeof self - 1) > 0 ? self : argv[0])
                     .parent_path();
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--lines")) lines = std::atol(argv[i + 1]);
    if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
    if (!std::strcmp(argv[i], "--count")) count = std::atol(argv[i + 1]);
    if (!std::strcmp(argv[i], "--bin")) bin = argv[i + 1];
    if (!std::strcmp(argv[i], "--inputs")) inputs = argv[i + 1];
  }
  if (!inputs.empty()) {
    fs::create_directories(inputs);
    write_triangles(inputs / "right", lines);
    write_general_triangles(inputs / "general", lines);
    return 0;
  }
  char name[] = "/tmp/spheric-cli-bench-XXXXXX";
  const fs::path dir = mkdtemp(name);
  const fs::path big = dir / "triangles";
  const fs::path small = dir / "thousand";
  const fs::path general = dir / "general";
  const fs::path general_small = dir / "general-thousand";
  write_triangles(big, lines);
  write_triangles(small, 1000);
  write_general_triangles(general, lines);
  write_general_triangles(general_small, 1000);

  measured best_program, best_floor;
  if (!median_of(runs, bin / "spheric", bin / "cli_floor", big, dir, best_program, best_floor)) {
    fs::remove_all(dir);
    return 1;
  }
  if (read_all(dir / "out") != read_all(dir / "floor")) {
    std::fprintf(stderr, "cli_bench: spheric and cli_floor wrote different output\n");
    fs::remove_all(dir);
    return 1;
  }
  const measured thousand = run(bin / "spheric", small, dir / "out");
  std::printf("command line: %.1f ms for %ld triangles (%.0f ns each), floor %.1f ms, ratio %.2f\n",
              best_program.ms, lines, best_program.ms * 1e6 / lines, best_floor.ms,
              best_program.ms / best_floor.ms);
  std::printf("command line memory: %ld KiB for %ld lines, %ld KiB for 1000 lines, ratio %.2f\n",
              best_program.peak_kib, lines, thousand.peak_kib,
              static_cast<double>(best_program.peak_kib) / thousand.peak_kib);

  // Both kinds against the closed forms: the same number of triangles
  // written (one at the edge of existing may fall either way in either).
  struct kind {
    const char* name;
    fs::path input;
    fs::path thousand;
  };
  for (const kind& k :
       {kind{"right lines", big, small}, kind{"general lines", general, general_small}}) {
    measured program, floor;
    if (!median_of(runs, bin / "spheric", bin / "closed_form_floor", k.input, dir, program,
                   floor)) {
      fs::remove_all(dir);
      return 1;
    }
    const long written = count_triangles(dir / "out");
    const long floor_written = count_triangles(dir / "floor");
    if (std::labs(written - floor_written) > lines / 1000) {
      std::fprintf(stderr, "cli_bench: %s: spheric wrote %ld triangles, closed_form_floor %ld\n",
                   k.name, written, floor_written);
      fs::remove_all(dir);
      return 1;
    }
    const measured few = run(bin / "spheric", k.thousand, dir / "out");
    std::printf("%s: %.1f ms for %ld triangles (%.0f ns each), floor %.1f ms, ratio %.2f\n", k.name,
                program.ms, lines, program.ms * 1e6 / lines, floor.ms, program.ms / floor.ms);
    std::printf("%s memory: %ld KiB for %ld lines, %ld KiB for 1000 lines, ratio %.2f\n", k.name,
                program.peak_kib, lines, few.peak_kib,
                static_cast<double>(program.peak_kib) / few.peak_kib);
  }

  // Instructions, where valgrind is there.
  if (count > 0 && std::system("valgrind --version > /dev/null 2>&1") == 0) {
    for (const kind& k :
         {kind{"right lines", big, small}, kind{"general lines", general, general_small}}) {
      const fs::path part = dir / "counted";
      head(k.input, part, count);
      const long long program = instructions(bin / "spheric", part, dir);
      const long long floor = instructions(bin / "closed_form_floor", part, dir);
      if (program <= 0 || floor <= 0) {
        std::fprintf(stderr, "cli_bench: %s: callgrind could not count\n", k.name);
        fs::remove_all(dir);
        return 1;
      }
      std::printf(
          "%s instructions: %.0f a line over %ld lines, floor %.0f a line, ratio %.3f (%lld and "
          "%lld in all)\n",
          k.name, static_cast<double>(program) / count, count, static_cast<double>(floor) / count,
          static_cast<double>(program) / floor, program, floor);
    }
  }
  fs::remove_all(dir);
  return 0;
}
