// Reads one course per line, "lat1 lon1 lat2 lon2" (numbers as the C
// library reads them, hexadecimal ones included), and prints what course()
// and route() give, for the reference check beside it (check_courses.py).
//
// One line of words each: the course's reason code (0 for an answer), then
// with an answer its distance, initial and final course; the vertex as
// "vertex LAT LON DISTANCE ON_ROUTE" (LON "nan" at a pole) or "novertex";
// the triangle as "triangle a b c A B C EXCESS" or "notriangle"; the work as
// "work HEIGHT FOOT COUNT" and COUNT times the five circular parts; and the
// route as "route CODE DISTANCE INITIAL FINAL". Numbers with 17 significant
// digits, so that they read back exactly.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "spheric/navigation.h"

namespace {

using namespace spheric;

void print_numbers(std::initializer_list<double> values) {
  for (double x : values) std::printf(" %.17g", x);
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string text[4];
    double x[4];
    for (int k = 0; k < 4; ++k) {
      words >> text[k];
      x[k] = std::strtod(text[k].c_str(), nullptr);
    }
    const course_result r = course(x[0], x[1], x[2], x[3]);
    std::printf("%d", static_cast<int>(r.reason));
    if (r.reason == navigation_reason::none) {
      print_numbers({r.distance, r.initial, r.final});
      if (r.vertex) {
        std::printf(" vertex");
        print_numbers({r.vertex->lat, r.vertex->lon.value_or(NAN), r.vertex->distance});
        std::printf(" %d", r.vertex->on_route ? 1 : 0);
      } else {
        std::printf(" novertex");
      }
      if (r.triangle) {
        const triangle& t = *r.triangle;
        std::printf(" triangle");
        print_numbers({t.a, t.b, t.c, t.A, t.B, t.C, t.excess});
      } else {
        std::printf(" notriangle");
      }
      std::printf(" work");
      print_numbers({r.work.height, r.work.foot});
      std::printf(" %d", r.work.count);
      for (int k = 0; k < r.work.count; ++k) {
        for (double part : r.work.right[k]) print_numbers({part});
      }
    }
    const route_result q = route(x[0], x[1], x[2], x[3]);
    std::printf(" route %d", static_cast<int>(q.reason));
    print_numbers({q.distance, q.initial, q.final});
    std::printf("\n");
  }
}
