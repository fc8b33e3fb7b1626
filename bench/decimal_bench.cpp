// The decimal layer's portable conversions beside the standard library's.
//
// "std" is std::to_chars / std::from_chars, what the layer forwards to in a
// native build; "portable" is the exact big-integer code that runs where the
// C++ library converts no floating point (emscripten). Two sets of values:
// "degrees", angles of full precision below 360 as a user's triangle gives
// them, and "any", random bit patterns over the whole range, most of them of
// enormous or tiny magnitude (the portable code's slow side). Each
// iteration converts one value of a set of 4096.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "library/decimal.h"

namespace {

namespace portable = spheric::detail::portable;

constexpr std::size_t set_size = 4096;

std::vector<double> degrees() {
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<double> angle(0.0, 360.0);
  std::vector<double> values(set_size);
  for (double& v : values) v = angle(rng);
  return values;
}

std::vector<double> any() {
  std::mt19937_64 rng(2);
  std::vector<double> values;
  while (values.size() < set_size) {
    const std::uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  return values;
}

std::vector<std::string> texts(const std::vector<double>& values) {
  std::vector<std::string> out;
  char text[64];
  for (double v : values) out.emplace_back(text, std::to_chars(text, text + sizeof text, v).ptr);
  return out;
}

const std::vector<double>& value_set(int which) {
  static const std::vector<double> sets[2] = {degrees(), any()};
  return sets[which];
}

const std::vector<std::string>& text_set(int which) {
  static const std::vector<std::string> sets[2] = {texts(value_set(0)), texts(value_set(1))};
  return sets[which];
}

void write_std(benchmark::State& state, int which) {
  const std::vector<double>& values = value_set(which);
  char text[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text, values[i++ % set_size]).ptr);
    benchmark::ClobberMemory();
  }
}

void write_portable(benchmark::State& state, int which) {
  const std::vector<double>& values = value_set(which);
  char text[64];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        portable::write_shortest(text, text + sizeof text, values[i++ % set_size]));
    benchmark::ClobberMemory();
  }
}

void read_std(benchmark::State& state, int which) {
  const std::vector<std::string>& in = text_set(which);
  std::size_t i = 0;
  double v = 0;
  for (auto _ : state) {
    const std::string& s = in[i++ % set_size];
    benchmark::DoNotOptimize(std::from_chars(s.data(), s.data() + s.size(), v).ptr);
    benchmark::DoNotOptimize(v);
  }
}

void read_portable(benchmark::State& state, int which) {
  const std::vector<std::string>& in = text_set(which);
  std::size_t i = 0;
  double v = 0;
  for (auto _ : state) {
    const std::string& s = in[i++ % set_size];
    benchmark::DoNotOptimize(portable::read_decimal(s.data(), s.data() + s.size(), v));
    benchmark::DoNotOptimize(v);
  }
}

constexpr int degrees_set = 0, any_set = 1;
BENCHMARK_CAPTURE(write_std, degrees, degrees_set)->Name("write_shortest/std/degrees");
BENCHMARK_CAPTURE(write_portable, degrees, degrees_set)->Name("write_shortest/portable/degrees");
BENCHMARK_CAPTURE(write_std, any, any_set)->Name("write_shortest/std/any");
BENCHMARK_CAPTURE(write_portable, any, any_set)->Name("write_shortest/portable/any");
BENCHMARK_CAPTURE(read_std, degrees, degrees_set)->Name("read_decimal/std/degrees");
BENCHMARK_CAPTURE(read_portable, degrees, degrees_set)->Name("read_decimal/portable/degrees");
BENCHMARK_CAPTURE(read_std, any, any_set)->Name("read_decimal/std/any");
BENCHMARK_CAPTURE(read_portable, any, any_set)->Name("read_decimal/portable/any");

}  // namespace

BENCHMARK_MAIN();
