// A program built against the installed library, as its users build one:
// it includes every public header, solves a triangle of two solutions and a
// great-circle course, and checks the numbers. It is written in C++17, the
// oldest standard the headers promise, and the consumer test builds it every
// way the library is offered (tests/consumers/run_consumers.sh).
//
// The expected values agree with mpmath's at 40 digits (Napier's analogies
// for the triangles, the spherical law of cosines and the azimuth's
// arctangent for the course) to 2e-14; each answer must agree within 1e-12.
#include <spheric/angle_text.h>
#include <spheric/batch.h>
#include <spheric/navigation.h>
#include <spheric/triangle.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

int failures = 0;

void expect_near(const char* what, double got, double want) {
  if (!(std::fabs(got - want) <= 1e-12)) {
    std::printf("%s: %.17g, expected %.17g\n", what, got, want);
    ++failures;
  }
}

}  // namespace

int main() {
  // Two sides and the angle opposite one: a=50 b=60 A=40 has two triangles.
  const spheric::given_element given[] = {
      {spheric::element::a, 50}, {spheric::element::b, 60}, {spheric::element::A, 40}};
  const spheric::triangle_set set = spheric::solve_general(given);
  if (set.count != 2) {
    std::printf("a=50 b=60 A=40: %d triangles, expected 2 (%s)\n", set.count,
                spheric::reason_text(set.reason).c_str());
    return 1;
  }
  expect_near("first triangle's c", set.triangles[0].c, 92.30283003994819);
  expect_near("second triangle's c", set.triangles[1].c, 13.688165988150956);

  // The great-circle course from 10N 20E to 30N 40E, by the scalar call and
  // by the call over arrays, of one element.
  const spheric::course_result course = spheric::course(10, 20, 30, 40);
  if (course.reason != spheric::navigation_reason::none) {
    std::printf("course: no answer (%.*s)\n", static_cast<int>(course.error.size()),
                course.error.data());
    return 1;
  }
  expect_near("course distance", course.distance, 27.34479809306112);
  expect_near("course initial", course.initial, 40.15280197375768);
  const double from_lat = 10, from_lon = 20, to_lat = 30, to_lon = 40;
  double distance = 0;
  std::uint8_t status = 1;
  spheric::batch::course_columns columns;
  columns.distance = &distance;
  spheric::batch::course(1, &from_lat, &from_lon, &to_lat, &to_lon, columns, &status);
  if (status != 0) {
    std::printf("batch course: status %d\n", status);
    ++failures;
  }
  expect_near("batch course distance", distance, 27.34479809306112);

  // Angles as text, both ways.
  expect_near("27:30 read", spheric::parse_degrees("27:30").value_or(NAN), 27.5);
  // A bare point and a bare exponent, which the decimal reader underneath
  // does not take (nor, under emscripten, the portable reader it runs).
  expect_near("2. read", spheric::parse_number("2.").value_or(NAN), 2);
  expect_near("5.e1 read", spheric::parse_number("5.e1").value_or(NAN), 50);
  expect_near("-7e read", spheric::parse_number("-7e").value_or(NAN), -7);
  if (spheric::shortest_text(course.distance) != "27.34479809306112") {
    std::printf("distance written: %s\n", spheric::shortest_text(course.distance).c_str());
    ++failures;
  }

  // Since 1.1: the rule of circular parts that gives the hypotenuse from
  // the two legs, sin side_cc = cos side_a cos side_b.
  const auto rules =
      spheric::rules_of_parts(spheric::circular_part::side_a, spheric::circular_part::side_b);
  const spheric::part_derivation* hypotenuse =
      rules ? &(*rules)[spheric::index_of(spheric::circular_part::side_cc)] : nullptr;
  if (!hypotenuse || hypotenuse->known || hypotenuse->rule != spheric::part_rule::cosines ||
      hypotenuse->middle != spheric::circular_part::side_cc) {
    std::printf("rules_of_parts(side_a, side_b): not the cosines rule of side_cc\n");
    ++failures;
  }

  if (failures == 0) std::printf("ok\n");
  return failures == 0 ? 0 : 1;
}
