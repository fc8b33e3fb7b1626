// The solver against the same arithmetic done by hand.
//
// "solve" solves the ten triangles given by each pair of parts, each from an
// empty store: clear, insert the two givens, solve. "reference" derives the
// same three parts of each triangle with the same library calls in the same
// order, but from a plan fixed before timing, on a plain array, with no store
// and no guards. The ratio is what the store, the table walks and the guards
// cost on top of the mathematics.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "window/rules/circle.h"
#include "window/rules/known.h"
#include "window/rules/solve.h"
#include "window/rules/trig/trig.h"

namespace spheric::window {
namespace {

constexpr int triangles_per_round = 10;

struct given_pair {
  part first;
  part second;
  double first_radians;
  double second_radians;
};

// Every pair of distinct parts, 30 and 45 degrees.
std::vector<given_pair> make_pairs() {
  std::vector<given_pair> pairs;
  for (std::size_t i = 0; i < 5; ++i) {
    for (std::size_t j = i + 1; j < 5; ++j) {
      pairs.push_back(
          {adjacent[i].middle, adjacent[j].middle, trig::deg_to_rad(30.0), trig::deg_to_rad(45.0)});
    }
  }
  return pairs;
}

const std::vector<given_pair> pairs = make_pairs();

// A "triangle" column: time per triangle, the round's time over its ten.
void count_triangles(benchmark::State& state) {
  state.counters["triangle"] =
      benchmark::Counter(triangles_per_round, benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

void solve_round(benchmark::State& state) {
  known store;
  for (auto _ : state) {
    for (const given_pair& g : pairs) {
      store.clear_known();
      store.insert_known(g.first, g.first_radians);
      store.insert_known(g.second, g.second_radians);
      solve(store);
      benchmark::DoNotOptimize(store);
    }
    benchmark::ClobberMemory();
  }
  count_triangles(state);
}

// --- the reference ---

struct step {
  std::size_t middle;  // index_of the part
  bool tangents;
  std::size_t first;
  std::size_t second;
};

struct plan {
  given_pair given;
  std::array<step, 3> steps;
};

// The order the tables give, found once on known/unknown flags alone.
plan make_plan(const given_pair& g) {
  plan result{g, {}};
  std::array<bool, 5> is_known{};
  is_known[index_of(g.first)] = is_known[index_of(g.second)] = true;
  std::size_t next = 0;
  auto pass = [&](const std::array<circle_row, 5>& table, bool tangents) {
    for (const circle_row& row : table) {
      const std::size_t m = index_of(row.middle), p = index_of(row.first), q = index_of(row.second);
      if (is_known[m] || !is_known[p] || !is_known[q]) continue;
      result.steps[next++] = {m, tangents, p, q};
      is_known[m] = true;
    }
  };
  while (next < 3) {
    pass(adjacent, true);
    pass(opposite, false);
  }
  return result;
}

double plain_arcsin(double x) {
  if (x >= 0.0 && x < 1.0) return std::atan(x / std::sqrt(1.0 - x * x));
  if (x >= 1.0) return trig::half_pi;
  return trig::two_pi - plain_arcsin(0.0 - x);
}

void reference_round(benchmark::State& state) {
  std::vector<plan> plans;
  for (const given_pair& g : pairs) plans.push_back(make_plan(g));
  for (auto _ : state) {
    for (const plan& p : plans) {
      std::array<double, 5> value{};
      value[index_of(p.given.first)] = p.given.first_radians;
      value[index_of(p.given.second)] = p.given.second_radians;
      benchmark::DoNotOptimize(value);
      for (const step& s : p.steps) {
        const double x = value[s.first], y = value[s.second];
        const double product = s.tangents ? std::tan(x) * std::tan(y) : std::cos(x) * std::cos(y);
        value[s.middle] = plain_arcsin(product);
      }
      benchmark::DoNotOptimize(value);
    }
    benchmark::ClobberMemory();
  }
  count_triangles(state);
}

BENCHMARK(solve_round)->Name("solve")->Unit(benchmark::kNanosecond);
BENCHMARK(reference_round)->Name("reference")->Unit(benchmark::kNanosecond);

// Shows the usual rows and keeps the fastest time per round of each benchmark.
class per_triangle_reporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, as the library's own reporter does.
  per_triangle_reporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.run_name.function_name;
      const double ns = run.GetAdjustedCPUTime() / triangles_per_round;
      auto [it, fresh] = best_.try_emplace(name, ns);
      if (!fresh && ns < it->second) it->second = ns;
    }
  }

  // The closing line, when both benchmarks ran.
  void print_summary() const {
    const auto solved = best_.find("solve");
    const auto reference = best_.find("reference");
    if (solved == best_.end() || reference == best_.end()) return;
    std::printf("solve: %.1f ns/triangle, reference %.1f ns/triangle, ratio %.2f (goal <= 1.3)\n",
                solved->second, reference->second, solved->second / reference->second);
  }

 private:
  std::map<std::string, double> best_;
};

}  // namespace
}  // namespace spheric::window

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  spheric::window::per_triangle_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.print_summary();
  return 0;
}
