// Arbitrary terminal input for the key decoder. Two input bytes are not fed
// but stand for events around it: 0xFF is the wait for more bytes running out
// (settle), 0xFE a cursor position query being sent. Whatever the bytes, only
// real keys come out, and how the input is cut into reads changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "runtime/keys/key_decoder.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using spheric::key;
using spheric::key_decoder;
using spheric::position;

constexpr std::uint8_t settle_mark = 0xFF;
constexpr std::uint8_t query_mark = 0xFE;

bool is_known_scan(std::uint8_t scan) {
  namespace s = spheric::scans;
  if (scan >= s::f1 && scan <= s::f10) return true;
  switch (scan) {
    case s::home:
    case s::up:
    case s::page_up:
    case s::left:
    case s::right:
    case s::end:
    case s::down:
    case s::page_down:
    case s::insert:
    case s::del:
    case s::f11:
    case s::f12:
    case s::ctrl_2:
    case s::shift_tab:
    case s::keypad_5:
      return true;
  }
  return false;
}

struct output {
  std::vector<key> keys;
  std::vector<position> reports;
  int queries = 0;
};

void take(key_decoder& decoder, output& out) {
  while (decoder.has_key()) {
    key k = decoder.pop_key();
    if (k.code == 0) {
      CHECK(is_known_scan(k.scan));  // so never code 0 with scan 0 either
    } else {
      CHECK(k.scan == 0);
      CHECK(k.code != 10 && k.code != 127);  // these come as Enter and Backspace
    }
    out.keys.push_back(k);
  }
  while (auto report = decoder.pop_cursor_report()) {
    CHECK(report->row >= 0 && report->column >= 0);
    out.reports.push_back(*report);
  }
}

// One read: the bytes fed, then whatever was decoded taken.
void read(key_decoder& decoder, const std::uint8_t* data, std::size_t size, output& out) {
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == settle_mark) {
      decoder.settle();
      CHECK(!decoder.waiting());
    } else if (data[i] == query_mark) {
      decoder.expect_cursor_report();
      ++out.queries;
    } else {
      decoder.feed(data[i]);
    }
  }
  take(decoder, out);
}

void finish(key_decoder& decoder, output& out) {
  decoder.settle();
  CHECK(!decoder.waiting());
  take(decoder, out);
  CHECK(static_cast<int>(out.reports.size()) <= out.queries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  key_decoder whole;
  output whole_out;
  read(whole, data, size, whole_out);
  finish(whole, whole_out);

  std::size_t split = 0;
  for (std::size_t i = 0; i < size; ++i) split = split * 31 + data[i];
  split %= size + 1;
  key_decoder parts;
  output parts_out;
  read(parts, data, split, parts_out);
  read(parts, data + split, size - split, parts_out);
  finish(parts, parts_out);

  CHECK(parts_out.keys == whole_out.keys);
  CHECK(parts_out.reports == whole_out.reports);
  return 0;
}
