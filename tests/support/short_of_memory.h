// Every allocation of a test program through operator new, over malloc and
// free, so that a test can make them fail as memory running short does and
// see how large the largest one was. Include it in one file of the program
// only: it defines the program's global operator new and delete.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

namespace spheric::testing {

// Allocations of this many bytes or more fail with std::bad_alloc.
inline std::size_t allocations_fail_from = std::numeric_limits<std::size_t>::max();
// The largest allocation since the test last set it to 0.
inline std::size_t largest_allocation = 0;

// Allocations of `bytes` or more (every one, by default) fail while one of
// these lives.
class short_of_memory {
 public:
  explicit short_of_memory(std::size_t bytes = 0) { allocations_fail_from = bytes; }
  ~short_of_memory() { allocations_fail_from = std::numeric_limits<std::size_t>::max(); }
  short_of_memory(const short_of_memory&) = delete;
  short_of_memory& operator=(const short_of_memory&) = delete;
};

}  // namespace spheric::testing

void* operator new(std::size_t size) {
  if (size >= spheric::testing::allocations_fail_from) throw std::bad_alloc();
  spheric::testing::largest_allocation = std::max(spheric::testing::largest_allocation, size);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The pair above and below is malloc and free; the compiler, inlining them
// into code that uses new and delete, would take that for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop
