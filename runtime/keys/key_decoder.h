// The key decoder: terminal input bytes in, keys out. No I/O, no clock.
//
// Fed one byte at a time. A byte that completes a key queues it; a byte that
// starts or continues an escape sequence or a UTF-8 character leaves the
// decoder `waiting()`. The caller then waits a short while (at most 50 ms) for
// more bytes and, if none come, calls `settle()`: a lone Esc becomes the Esc
// key and any other partial sequence is dropped. So a sequence split across
// reads still decodes, and nothing half-decoded ever becomes text.
//
// Ordinary bytes: 127 and 8 give Backspace (8); 13 and 10 each give Enter
// (13), so that pasted lines end like typed ones, and a line end of both, CR
// right after LF or LF right after CR, is one Enter: the second byte, when
// it comes next, is part of the line end the first one gave (it is settled
// when it comes, so a lone Enter acts at once). NUL (Ctrl-Space, Ctrl-@,
// Ctrl-2) gives code 0 with scan code 3, the PC's Ctrl-2. Other bytes below
// 128 give their code.
// UTF-8 gives the code-page-437 code of its glyph, or nothing where code page
// 437 has none; malformed UTF-8 is dropped.
//
// Escape sequences accepted, each giving code 0 and a scan code
// (Up 72, Down 80, Right 77, Left 75, Home 71, End 79, PgUp 73, PgDn 81,
// Ins 82, Del 83, F1..F10 59..68, F11 133, F12 134, Shift-Tab 15, the
// keypad's 5 as a cursor key 76):
//   xterm, normal cursor mode   CSI A B C D H F, CSI 1~ .. 6~,
//                               SS3 P Q R S (F1..F4), CSI 15~ 17~..21~ 23~ 24~,
//                               CSI Z (Shift-Tab), CSI E (keypad 5)
//   xterm, application mode     SS3 A B C D H F, SS3 E (keypad 5)
//   xterm modifiers             CSI 1;m A (any final above), CSI n;m ~,
//                               SS3 m P (old xterm); the modifier is ignored
//   tmux, screen                as xterm, with Home CSI 1~ and End CSI 4~
//   rxvt                        CSI 7~ (Home), CSI 8~ (End), CSI 11~..14~ (F1..F4),
//                               CSI a b c d (Shift-arrows), SS3 a b c d (Ctrl-arrows),
//                               CSI n$ CSI n^ CSI n@ (modified forms of CSI n~)
//   Linux console, PuTTY        CSI [A .. CSI [E (F1..F5), CSI 1~ and 4~,
//                               CSI G (keypad 5)
//   keypad, application mode    SS3 M (Enter), SS3 j..y (* + , - . / 0..9)
// (CSI is ESC [, SS3 is ESC O.) Esc followed by a byte that cannot continue
// a sequence is the Esc key, and that byte is decoded afresh. Any other
// complete sequence is unknown and swallowed whole.
//
// Cursor position reports: after `expect_cursor_report()`, the next
// CSI r ; c R is taken as the answer to the query, not as a key (xterm's
// Shift-F3 looks the same), however late it comes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/keys/key.h"
#include "runtime/screen/position.h"

namespace spheric {

class key_decoder {
 public:
  // Decodes one input byte.
  void feed(std::uint8_t byte);

  // True when bytes of an unfinished sequence are held: feed more, or settle().
  bool waiting() const;

  // The wait for more bytes ran out.
  void settle();

  // Decoded keys, oldest first.
  bool has_key() const;
  key pop_key();  // precondition: has_key()

  // A cursor position query was sent; its answer is expected.
  void expect_cursor_report();
  // The answer to a query, 0-based, once it has come (taken only once).
  std::optional<position> pop_cursor_report();

  // Drops every held byte and queued key (keys typed ahead are dropped).
  void clear();

 private:
  enum class mode : std::uint8_t { ground, escape, csi, ss3, linux_fkey, utf8 };

  void feed_ground(std::uint8_t byte);
  void feed_sequence(std::uint8_t byte);
  void feed_utf8(std::uint8_t byte);
  void end_sequence(std::uint8_t final_byte);
  void push_key(key k);

  mode mode_ = mode::ground;
  // The byte (CR or LF) that gave the last key, an Enter, when it was the
  // last byte fed; 0 otherwise.
  std::uint8_t line_end_ = 0;
  // The sequence in progress: parameter and intermediate bytes after CSI or
  // SS3. One longer than any key's is only counted, up to its final byte.
  std::array<std::uint8_t, 32> body_{};
  std::uint8_t body_size_ = 0;
  bool body_overflow_ = false;
  bool body_intermediate_ = false;
  // The bytes of the UTF-8 character in progress, always a proper prefix
  // of a well-formed sequence (utf8.h) while the mode is utf8.
  std::array<char, 4> utf8_bytes_{};
  std::uint8_t utf8_size_ = 0;
  // Queues that keep their storage: [next, size) are still to be taken.
  std::vector<key> keys_;
  std::size_t next_key_ = 0;
  std::vector<position> reports_;
  std::size_t next_report_ = 0;
  int reports_expected_ = 0;
};

}  // namespace spheric
