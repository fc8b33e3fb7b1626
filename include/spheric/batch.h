// The library over arrays: one call solves n elements, for programs that
// solve triangles in bulk (a track of positions, a catalogue of stars). The
// Python module's vectorised functions are these.
//
// Arrays are contiguous, of n doubles (or n bytes for a status or a count),
// in degrees as everywhere else. Every output column is optional: a null
// pointer skips it, and a column a call does not fill does not cost its
// arithmetic where the arithmetic can be told apart (a course's vertex).
// The columns structs start with every pointer null: a caller sets the ones
// it wants. Every input column is required (but sight's `ho`): a null one,
// with n above 0, is the call wrong as a whole, which throws
// std::invalid_argument naming the function and the column before any
// element is read or written.
// Where a case has two solutions (SSA, AAS, a right triangle from a leg and
// its opposite angle) each output column holds 2n values, element i's k-th
// triangle at [2i + k], and `count` says how many of the two are real; an
// absent triangle is NaN in every column.
//
// Each element stands alone: its answer depends only on its own inputs,
// never on its place in the array, on n, or on how a caller splits an array
// into blocks or threads; it is bit for bit the same whichever way it is
// called, within one build on one machine. Where an element has no answer,
// its values are NaN and its status is the reason's code (reason_code for
// the triangles, navigation_reason for the navigation, as an integer); a
// status of 0 means an answer. No element throws, and the calls do no I/O
// and hold no state: many threads may call them at once on separate
// outputs.
//
// Accuracy: every element keeps the promise of its scalar function
// (triangle.h, navigation.h): within 1e-9 degrees of the exact answer for
// well-conditioned inputs. The arithmetic may differ from the scalar
// function's in the last bits (a faster path for the common elements), and
// so may the count of triangles within a few units in the last place of a
// change of count. Where the library is built with SLEEF, course, sas and
// ssa take vector kernels (SSE2, AVX2 or AVX-512F, as the CPU has) for the
// elements clear of every special value and edge of their scalar function,
// which decides the rest: on the tests' random families of every kind their
// answers lie within 2e-11 degrees of the scalar function's, with the same
// statuses and counts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "spheric/export.h"
#include "spheric/triangle.h"

namespace spheric::batch {

// The seven values of a triangle, each a column.
struct triangle_columns {
  double* a = nullptr;
  double* b = nullptr;
  double* c = nullptr;
  double* A = nullptr;
  double* B = nullptr;
  double* C = nullptr;
  double* excess = nullptr;
};

// The general triangle by its case; inputs named as the elements they are.
// One triangle each (count is 1 or 0 by status):
SPHERIC_API void sss(std::size_t n, const double* a, const double* b, const double* c,
                     const triangle_columns& out, std::uint8_t* status);
// Two sides a, b and the angle C between them.
SPHERIC_API void sas(std::size_t n, const double* a, const double* C, const double* b,
                     const triangle_columns& out, std::uint8_t* status);
// Two angles A, B and the side c between them.
SPHERIC_API void asa(std::size_t n, const double* A, const double* c, const double* B,
                     const triangle_columns& out, std::uint8_t* status);
SPHERIC_API void aaa(std::size_t n, const double* A, const double* B, const double* C,
                     const triangle_columns& out, std::uint8_t* status);
// The ambiguous cases, two slots an element (columns of 2n):
// two sides a, b and the angle A opposite a;
SPHERIC_API void ssa(std::size_t n, const double* a, const double* b, const double* A,
                     const triangle_columns& out, std::uint8_t* count, std::uint8_t* status);
// two angles A, B and the side a opposite A.
SPHERIC_API void aas(std::size_t n, const double* A, const double* B, const double* a,
                     const triangle_columns& out, std::uint8_t* count, std::uint8_t* status);

// The five circular parts of a right triangle, each a column.
struct part_columns {
  double* angle_ac = nullptr;
  double* side_cc = nullptr;
  double* angle_bc = nullptr;
  double* side_a = nullptr;
  double* side_b = nullptr;
};

// The right triangle (C = 90) from two distinct circular parts, the same
// two for every element: `first` and `second` hold their values. Two slots
// an element (columns of 2n), whichever the pair: only a leg and its
// opposite angle (side_a with angle_ac, side_b with angle_bc) can fill the
// second. `parts` receives each triangle's circular parts.
SPHERIC_API void right(circular_part first_part, circular_part second_part, std::size_t n,
                       const double* first, const double* second, const triangle_columns& out,
                       const part_columns& parts, std::uint8_t* count, std::uint8_t* status);

// The great-circle course (navigation.h's course): distance in degrees and
// nautical miles, initial and final course; the vertex when any of its
// columns is asked for (NaN where there is none, and its longitude NaN at a
// pole).
struct course_columns {
  double* distance = nullptr;
  double* distance_nm = nullptr;
  double* initial = nullptr;
  double* final = nullptr;
  double* vertex_lat = nullptr;
  double* vertex_lon = nullptr;
  double* vertex_distance = nullptr;
};
SPHERIC_API void course(std::size_t n, const double* from_lat, const double* from_lon,
                        const double* to_lat, const double* to_lon, const course_columns& out,
                        std::uint8_t* status);

// The sight reduction (navigation.h's sight): Hc, the azimuth angle Z and
// the true azimuth Zn (NaN where they are absent: the body at the zenith or
// the nadir, the observer at a pole), and with `ho` (null for none) the
// intercept in nautical miles.
struct sight_columns {
  double* hc = nullptr;
  double* z = nullptr;
  double* zn = nullptr;
  double* intercept = nullptr;
};
SPHERIC_API void sight(std::size_t n, const double* lat, const double* dec, const double* lha,
                       const double* ho, const sight_columns& out, std::uint8_t* status);

// The amplitude (navigation.h's amplitude).
struct amplitude_columns {
  double* amplitude = nullptr;
  double* rising = nullptr;
  double* setting = nullptr;
};
SPHERIC_API void amplitude(std::size_t n, const double* lat, const double* dec,
                           const amplitude_columns& out, std::uint8_t* status);

}  // namespace spheric::batch
