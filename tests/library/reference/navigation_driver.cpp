// Reads one navigational triangle per line and prints what the library
// gives, for the reference checks of a build that cannot link the
// references itself (the emscripten build, run by node: its answers go to
// ERFA and GeodSolve on the native side, navigation_wasm_test.cpp).
//
//   sight LAT DEC LHA               ->  hc zn           (zn nan when absent)
//   amplitude LAT DEC               ->  rising setting
//   course LAT1 LON1 LAT2 LON2      ->  distance initial final vlat vlon vdistance
//                                       (vertex nan when absent, vlon nan at a pole)
//
// or "error" when the library refuses the line. Numbers with 17 significant
// digits, so that they read back exactly.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "spheric/navigation.h"

namespace {

void print(std::initializer_list<double> values) {
  const char* blank = "";
  for (double v : values) {
    std::printf("%s%.17g", blank, v);
    blank = " ";
  }
  std::printf("\n");
}

}  // namespace

int main() {
  using namespace spheric;
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    std::vector<double> v;
    // strtod, not from_chars: emscripten's C++ library reads no floating point.
    for (std::string w; words >> w;) v.push_back(std::strtod(w.c_str(), nullptr));
    if (kind == "sight" && v.size() == 3) {
      const sight_result r = sight(v[0], v[1], v[2]);
      if (!r.error.empty()) {
        std::printf("error\n");
      } else {
        print({r.hc, r.zn.value_or(NAN)});
      }
    } else if (kind == "amplitude" && v.size() == 2) {
      const amplitude_result r = amplitude(v[0], v[1]);
      if (!r.error.empty()) {
        std::printf("error\n");
      } else {
        print({r.rising, r.setting});
      }
    } else if (kind == "course" && v.size() == 4) {
      const course_result r = course(v[0], v[1], v[2], v[3]);
      if (!r.error.empty()) {
        std::printf("error\n");
      } else if (r.vertex) {
        print({r.distance, r.initial, r.final, r.vertex->lat, r.vertex->lon.value_or(NAN),
               r.vertex->distance});
      } else {
        print({r.distance, r.initial, r.final, NAN, NAN, NAN});
      }
    } else {
      std::printf("error\n");
    }
  }
}
