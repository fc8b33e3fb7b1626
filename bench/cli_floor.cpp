// The command line's floor: a plain loop over the same lines as spheric's
// command line reads them (fgets, strtod), computing the same parts with the
// same library calls (deg_to_rad, solve, rad_to_deg, the triangle) and
// writing the same digits, with none of the front end's checks, messages or
// JSON. It handles the lines cli_bench writes (two known PART=VALUE words,
// plain numbers) and nothing else.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "command_line/value_text.h"
#include "command_line/window_match.h"
#include "spheric/angle_text.h"
#include "spheric/triangle.h"
#include "window/rules/solve.h"
#include "window/rules/trig/trig.h"

using namespace spheric;
using namespace spheric::window;

int main() {
  known store;
  std::string out;
  char line[4200];
  while (std::fgets(line, sizeof line, stdin)) {
    double degrees[5];
    bool given[5] = {};
    for (char* word = std::strtok(line, " \n"); word; word = std::strtok(nullptr, " \n")) {
      char* equals = std::strchr(word, '=');
      *equals = '\0';
      for (int i = 0; i < 5; ++i) {
        if (name_text(circle_order[i]) == word) {
          degrees[i] = std::strtod(equals + 1, nullptr);
          given[i] = true;
        }
      }
    }
    store.clear_known();
    given_part pair[2];
    int count = 0;
    for (int i = 0; i < 5; ++i) {
      if (!given[i]) continue;
      store.insert_known(circle_order[i], trig::deg_to_rad(degrees[i]));
      pair[count++] = {circle_order[i], degrees[i]};
    }
    solve(store);
    std::array<double, 5> parts;
    for (int i = 0; i < 5; ++i) parts[i] = trig::rad_to_deg(*store.find_known(circle_order[i]));
    const triangle_set set = solve_right(pair[0], pair[1]);
    const std::optional<int> window = matching_triangle(set, parts);

    for (int i = 0; i < 5; ++i) {
      if (i) out.push_back(' ');
      out.append(name_text(circle_order[i])).push_back('=');
      command_line::append_exact(out, parts[i]);
    }
    out.push_back('\n');
    for (int t = 0; t < set.count; ++t) {
      const triangle& x = set.triangles[t];
      out.append(set.count == 1 ? "triangle: " : t == 0 ? "triangle 1: " : "triangle 2: ");
      out.append("a=");
      spheric::append_shortest(out, x.a);
      out.append(" b=");
      spheric::append_shortest(out, x.b);
      out.append(" c=");
      spheric::append_shortest(out, x.c);
      out.append(" A=");
      spheric::append_shortest(out, x.A);
      out.append(" B=");
      spheric::append_shortest(out, x.B);
      if (window == t) out.append(" (the window's)");
      out.push_back('\n');
    }
    if (set.count == 0) {
      out.append("no triangle: ").append(reason_text(set.reason)).push_back('\n');
    } else if (!window) {
      const window_mismatch m = *nearest_mismatch(set, parts);
      out.append("window: its parts describe another triangle: ");
      out.append(name_text(circle_order[m.part_index])).push_back('=');
      spheric::append_shortest(out, m.window_value);
      out.append(" where the triangle has ");
      spheric::append_shortest(out, m.triangle_value);
      out.push_back('\n');
    }
    if (out.size() >= 1 << 16) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
