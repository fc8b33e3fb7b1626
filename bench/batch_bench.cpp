// The array functions on a million elements: course, sas and ssa through
// the kernels the library picks and through each set this CPU runs, beside
// the element loop over the scalar functions; the threads figure (the
// million split into one slice a thread); and per call the scalar course,
// the route alone (navigation.h's route: distance, initial and final course)
// and GeographicLib's geodesic on the unit sphere (f = 0), which gives the
// same three, where it is installed.
//
// Inputs are uniform: points uniform on the sphere, sides and angles
// uniform in (0, 180) (for ssa about a third have no triangle, as a random
// catalogue would).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "spheric/batch.h"
#include "spheric/navigation.h"
#if SPHERIC_HAVE_SLEEF
#include "library/batch_dispatch.h"
#endif
#if SPHERIC_HAVE_GEOGRAPHICLIB
#include <GeographicLib/Geodesic.hpp>
#endif

namespace spheric::batch {
namespace {

constexpr std::size_t million = 1000000;

struct inputs {
  std::vector<double> lat1, lon1, lat2, lon2;  // the course
  std::vector<double> a, b, angle;             // sas (a, C, b) and ssa (a, b, A)
  inputs() {
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> unit(-1, 1), lon(-180, 180), part(0, 180);
    for (std::size_t i = 0; i < million; ++i) {
      lat1.push_back(std::asin(unit(engine)) * 180 / std::numbers::pi);
      lat2.push_back(std::asin(unit(engine)) * 180 / std::numbers::pi);
      lon1.push_back(lon(engine));
      lon2.push_back(lon(engine));
      a.push_back(part(engine));
      b.push_back(part(engine));
      angle.push_back(part(engine));
    }
  }
};

const inputs& in() {
  static const inputs data;
  return data;
}

struct course_out {
  std::vector<double> distance = std::vector<double>(million), initial = distance, final = distance,
                      vertex_lat = distance, vertex_lon = distance, vertex_distance = distance;
  std::vector<std::uint8_t> status = std::vector<std::uint8_t>(million);
  course_columns columns(bool vertex, std::size_t at = 0) {
    return {distance.data() + at,
            nullptr,
            initial.data() + at,
            final.data() + at,
            vertex ? vertex_lat.data() + at : nullptr,
            vertex ? vertex_lon.data() + at : nullptr,
            vertex ? vertex_distance.data() + at : nullptr};
  }
};

struct triangle_out {
  std::vector<double> v[7];
  std::vector<std::uint8_t> count = std::vector<std::uint8_t>(million), status = count;
  triangle_out() {
    for (auto& c : v) c.assign(2 * million, 0.0);
  }
  triangle_columns columns() {
    return {v[0].data(), v[1].data(), v[2].data(), v[3].data(),
            v[4].data(), v[5].data(), v[6].data()};
  }
};

void finish(benchmark::State& state, std::size_t n) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

// --- Through batch.h: the kernels the library picks ---

void course_million(benchmark::State& state) {
  const inputs& x = in();
  course_out out;
  const bool vertex = state.range(0) != 0;
  for (auto _ : state) {
    course(million, x.lat1.data(), x.lon1.data(), x.lat2.data(), x.lon2.data(), out.columns(vertex),
           out.status.data());
    benchmark::DoNotOptimize(out.distance.data());
  }
  finish(state, million);
}
BENCHMARK(course_million)->ArgName("vertex")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void sas_million(benchmark::State& state) {
  const inputs& x = in();
  triangle_out out;
  for (auto _ : state) {
    sas(million, x.a.data(), x.angle.data(), x.b.data(), out.columns(), out.status.data());
    benchmark::DoNotOptimize(out.v[2].data());
  }
  finish(state, million);
}
BENCHMARK(sas_million)->Unit(benchmark::kMillisecond);

void ssa_million(benchmark::State& state) {
  const inputs& x = in();
  triangle_out out;
  for (auto _ : state) {
    ssa(million, x.a.data(), x.b.data(), x.angle.data(), out.columns(), out.count.data(),
        out.status.data());
    benchmark::DoNotOptimize(out.v[2].data());
  }
  finish(state, million);
}
BENCHMARK(ssa_million)->Unit(benchmark::kMillisecond);

// --- Each kernel set this CPU runs ---

#if SPHERIC_HAVE_SLEEF
const detail::kernel_set* set_of(std::int64_t k) {
  const detail::kernel_set* sets[] = {&detail::sse2_kernels, &detail::avx2_kernels,
                                      &detail::avx512_kernels};
  return sets[k];
}

void kernels(benchmark::State& state) {
  const detail::kernel_set& k = *set_of(state.range(0));
  if (!detail::runs_here(k)) {
    state.SkipWithError("this CPU lacks the instructions");
    return;
  }
  state.SetLabel(k.name);
  const inputs& x = in();
  course_out c;
  triangle_out t;
  for (auto _ : state) {
    switch (state.range(1)) {
      case 0:
        detail::course_with(k, million, x.lat1.data(), x.lon1.data(), x.lat2.data(), x.lon2.data(),
                            c.columns(false), c.status.data());
        break;
      case 1:
        detail::sas_with(k, million, x.a.data(), x.angle.data(), x.b.data(), t.columns(),
                         t.status.data());
        break;
      default:
        detail::ssa_with(k, million, x.a.data(), x.b.data(), x.angle.data(), t.columns(),
                         t.count.data(), t.status.data());
    }
    benchmark::DoNotOptimize(c.distance.data());
    benchmark::DoNotOptimize(t.v[2].data());
  }
  finish(state, million);
}
BENCHMARK(kernels)
    ->ArgNames({"set", "case"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
#endif

// --- The element loop: the scalar functions, per element ---

void course_scalar(benchmark::State& state) {
  const inputs& x = in();
  std::size_t i = 0;
  for (auto _ : state) {
    const course_result r = spheric::course(x.lat1[i], x.lon1[i], x.lat2[i], x.lon2[i]);
    benchmark::DoNotOptimize(r.distance);
    i = i + 1 == million ? 0 : i + 1;
  }
  finish(state, 1);
}
BENCHMARK(course_scalar);

// The route alone: course_scalar's distance and courses, without the
// triangle, its work and the vertex.
void route_scalar(benchmark::State& state) {
  const inputs& x = in();
  std::size_t i = 0;
  for (auto _ : state) {
    const route_result r = spheric::route(x.lat1[i], x.lon1[i], x.lat2[i], x.lon2[i]);
    benchmark::DoNotOptimize(r.distance);
    benchmark::DoNotOptimize(r.initial);
    benchmark::DoNotOptimize(r.final);
    i = i + 1 == million ? 0 : i + 1;
  }
  finish(state, 1);
}
BENCHMARK(route_scalar);

// One element through batch.h: the distance and both courses alone (no
// triangle, work or vertex), the kernel's padded vector.
void course_one_element(benchmark::State& state) {
  const inputs& x = in();
  std::size_t i = 0;
  double distance, initial, final;
  course_columns out;
  out.distance = &distance;
  out.initial = &initial;
  out.final = &final;
  for (auto _ : state) {
    course(1, &x.lat1[i], &x.lon1[i], &x.lat2[i], &x.lon2[i], out, nullptr);
    benchmark::DoNotOptimize(distance);
    benchmark::DoNotOptimize(initial);
    benchmark::DoNotOptimize(final);
    i = i + 1 == million ? 0 : i + 1;
  }
  finish(state, 1);
}
BENCHMARK(course_one_element);

void sas_scalar(benchmark::State& state) {
  const inputs& x = in();
  std::size_t i = 0;
  for (auto _ : state) {
    const given_element given[] = {
        {element::a, x.a[i]}, {element::C, x.angle[i]}, {element::b, x.b[i]}};
    benchmark::DoNotOptimize(solve_general(given));
    i = i + 1 == million ? 0 : i + 1;
  }
  finish(state, 1);
}
BENCHMARK(sas_scalar);

void ssa_scalar(benchmark::State& state) {
  const inputs& x = in();
  std::size_t i = 0;
  for (auto _ : state) {
    const given_element given[] = {
        {element::a, x.a[i]}, {element::b, x.b[i]}, {element::A, x.angle[i]}};
    benchmark::DoNotOptimize(solve_general(given));
    i = i + 1 == million ? 0 : i + 1;
  }
  finish(state, 1);
}
BENCHMARK(ssa_scalar);

#if SPHERIC_HAVE_GEOGRAPHICLIB
// The same courses on GeographicLib's unit sphere: distance and both
// azimuths, route_scalar's three.
void course_geographiclib(benchmark::State& state) {
  const inputs& x = in();
  const GeographicLib::Geodesic sphere(1, 0);
  std::size_t i = 0;
  for (auto _ : state) {
    double s12, azi1, azi2;
    sphere.Inverse(x.lat1[i], x.lon1[i], x.lat2[i], x.lon2[i], s12, azi1, azi2);
    benchmark::DoNotOptimize(s12);
    benchmark::DoNotOptimize(azi1);
    benchmark::DoNotOptimize(azi2);
    i = i + 1 == million ? 0 : i + 1;
  }
  finish(state, 1);
}
BENCHMARK(course_geographiclib);
#endif

// --- Threads: the million split into one slice a thread ---
//
// Read items_per_second: a million over it is the wall time of the whole
// million (Google Benchmark divides its time column by the threads' summed
// iterations).

template <int Case>
void threads(benchmark::State& state) {
  const inputs& x = in();
  static course_out c;
  static triangle_out t;
  const std::size_t slice = million / static_cast<std::size_t>(state.threads());
  const std::size_t at = slice * static_cast<std::size_t>(state.thread_index());
  for (auto _ : state) {
    if (Case == 0) {
      course(slice, x.lat1.data() + at, x.lon1.data() + at, x.lat2.data() + at, x.lon2.data() + at,
             c.columns(false, at), c.status.data() + at);
    } else {
      const triangle_columns all = t.columns();
      const triangle_columns mine{all.a + at, all.b + at, all.c + at,     all.A + at,
                                  all.B + at, all.C + at, all.excess + at};
      sas(slice, x.a.data() + at, x.angle.data() + at, x.b.data() + at, mine, t.status.data() + at);
    }
    benchmark::DoNotOptimize(c.distance.data());
  }
  finish(state, slice);
}

void thread_counts(benchmark::internal::Benchmark* b) {
  const int most = static_cast<int>(std::thread::hardware_concurrency());
  for (int k = 1; k < most; k *= 2) b->Threads(k);
  b->Threads(most > 0 ? most : 1);
}
BENCHMARK(threads<0>)
    ->Name("course_threads")
    ->Apply(thread_counts)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(threads<1>)
    ->Name("sas_threads")
    ->Apply(thread_counts)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spheric::batch

BENCHMARK_MAIN();
