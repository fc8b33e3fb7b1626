// The library from many threads at once: eight threads solve one table of
// lines (every kind of triangle, the navigation, angles as text) over and
// over, each from its own place in the table, and every answer is bit for
// bit the one a single thread gave before.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "spheric/angle_text.h"
#include "spheric/navigation.h"
#include "spheric/triangle.h"

namespace {

using namespace spheric;

// An answer as bytes: every double by its bits, every text as it is.
struct answer {
  std::string bytes;
  void add(double x) {
    char b[sizeof x];
    std::memcpy(b, &x, sizeof x);
    bytes.append(b, sizeof x);
  }
  void add(std::optional<double> x) {
    bytes.push_back(x ? 'y' : 'n');
    if (x) add(*x);
  }
  void add(std::string_view text) {
    bytes.append(text);
    bytes.push_back('\0');
  }
  void add(int n) { add(static_cast<double>(n)); }
  void add(const triangle& t) {
    for (double x : {t.a, t.b, t.c, t.A, t.B, t.C, t.excess}) add(x);
  }
  void add(const triangle_set& set) {
    add(set.count);
    for (int k = 0; k < set.count; ++k) add(set.triangles[k]);
    add(reason_text(set.reason));
  }
  void add(const triangle_work& w) {
    add(w.height);
    add(w.foot);
    add(w.count);
    for (int k = 0; k < w.count; ++k) {
      for (double p : w.right[k]) add(p);
    }
  }
};

using line = std::function<answer()>;

// A table of lines of every kind, from a fixed seed: right triangles from
// two to four circular parts, general ones from three or four elements
// (often of one triangle, so that they solve and agree), the navigation, and
// angles read and written.
std::vector<line> table() {
  std::mt19937_64 random(2024);
  auto uniform = [&random](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  std::vector<line> lines;
  for (int n = 0; n < 300; ++n) {
    // Right: two parts of a triangle from its legs, then a third.
    const triangle legs = triangle_from_legs(uniform(0.5, 179.5), uniform(0.5, 179.5));
    const std::array<double, 5> parts = circular_parts(legs);
    const auto p = static_cast<std::size_t>(n % 5),
               q = static_cast<std::size_t>((n / 5 + 1 + n) % 5);
    std::vector<given_part> right{{circle_order[p], parts[p]}};
    if (q != p) right.push_back({circle_order[q], parts[q]});
    const std::size_t r = (p + 2) % 5;
    if (r != q) right.push_back({circle_order[r], parts[r] + (n % 3 == 0 ? 1e-3 : 0)});
    lines.push_back([right] {
      answer a;
      a.add(solve_right(right));
      for (const std::optional<double>& d : disagreement(right)) a.add(d);
      return a;
    });

    // General: three or four elements of one triangle (SAS first).
    const given_element sas[] = {{element::a, uniform(1, 179)},
                                 {element::b, uniform(1, 179)},
                                 {element::C, uniform(1, 179)}};
    const triangle_set base = solve_general(sas);
    if (base.count == 1) {
      const triangle& t = base.triangles[0];
      const double e[6] = {t.a, t.b, t.c, t.A, t.B, t.C};
      std::vector<given_element> general;
      for (int k = 0; k < 6; ++k) {
        if ((n >> (k % 4)) & 1 || general.size() < 3) {
          general.push_back({static_cast<element>(k), e[k]});
        }
      }
      lines.push_back([general] {
        answer a;
        const triangle_set set = solve_general(general);
        a.add(set);
        for (const std::optional<double>& d : general_disagreement(general)) a.add(d);
        if (set.count > 0) a.add(work_of(set.triangles[0]));
        return a;
      });
    }

    // The navigation.
    const double lat = uniform(-90, 90), dec = uniform(-60, 60), lha = uniform(0, 360);
    const double lon = uniform(-180, 180), to_lat = uniform(-90, 90), to_lon = uniform(-180, 180);
    lines.push_back([=] {
      answer a;
      const sight_result s = sight(lat, dec, lha, lat / 2);
      a.add(s.hc);
      a.add(s.z);
      a.add(s.zn);
      a.add(s.intercept);
      a.add(s.error);
      a.add(s.note);
      a.add(s.work);
      const course_result c = course(lat, lon, to_lat, to_lon);
      a.add(c.distance);
      a.add(c.initial);
      a.add(c.final);
      a.add(c.vertex ? c.vertex->lat : -1000);
      a.add(c.work);
      a.add(c.error);
      const amplitude_result m = amplitude(lat, dec);
      a.add(m.amplitude);
      a.add(m.rising);
      a.add(m.error);
      return a;
    });

    // Angles as text, both ways.
    const double angle = uniform(-400, 400);
    lines.push_back([angle] {
      answer a;
      const std::string dms = dms_text(angle);
      a.add(dms);
      a.add(parse_degrees(dms));
      const std::string shortest = shortest_text(angle);
      a.add(shortest);
      a.add(parse_number(shortest));
      std::string dm;
      append_dm_latitude(dm, angle / 5);
      append_dm_longitude(dm, angle / 3);
      a.add(dm);
      const coordinate_value c =
          parse_coordinate(dm.substr(0, dm.find('N') + 1), coordinate_kind::latitude);
      a.add(c.degrees);
      a.add(c.error);
      return a;
    });
  }
  // Refusals with their numbers in the text.
  lines.push_back([] {
    answer a;
    const given_element too_long[] = {{element::a, 100.5}, {element::b, 30.25}, {element::c, 40}};
    a.add(solve_general(too_long));
    a.add(solve_right({circular_part::side_a, 30.5}, {circular_part::angle_ac, 70.25}));
    return a;
  });
  return lines;
}

TEST(threads, eight_threads_give_the_answers_of_one) {
  const std::vector<line> lines = table();
  std::vector<std::string> expected;
  for (const line& l : lines) expected.push_back(l().bytes);

  constexpr int thread_count = 8;
  constexpr int rounds = 4;
  std::vector<std::vector<std::string>> got(thread_count, std::vector<std::string>(lines.size()));
  std::vector<int> mismatches(thread_count, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < thread_count; ++t) {
    threads.emplace_back([&, t] {
      // Each thread from its own place in the table, so that different
      // lines run side by side.
      const std::size_t start = lines.size() * static_cast<std::size_t>(t) / thread_count;
      for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < lines.size(); ++k) {
          const std::size_t i = (start + k) % lines.size();
          got[t][i] = lines[i]().bytes;
          if (got[t][i] != expected[i]) ++mismatches[t];
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < thread_count; ++t) {
    EXPECT_EQ(mismatches[t], 0) << "thread " << t;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(got[t][i], expected[i]) << "thread " << t << ", line " << i;
    }
  }
}

}  // namespace
