// A random key-stream soak of the whole conversation on the virtual window.
//
// Bytes as a terminal would send them (digits and answers mostly, but also
// control codes, cursor and function keys in every terminal's form, Esc in
// the middle of answers, raw bytes, broken and partial sequences, invalid
// UTF-8) go through the key decoder into the conversation. At every key wait
// the cursor must lie inside the window and the store must hold at most one
// fact per part. Faults and Ctrl-Break end a run of the conversation as they
// end the program; the soak then starts it again.
//
// SPHERIC_SOAK_SEED and SPHERIC_SOAK_KEYS change the seed and the key count.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/faults/interrupt.h"
#include "runtime/keys/key_decoder.h"
#include "runtime/screen/renderer.h"
#include "window/main_loop.h"

namespace spheric::window {
namespace {

struct soak_done {};

std::uint64_t setting(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text ? std::strtoull(text, nullptr, 0) : fallback;
}

// Terminal input, made at random and decoded as the terminal module would.
class random_terminal : public console_device {
 public:
  random_terminal(std::uint64_t seed, std::uint64_t keys, const known& store)
      : random_(seed), keys_wanted_(keys), store_(store), shown_(25, 80, {0, 0}) {}

  key next_key(const screen& window) override {
    check(window);
    while (!decoder_.has_key()) {
      if (keys_given_ >= keys_wanted_) throw soak_done{};
      type_something();
      // The terminal module renders before it waits for more input.
      if (++waits_ % 64 == 0) show(window);
    }
    ++keys_given_;
    return decoder_.pop_key();
  }

  void drop_typed_ahead() override { decoder_.clear(); }

  void show(const screen& window) override {
    output_.clear();
    shown_.render(window, output_);
  }

  std::uint64_t keys_given() const { return keys_given_; }

 private:
  void check(const screen& window) {
    position p = window.cursor();
    ASSERT_TRUE(window.contains(p)) << p.row << "," << p.column;
    unsigned seen = 0;
    store_.for_each_known([&](part part_seen, double) {
      unsigned bit = 1u << static_cast<unsigned>(part_seen);
      EXPECT_EQ(seen & bit, 0u) << "two facts for part " << static_cast<int>(part_seen);
      seen |= bit;
    });
  }

  void feed(std::string_view bytes) {
    for (char b : bytes) decoder_.feed(static_cast<std::uint8_t>(b));
  }

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  void type_something() {
    static constexpr std::string_view sequences[] = {
        "\x1b[A",    "\x1b[B",       "\x1b[C",           "\x1b[D",    "\x1bOA",
        "\x1bOD",    "\x1b[H",       "\x1b[F",           "\x1bOH",    "\x1b[1~",
        "\x1b[3~",   "\x1b[4~",      "\x1b[7~",          "\x1b[8~",   "\x1bOP",
        "\x1b[21~",  "\x1b[24~",     "\x1b[1;5C",        "\x1b[3;2~", "\x1b[[A",
        "\x1b[11~",  "\x1b[2$",      "\x1bOa",           "\x1b[c",    "\x1b[99~",
        "\x1b[200~", "\x1bOz",       "\x1b[1;2R",        "\x1b[5;9R", "\xc2\xb0",
        "\xc3\xa9",  "\xe2\x96\x88", "\xf0\x9f\x98\x80", "\xc3",      "\xe2\x96",
        "\x80",      "\xff",         "\xed\xa0\x80",     "\x1b[",     "\x1bO",
        "\x1b[12;",
    };
    int choice = pick(100);
    if (choice < 45) {
      feed(std::string(1, "0123456789"[pick(10)]));
    } else if (choice < 52) {
      feed(std::string(1, "-.eE+ "[pick(6)]));
    } else if (choice < 68) {
      feed("\r");
    } else if (choice < 71) {
      feed("\x1b");  // a lone Esc: the wait runs out
      decoder_.settle();
    } else if (choice < 73) {
      feed(std::string(1, static_cast<char>(pick(32))));  // any control code, Ctrl-C too
    } else if (choice < 76) {
      feed("\x7f");
    } else if (choice < 90) {
      feed(sequences[pick(std::size(sequences))]);
    } else if (choice < 95) {
      feed(std::string(1, static_cast<char>(pick(256))));  // a raw byte
    } else {
      feed("\x1b");
      feed(std::string(1, "0123456789\r"[pick(11)]));  // Esc followed at once by a key
    }
    if (decoder_.waiting() && pick(4) == 0) decoder_.settle();
  }

  std::mt19937_64 random_;
  std::uint64_t keys_wanted_;
  std::uint64_t keys_given_ = 0;
  std::uint64_t waits_ = 0;
  const known& store_;
  key_decoder decoder_;
  renderer shown_;
  std::string output_;
};

TEST(soak, a_million_random_keys_never_break_the_conversation) {
  const std::uint64_t seed = setting("SPHERIC_SOAK_SEED", 20261222);
  const std::uint64_t keys = setting("SPHERIC_SOAK_KEYS", 1000000);
  std::cout << "soak: seed " << seed << ", " << keys << " keys\n";

  screen window(25, 80);
  known store;
  random_terminal terminal(seed, keys, store);
  console con(window, terminal);
  int faults = 0;
  int breaks = 0;
  int runs = 0;
  for (;;) {
    ++runs;
    try {
      main_loop(con, store);
    } catch (const runtime_fault&) {
      ++faults;
    } catch (const break_request&) {
      ++breaks;
      clear_requests();
    } catch (const soak_done&) {
      break;
    }
    if (::testing::Test::HasFatalFailure()) break;
  }
  std::cout << "soak: " << terminal.keys_given() << " keys, " << runs << " runs, " << faults
            << " faults, " << breaks << " breaks\n";
  EXPECT_EQ(terminal.keys_given(), keys);
}

}  // namespace
}  // namespace spheric::window
