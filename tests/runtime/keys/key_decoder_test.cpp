#include "runtime/keys/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace spheric {

void PrintTo(const key& k, std::ostream* os) {
  if (k.code == 0) {
    *os << "scan " << int{k.scan};
  } else {
    *os << "code " << int{k.code};
  }
}

void PrintTo(const position& p, std::ostream* os) {
  *os << "(" << p.row << ", " << p.column << ")";
}

namespace {

key ext(std::uint8_t scan) {
  return extended_key(scan);
}
key ch(char c) {
  return ordinary_key(static_cast<std::uint8_t>(c));
}
key code(int c) {
  return ordinary_key(static_cast<std::uint8_t>(c));
}
key f(int n) {
  return extended_key(n <= 10 ? scans::f1 + n - 1 : scans::f11 + n - 11);
}

void feed(key_decoder& decoder, std::string_view bytes) {
  for (char b : bytes) decoder.feed(static_cast<std::uint8_t>(b));
}

std::vector<key> pop_all(key_decoder& decoder) {
  std::vector<key> keys;
  while (decoder.has_key()) keys.push_back(decoder.pop_key());
  return keys;
}

std::vector<key> decode(std::string_view bytes) {
  key_decoder decoder;
  feed(decoder, bytes);
  EXPECT_FALSE(decoder.waiting());
  return pop_all(decoder);
}

struct decode_case {
  const char* name;
  std::string bytes;
  std::vector<key> keys;
};

void PrintTo(const decode_case& c, std::ostream* os) {
  *os << c.name;
}

std::string case_name(const ::testing::TestParamInfo<decode_case>& info) {
  return info.param.name;
}

// One table per terminal family. Each case is one whole key: fed in one go
// it gives exactly its keys; fed byte by byte it gives nothing and keeps the
// decoder waiting until its last byte.
class terminal_family : public ::testing::TestWithParam<decode_case> {};

TEST_P(terminal_family, decodes_whole) {
  EXPECT_EQ(decode(GetParam().bytes), GetParam().keys);
}

TEST_P(terminal_family, decodes_split_byte_by_byte) {
  const decode_case& c = GetParam();
  key_decoder decoder;
  for (std::size_t i = 0; i + 1 < c.bytes.size(); ++i) {
    decoder.feed(static_cast<std::uint8_t>(c.bytes[i]));
    EXPECT_TRUE(decoder.waiting()) << "after byte " << i;
    EXPECT_FALSE(decoder.has_key()) << "after byte " << i;
  }
  decoder.feed(static_cast<std::uint8_t>(c.bytes.back()));
  EXPECT_FALSE(decoder.waiting());
  EXPECT_EQ(pop_all(decoder), c.keys);
}

INSTANTIATE_TEST_SUITE_P(
    xterm_normal, terminal_family,
    ::testing::Values(decode_case{"up", "\x1b[A", {ext(scans::up)}},
                      decode_case{"down", "\x1b[B", {ext(scans::down)}},
                      decode_case{"right", "\x1b[C", {ext(scans::right)}},
                      decode_case{"left", "\x1b[D", {ext(scans::left)}},
                      decode_case{"home", "\x1b[H", {ext(scans::home)}},
                      decode_case{"end", "\x1b[F", {ext(scans::end)}},
                      decode_case{"home_vt220", "\x1b[1~", {ext(scans::home)}},
                      decode_case{"insert", "\x1b[2~", {ext(scans::insert)}},
                      decode_case{"del", "\x1b[3~", {ext(scans::del)}},
                      decode_case{"end_vt220", "\x1b[4~", {ext(scans::end)}},
                      decode_case{"page_up", "\x1b[5~", {ext(scans::page_up)}},
                      decode_case{"page_down", "\x1b[6~", {ext(scans::page_down)}},
                      decode_case{"f1", "\x1bOP", {f(1)}}, decode_case{"f2", "\x1bOQ", {f(2)}},
                      decode_case{"f3", "\x1bOR", {f(3)}}, decode_case{"f4", "\x1bOS", {f(4)}},
                      decode_case{"f5", "\x1b[15~", {f(5)}},
                      // 16~ is skipped by the vt220 numbering
                      decode_case{"f6", "\x1b[17~", {f(6)}}, decode_case{"f7", "\x1b[18~", {f(7)}},
                      decode_case{"f8", "\x1b[19~", {f(8)}}, decode_case{"f9", "\x1b[20~", {f(9)}},
                      decode_case{"f10", "\x1b[21~", {f(10)}},
                      // 22~ is skipped too; F11 and F12 have scan codes apart from F1..F10
                      decode_case{"f11", "\x1b[23~", {f(11)}},
                      decode_case{"f12", "\x1b[24~", {f(12)}}),
    case_name);

INSTANTIATE_TEST_SUITE_P(xterm_application, terminal_family,
                         ::testing::Values(decode_case{"up", "\x1bOA", {ext(scans::up)}},
                                           decode_case{"down", "\x1bOB", {ext(scans::down)}},
                                           decode_case{"right", "\x1bOC", {ext(scans::right)}},
                                           decode_case{"left", "\x1bOD", {ext(scans::left)}},
                                           decode_case{"home", "\x1bOH", {ext(scans::home)}},
                                           decode_case{"end", "\x1bOF", {ext(scans::end)}}),
                         case_name);

// The modifier (Shift, Alt, Ctrl, as 1 + bits) is ignored: the base key.
INSTANTIATE_TEST_SUITE_P(
    xterm_modifiers, terminal_family,
    ::testing::Values(decode_case{"ctrl_up", "\x1b[1;5A", {ext(scans::up)}},
                      decode_case{"shift_home", "\x1b[1;2H", {ext(scans::home)}},
                      decode_case{"alt_end", "\x1b[1;3F", {ext(scans::end)}},
                      // modifiers past 9 take two digits (Meta-Ctrl)
                      decode_case{"meta_ctrl_left", "\x1b[1;13D", {ext(scans::left)}},
                      decode_case{"shift_page_up", "\x1b[5;2~", {ext(scans::page_up)}},
                      decode_case{"ctrl_del", "\x1b[3;5~", {ext(scans::del)}},
                      decode_case{"shift_f5", "\x1b[15;2~", {f(5)}},
                      decode_case{"ctrl_shift_f12", "\x1b[24;6~", {f(12)}},
                      // F1..F4 with a modifier leave SS3 for CSI 1;m
                      decode_case{"shift_f1", "\x1b[1;2P", {f(1)}},
                      decode_case{"ctrl_f4", "\x1b[1;5S", {f(4)}},
                      // CSI 1;m R is Shift-F3 only while no cursor report is expected
                      decode_case{"shift_f3", "\x1b[1;2R", {f(3)}},
                      // old xterm put the modifier right after SS3
                      decode_case{"old_shift_f1", "\x1bO2P", {f(1)}},
                      decode_case{"old_ctrl_f2", "\x1bO5Q", {f(2)}}),
    case_name);

INSTANTIATE_TEST_SUITE_P(
    tmux_screen, terminal_family,
    ::testing::Values(decode_case{"home", "\x1b[1~", {ext(scans::home)}},
                      decode_case{"end", "\x1b[4~", {ext(scans::end)}},
                      decode_case{"up_application", "\x1bOA", {ext(scans::up)}},
                      decode_case{"ctrl_right", "\x1b[1;5C", {ext(scans::right)}},
                      decode_case{"f1", "\x1bOP", {f(1)}}, decode_case{"f12", "\x1b[24~", {f(12)}}),
    case_name);

// rxvt: $ is Shift, ^ is Ctrl, @ is Ctrl-Shift, each in place of the ~.
INSTANTIATE_TEST_SUITE_P(
    rxvt, terminal_family,
    ::testing::Values(decode_case{"home", "\x1b[7~", {ext(scans::home)}},
                      decode_case{"end", "\x1b[8~", {ext(scans::end)}},
                      decode_case{"f1", "\x1b[11~", {f(1)}}, decode_case{"f2", "\x1b[12~", {f(2)}},
                      decode_case{"f3", "\x1b[13~", {f(3)}}, decode_case{"f4", "\x1b[14~", {f(4)}},
                      decode_case{"shift_up", "\x1b[a", {ext(scans::up)}},
                      decode_case{"shift_down", "\x1b[b", {ext(scans::down)}},
                      decode_case{"shift_right", "\x1b[c", {ext(scans::right)}},
                      decode_case{"shift_left", "\x1b[d", {ext(scans::left)}},
                      decode_case{"ctrl_up", "\x1bOa", {ext(scans::up)}},
                      decode_case{"ctrl_down", "\x1bOb", {ext(scans::down)}},
                      decode_case{"ctrl_right", "\x1bOc", {ext(scans::right)}},
                      decode_case{"ctrl_left", "\x1bOd", {ext(scans::left)}},
                      decode_case{"shift_insert", "\x1b[2$", {ext(scans::insert)}},
                      decode_case{"shift_home", "\x1b[7$", {ext(scans::home)}},
                      decode_case{"ctrl_f1", "\x1b[11^", {f(1)}},
                      decode_case{"ctrl_page_down", "\x1b[6^", {ext(scans::page_down)}},
                      decode_case{"ctrl_shift_del", "\x1b[3@", {ext(scans::del)}},
                      decode_case{"ctrl_shift_f12", "\x1b[24@", {f(12)}}),
    case_name);

// Keys that give the PC's scan code with no cursor or function key of their
// own: Shift-Tab, and the keypad's 5 with Num Lock off ("Begin").
INSTANTIATE_TEST_SUITE_P(
    pc_keys, terminal_family,
    ::testing::Values(decode_case{"shift_tab", "\x1b[Z", {ext(scans::shift_tab)}},
                      decode_case{"ctrl_shift_tab", "\x1b[1;5Z", {ext(scans::shift_tab)}},
                      // xterm, normal and application cursor mode
                      decode_case{"keypad_5", "\x1b[E", {ext(scans::keypad_5)}},
                      decode_case{"keypad_5_application", "\x1bOE", {ext(scans::keypad_5)}},
                      decode_case{"ctrl_keypad_5", "\x1b[1;5E", {ext(scans::keypad_5)}},
                      // the Linux console, PuTTY and screen
                      decode_case{"keypad_5_linux", "\x1b[G", {ext(scans::keypad_5)}}),
    case_name);

INSTANTIATE_TEST_SUITE_P(linux_console, terminal_family,
                         ::testing::Values(decode_case{"f1", "\x1b[[A", {f(1)}},
                                           decode_case{"f2", "\x1b[[B", {f(2)}},
                                           decode_case{"f3", "\x1b[[C", {f(3)}},
                                           decode_case{"f4", "\x1b[[D", {f(4)}},
                                           decode_case{"f5", "\x1b[[E", {f(5)}},
                                           decode_case{"home", "\x1b[1~", {ext(scans::home)}},
                                           decode_case{"end", "\x1b[4~", {ext(scans::end)}},
                                           decode_case{"f6", "\x1b[17~", {f(6)}}),
                         case_name);

// The keypad in application mode gives the characters on its keys.
INSTANTIATE_TEST_SUITE_P(keypad_application, terminal_family,
                         ::testing::Values(decode_case{"enter", "\x1bOM", {code(codes::enter)}},
                                           decode_case{"times", "\x1bOj", {ch('*')}},
                                           decode_case{"plus", "\x1bOk", {ch('+')}},
                                           decode_case{"comma", "\x1bOl", {ch(',')}},
                                           decode_case{"minus", "\x1bOm", {ch('-')}},
                                           decode_case{"point", "\x1bOn", {ch('.')}},
                                           decode_case{"divide", "\x1bOo", {ch('/')}},
                                           decode_case{"digit_0", "\x1bOp", {ch('0')}},
                                           decode_case{"digit_5", "\x1bOu", {ch('5')}},
                                           decode_case{"digit_9", "\x1bOy", {ch('9')}}),
                         case_name);

// Bytes that are not sequences, each followed by 'x' to show nothing is held.
class plain_bytes : public ::testing::TestWithParam<decode_case> {};

TEST_P(plain_bytes, decode_then_next_byte_intact) {
  std::vector<key> expected = GetParam().keys;
  expected.push_back(ch('x'));
  EXPECT_EQ(decode(GetParam().bytes + "x"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    ordinary, plain_bytes,
    ::testing::Values(decode_case{"letter", "a", {ch('a')}},
                      // terminals send DEL for Backspace, some send BS: both are Backspace
                      decode_case{"del_is_backspace", "\x7f", {code(codes::backspace)}},
                      decode_case{"bs_is_backspace", "\x08", {code(codes::backspace)}},
                      // a pasted line ends in LF, a typed one in CR: both are Enter
                      decode_case{"lf_is_enter", "\n", {code(codes::enter)}},
                      decode_case{"cr_is_enter", "\r", {code(codes::enter)}},
                      decode_case{"tab", "\t", {code(codes::tab)}},
                      decode_case{"ctrl_c", "\x03", {code(codes::ctrl_c)}},
                      decode_case{"ctrl_z", "\x1a", {code(codes::ctrl_z)}},
                      // Ctrl-Space, Ctrl-@ and Ctrl-2 send NUL: the PC's Ctrl-2, 0 then 3
                      decode_case{"nul_is_ctrl_2", std::string(1, '\0'), {ext(scans::ctrl_2)}},
                      decode_case{"esc_then_digit",
                                  "\x1b"
                                  "5",
                                  {code(codes::esc), ch('5')}},
                      // ESC ESC: the first is Esc, the second starts afresh
                      decode_case{"esc_esc_up", "\x1b\x1b[A", {code(codes::esc), ext(scans::up)}},
                      decode_case{"esc_then_enter", "\x1b\r", {code(codes::esc), code(13)}},
                      decode_case{"esc_then_utf8", "\x1b\xc3\xa9", {code(codes::esc), code(0x82)}}),
    case_name);

// Complete sequences that no key of ours sends are swallowed whole.
INSTANTIATE_TEST_SUITE_P(
    unknown_swallowed, plain_bytes,
    ::testing::Values(decode_case{"csi_99_tilde", "\x1b[99~", {}},
                      // bracketed paste brackets: only the pasted text is kept
                      decode_case{"paste_start", "\x1b[200~", {}},
                      decode_case{"paste_end", "\x1b[201~", {}}, decode_case{"ss3_z", "\x1bOz", {}},
                      decode_case{"ss3_capital_z", "\x1bOZ", {}},
                      decode_case{"linux_unknown", "\x1b[[Z", {}},
                      decode_case{"device_attributes", "\x1b[?1;2c", {}},
                      decode_case{"mouse_sgr", "\x1b[<0;3;4M", {}},
                      // 2;5A is not a form any terminal sends: the 1 is fixed
                      decode_case{"odd_modifier_form", "\x1b[2;5A", {}},
                      decode_case{"too_many_fields", "\x1b[1;2;3;4;5~", {}},
                      // a field left open at the end is no number, not a zero
                      decode_case{"open_last_field_letter", "\x1b[1;A", {}},
                      decode_case{"open_last_field_tilde", "\x1b[3;~", {}},
                      // only ESC [ [ starts the Linux console's F1..F5: a [ after
                      // a field ends the sequence, and the letter is a key of its own
                      decode_case{"bracket_after_a_field", "\x1b[1[A", {ch('A')}},
                      decode_case{"report_without_query", "\x1b[12;40R", {}},
                      decode_case{"long_junk", "\x1b[" + std::string(60, '9') + ";1~", {}},
                      // over 32 bytes: swallowed even though it reads as Home
                      decode_case{
                          "home_past_length_limit", "\x1b[" + std::string(40, '0') + "1~", {}}),
    case_name);

// UTF-8 gives the code-page-437 code of the glyph, or nothing.
INSTANTIATE_TEST_SUITE_P(
    utf8, plain_bytes,
    ::testing::Values(decode_case{"degree", "\xc2\xb0", {code(0xF8)}},
                      decode_case{"e_acute", "\xc3\xa9", {code(0x82)}},
                      decode_case{"full_block", "\xe2\x96\x88", {code(0xDB)}},
                      decode_case{"no_break_space", "\xc2\xa0", {code(0xFF)}},
                      decode_case{"emoji_has_no_glyph", "\xf0\x9f\x98\x80", {}},
                      // glyphs drawn at control codes would act as Esc, Enter, ... not text
                      decode_case{"left_arrow_glyph_of_esc", "\xe2\x86\x90", {}},
                      decode_case{"inverse_circle_glyph_of_lf", "\xe2\x97\x99", {}},
                      decode_case{"house_glyph_of_del", "\xe2\x8c\x82", {}},
                      decode_case{"stray_continuation", "\x80", {}},
                      decode_case{"overlong_two_byte", "\xc0\xaf", {}},
                      decode_case{"overlong_three_byte", "\xe0\x80\xaf", {}},
                      decode_case{"overlong_four_byte", "\xf0\x80\x80\xaf", {}},
                      decode_case{"bad_lead_f8", "\xf8\x88\x80\x80\x80", {}},
                      decode_case{"bad_lead_ff", "\xff", {}},
                      decode_case{"surrogate", "\xed\xa0\x80", {}},
                      decode_case{"past_last_code_point", "\xf4\x90\x80\x80", {}},
                      // the byte that cuts a character short is a key of its own
                      decode_case{"cut_short_by_ascii",
                                  "\xc3"
                                  "a",
                                  {ch('a')}},
                      decode_case{"cut_short_by_lead", "\xe2\x96\xc3\xa9", {code(0x82)}}),
    case_name);

// Line ends: the terminal hands over a typed Enter as LF and a line feed as
// CR (terminal.h), so a pasted CR LF comes as LF CR; either pair is one
// Enter, each lone byte is one, and nothing waits for a second byte.
struct line_end_case {
  const char* name;
  std::string bytes;
  std::string keys;  // E for Enter, other characters as themselves
};

class line_ends : public ::testing::TestWithParam<line_end_case> {};

TEST_P(line_ends, give_one_enter_each) {
  std::string keys;
  key_decoder decoder;
  for (char b : GetParam().bytes) {
    decoder.feed(static_cast<std::uint8_t>(b));
    EXPECT_FALSE(decoder.waiting()) << "an Enter acts at once";
    while (decoder.has_key()) {
      key k = decoder.pop_key();
      keys += k == code(codes::enter) ? 'E' : static_cast<char>(k.code);
    }
  }
  EXPECT_EQ(keys, GetParam().keys);
}

INSTANTIATE_TEST_SUITE_P(
    key_decoder, line_ends,
    ::testing::Values(line_end_case{"pasted_dos_lines", "30\n\r40\n\r", "30E40E"},
                      line_end_case{"dos_lines_as_sent", "30\r\n40\r\n", "30E40E"},
                      line_end_case{"pasted_unix_lines", "30\r40\r", "30E40E"},
                      line_end_case{"typed_enters", "\n\n\n30\n", "EEE30E"},
                      // an empty DOS line is an Enter of its own
                      line_end_case{"empty_dos_lines", "\n\r\n\r\n\r", "EEE"},
                      line_end_case{"cr_cr", "\r\r", "EE"},
                      // only the very next byte can complete the pair
                      line_end_case{"pair_broken_by_a_key", "\nx\r", "ExE"},
                      line_end_case{"enter_tab_enter", "\n\t\r", "E\tE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(key_decoder, line_end_pair_does_not_survive_clear) {
  key_decoder decoder;
  feed(decoder, "\n");
  decoder.clear();
  feed(decoder, "\r");
  EXPECT_EQ(pop_all(decoder), std::vector<key>{code(codes::enter)});
}

TEST(key_decoder, lone_esc_waits_until_settled) {
  key_decoder decoder;
  decoder.feed(codes::esc);
  EXPECT_TRUE(decoder.waiting());
  EXPECT_FALSE(decoder.has_key());
  decoder.settle();
  EXPECT_FALSE(decoder.waiting());
  EXPECT_EQ(pop_all(decoder), std::vector<key>{code(codes::esc)});
}

TEST(key_decoder, settle_drops_partial_sequences_but_not_the_next_byte) {
  const std::vector<std::string> partials{"\x1b[",  "\x1b[1;5", "\x1bO",
                                          "\x1b[[", "\xe2\x96", "\x1b[" + std::string(50, '1')};
  for (const std::string& partial : partials) {
    SCOPED_TRACE(partial.substr(1));
    key_decoder decoder;
    feed(decoder, partial);
    EXPECT_TRUE(decoder.waiting());
    decoder.settle();
    EXPECT_FALSE(decoder.waiting());
    feed(decoder, "A");
    EXPECT_EQ(pop_all(decoder), std::vector<key>{ch('A')});
  }
}

TEST(key_decoder, control_byte_abandons_a_sequence_and_counts_itself) {
  // Ctrl-C inside a sequence still reaches the program; an Esc inside starts
  // a new sequence.
  EXPECT_EQ(decode("\x1b[1;\x03"), std::vector<key>{code(codes::ctrl_c)});
  EXPECT_EQ(decode("\x1b[1\x1b[B"), std::vector<key>{ext(scans::down)});
  EXPECT_EQ(decode("\x1bO\r"), std::vector<key>{code(codes::enter)});
  EXPECT_EQ(decode("\x1b[[\x7f"), std::vector<key>{code(codes::backspace)});
}

TEST(key_decoder, cursor_report_amid_typed_ahead_keys) {
  key_decoder decoder;
  decoder.expect_cursor_report();
  feed(decoder, "7\x1b[12;40R\x1b[A");
  EXPECT_EQ(pop_all(decoder), (std::vector<key>{ch('7'), ext(scans::up)}));
  EXPECT_EQ(decoder.pop_cursor_report(), (position{11, 39}));
  EXPECT_EQ(decoder.pop_cursor_report(), std::nullopt);  // taken once
}

TEST(key_decoder, late_cursor_report_is_still_no_key) {
  key_decoder decoder;
  decoder.expect_cursor_report();
  feed(decoder, "ab");
  EXPECT_EQ(pop_all(decoder), (std::vector<key>{ch('a'), ch('b')}));
  // Looks like Shift-F3, but the query is still open.
  feed(decoder, "\x1b[1;2Rc");
  EXPECT_EQ(pop_all(decoder), std::vector<key>{ch('c')});
  EXPECT_EQ(decoder.pop_cursor_report(), (position{0, 1}));
}

TEST(key_decoder, each_query_takes_one_report) {
  key_decoder decoder;
  decoder.expect_cursor_report();
  decoder.expect_cursor_report();
  // A zero row or column is no report: it is swallowed and the query stays
  // open.
  feed(decoder, "\x1b[0;5R\x1b[3;0R\x1b[3;4R\x1b[99999;70000R\x1b[1;2R");
  EXPECT_EQ(decoder.pop_cursor_report(), (position{2, 3}));
  EXPECT_EQ(decoder.pop_cursor_report(), (position{32767, 32767}));  // clamped
  EXPECT_EQ(decoder.pop_cursor_report(), std::nullopt);
  EXPECT_EQ(pop_all(decoder), std::vector<key>{f(3)});  // no query open any more
}

TEST(key_decoder, clear_drops_keys_and_held_bytes) {
  key_decoder decoder;
  feed(decoder, "ab\x1b[1;");
  decoder.clear();
  EXPECT_FALSE(decoder.has_key());
  EXPECT_FALSE(decoder.waiting());
  feed(decoder, "5A");  // the rest of the dropped sequence is plain text now
  EXPECT_EQ(pop_all(decoder), (std::vector<key>{ch('5'), ch('A')}));
}

TEST(key_decoder, keys_keep_their_order_when_taken_while_feeding) {
  key_decoder decoder;
  std::string sent;
  std::string taken;
  for (int round = 0; round < 200; ++round) {
    for (int i = 0; i < round % 7 + 1; ++i) {
      char c = static_cast<char>('a' + (sent.size() % 26));
      sent += c;
      decoder.feed(static_cast<std::uint8_t>(c));
    }
    for (int i = 0; i < round % 5 && decoder.has_key(); ++i) {
      taken += static_cast<char>(decoder.pop_key().code);
    }
  }
  while (decoder.has_key()) taken += static_cast<char>(decoder.pop_key().code);
  EXPECT_EQ(taken, sent);
}

}  // namespace
}  // namespace spheric
