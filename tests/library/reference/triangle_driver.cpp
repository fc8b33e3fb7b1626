// Reads one triangle per line and prints what the triangle module gives, for
// the reference checks beside it.
//
//   right angle_ac=V side_b=V ...     circular parts (solve_right)
//   general a=V b=V C=V ...           elements (solve_general)
//   work a b c A B C                  a triangle's work (work_of)
//
// Answers, one line each: "N" then N times the seven numbers a b c A B C
// excess; or "0 CODE" and the reason's text; for work, height, foot, count
// and the right triangles' circular parts. Numbers with 17 significant
// digits, so that they read back exactly. Built natively and, for the
// same checks under node, with emscripten (tools/build_page).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "spheric/triangle.h"

namespace {

using namespace spheric;

// strtod, not from_chars: emscripten's C++ library reads no floating point.
// The program stays in the "C" locale.
double number(const std::string& text) {
  return std::strtod(text.c_str(), nullptr);
}

void print_set(const triangle_set& set) {
  if (set.count == 0) {
    std::printf("0 %d %s\n", static_cast<int>(set.reason.code), reason_text(set.reason).c_str());
    return;
  }
  std::printf("%d", set.count);
  for (int k = 0; k < set.count; ++k) {
    const triangle& t = set.triangles[k];
    for (double x : {t.a, t.b, t.c, t.A, t.B, t.C, t.excess}) std::printf(" %.17g", x);
  }
  std::printf("\n");
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "work") {
      triangle t;
      std::string x[6];
      for (std::string& w : x) words >> w;
      t = {number(x[0]), number(x[1]), number(x[2]), number(x[3]), number(x[4]), number(x[5]), 0};
      const triangle_work w = work_of(t);
      std::printf("%.17g %.17g %d", w.height, w.foot, w.count);
      for (int k = 0; k < w.count; ++k) {
        for (double p : w.right[k]) std::printf(" %.17g", p);
      }
      std::printf("\n");
      continue;
    }
    std::vector<given_part> right;
    std::vector<given_element> general;
    std::string word;
    while (words >> word) {
      const std::size_t equals = word.find('=');
      const std::string name = word.substr(0, equals);
      const double value = number(word.substr(equals + 1));
      for (circular_part p : circle_order) {
        if (kind == "right" && name == part_name(p)) right.push_back({p, value});
      }
      for (int k = 0; k < 6; ++k) {
        const element e = static_cast<element>(k);
        if (kind == "general" && name == element_name(e)) general.push_back({e, value});
      }
    }
    if (kind == "right") {
      print_set(solve_right(right));
    } else {
      print_set(solve_general(general));
    }
  }
}
