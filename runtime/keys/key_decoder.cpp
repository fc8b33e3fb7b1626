#include "runtime/keys/key_decoder.h"

#include <algorithm>
#include <string_view>

#include "runtime/screen/cp437.h"
#include "runtime/text/utf8.h"

namespace spheric {
namespace {

constexpr std::uint8_t esc_byte = 0x1B;

// A queue in a vector whose front [0, next) is already taken. The taken part
// is reclaimed before the vector would grow, so a queue that is drained as
// fast as it fills keeps its storage and never allocates again.
template <typename T>
void push_back(std::vector<T>& queue, std::size_t& next, T item) {
  if (next > 0 && queue.size() == queue.capacity()) {
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(next));
    next = 0;
  }
  queue.push_back(item);
}

template <typename T>
T pop_front(std::vector<T>& queue, std::size_t& next) {
  T item = queue[next++];
  if (next == queue.size()) {
    queue.clear();
    next = 0;
  }
  return item;
}

// The numeric parameters of a sequence: "1;5" holds {1, 5}. Only plain
// decimal fields are readable; a private marker (? < = >), a sub-parameter
// (:), an empty field or an intermediate byte makes the sequence one that no
// key sends. Large values saturate, which is all a cursor report needs.
struct parameters {
  static constexpr int max_fields = 4;
  bool readable = true;
  int count = 0;
  int value[max_fields] = {};
};

parameters read_parameters(std::string_view body) {
  parameters p;
  if (body.empty()) return p;
  int field = 0;
  bool digits = false;
  for (char ch : body) {
    if (ch >= '0' && ch <= '9') {
      field = std::min(field * 10 + (ch - '0'), 1'000'000);
      digits = true;
    } else if (ch == ';' && digits && p.count < parameters::max_fields - 1) {
      p.value[p.count++] = field;
      field = 0;
      digits = false;
    } else {
      p.readable = false;
      return p;
    }
  }
  if (!digits) {
    p.readable = false;
    return p;
  }
  p.value[p.count++] = field;
  return p;
}

std::int16_t to_cell_index(int one_based) {
  return static_cast<std::int16_t>(std::min(one_based - 1, 32767));
}

// The vt220 numbering of the editing and function keys, CSI n ~.
std::optional<std::uint8_t> vt220_scan(int n) {
  switch (n) {
    case 1:
    case 7:
      return scans::home;
    case 2:
      return scans::insert;
    case 3:
      return scans::del;
    case 4:
    case 8:
      return scans::end;
    case 5:
      return scans::page_up;
    case 6:
      return scans::page_down;
    case 23:
      return scans::f11;
    case 24:
      return scans::f12;
  }
  if (n >= 11 && n <= 15) return static_cast<std::uint8_t>(scans::f1 + (n - 11));
  if (n >= 17 && n <= 21) return static_cast<std::uint8_t>(scans::f1 + 5 + (n - 17));
  return std::nullopt;
}

// Keys named by a final letter, after CSI or SS3. Lower-case a..d are rxvt's
// modified arrows.
std::optional<std::uint8_t> letter_scan(char final_byte) {
  switch (final_byte) {
    case 'A':
    case 'a':
      return scans::up;
    case 'B':
    case 'b':
      return scans::down;
    case 'C':
    case 'c':
      return scans::right;
    case 'D':
    case 'd':
      return scans::left;
    case 'H':
      return scans::home;
    case 'F':
      return scans::end;
    case 'E':  // xterm's keypad 5, CSI E and SS3 E
    case 'G':  // the Linux console's and PuTTY's, CSI G
      return scans::keypad_5;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return static_cast<std::uint8_t>(scans::f1 + (final_byte - 'P'));
  }
  return std::nullopt;
}

std::optional<key> as_extended(std::optional<std::uint8_t> scan) {
  if (!scan) return std::nullopt;
  return extended_key(*scan);
}

std::optional<key> csi_key(const parameters& p, char final_byte) {
  switch (final_byte) {
    case '~':  // n ~ and, with a modifier, n ; m ~
      if (p.count == 1 || p.count == 2) return as_extended(vt220_scan(p.value[0]));
      return std::nullopt;
    case '$':  // rxvt's Shift, Ctrl and Ctrl-Shift forms of n ~
    case '^':
    case '@':
      if (p.count == 1) return as_extended(vt220_scan(p.value[0]));
      return std::nullopt;
    case 'Z':  // Shift-Tab, bare or with a modifier
      if (p.count == 0 || (p.count == 2 && p.value[0] == 1)) return extended_key(scans::shift_tab);
      return std::nullopt;
    case 'P':  // F1..F4 come bare only after SS3; after CSI they carry 1 ; m
    case 'Q':
    case 'R':
    case 'S':
      break;
    default:
      if (p.count == 0) return as_extended(letter_scan(final_byte));
      break;
  }
  bool upper = final_byte >= 'A' && final_byte <= 'Z';
  if (upper && p.count == 2 && p.value[0] == 1) return as_extended(letter_scan(final_byte));
  return std::nullopt;
}

std::optional<key> ss3_key(const parameters& p, char final_byte) {
  if (p.count > 1) return std::nullopt;  // at most old xterm's modifier, SS3 m P
  if (final_byte == 'M') return ordinary_key(codes::enter);
  if (final_byte >= 'j' && final_byte <= 'y') {
    constexpr std::string_view keypad = "*+,-./0123456789";
    return ordinary_key(static_cast<std::uint8_t>(keypad[final_byte - 'j']));
  }
  return as_extended(letter_scan(final_byte));
}

}  // namespace

void key_decoder::feed(std::uint8_t byte) {
  const std::uint8_t line_end = line_end_;
  line_end_ = 0;
  if (line_end != 0 && (byte == '\r' || byte == '\n') && byte != line_end) {
    return;  // the second byte of a CR LF (or LF CR) line end
  }
  switch (mode_) {
    case mode::ground:
      feed_ground(byte);
      return;
    case mode::escape:
      if (byte == '[' || byte == 'O') {
        mode_ = byte == '[' ? mode::csi : mode::ss3;
        body_size_ = 0;
        body_overflow_ = false;
        body_intermediate_ = false;
        return;
      }
      // Nothing else continues a sequence: the Esc key was pressed on its own,
      // and this byte is the next key (a second Esc starts afresh).
      mode_ = mode::ground;
      push_key(ordinary_key(codes::esc));
      feed_ground(byte);
      return;
    case mode::csi:
    case mode::ss3:
      feed_sequence(byte);
      return;
    case mode::linux_fkey:
      mode_ = mode::ground;
      if (byte < 0x20 || byte >= 0x7F) {
        feed_ground(byte);
      } else if (byte >= 'A' && byte <= 'E') {
        push_key(extended_key(static_cast<std::uint8_t>(scans::f1 + (byte - 'A'))));
      }
      return;
    case mode::utf8:
      feed_utf8(byte);
      return;
  }
}

void key_decoder::feed_ground(std::uint8_t byte) {
  if (byte == esc_byte) {
    mode_ = mode::escape;
  } else if (byte == 127 || byte == 8) {
    push_key(ordinary_key(codes::backspace));
  } else if (byte == '\r' || byte == '\n') {
    push_key(ordinary_key(codes::enter));
    line_end_ = byte;
  } else if (byte == 0) {
    push_key(extended_key(scans::ctrl_2));
  } else if (byte < 0x80) {
    push_key(ordinary_key(byte));
  } else {
    // A lone byte past ASCII is never a whole character: either it begins
    // one (the decoder waits for the rest) or it can begin none (a stray
    // continuation byte, C0, C1, F5..FF) and is dropped.
    utf8_bytes_[0] = static_cast<char>(byte);
    utf8_size_ = 1;
    if (utf8::decode({utf8_bytes_.data(), 1}).what == utf8::status::incomplete) mode_ = mode::utf8;
  }
}

void key_decoder::feed_utf8(std::uint8_t byte) {
  utf8_bytes_[utf8_size_++] = static_cast<char>(byte);
  const utf8::decoded d = utf8::decode({utf8_bytes_.data(), utf8_size_});
  if (d.what == utf8::status::incomplete) return;
  mode_ = mode::ground;
  if (d.what == utf8::status::invalid) {
    // The character is cut short or malformed by this byte (what came
    // before it was a proper prefix): what came of it is dropped, and this
    // byte may well begin something valid.
    feed_ground(byte);
    return;
  }
  // A glyph drawn at a control code (an arrow at 27, a note at 13) would act
  // as Esc or Enter, not as text: such characters give nothing.
  auto code = cp437::from_unicode(d.code);
  if (code && *code >= 0x20 && *code != 0x7F) push_key(ordinary_key(*code));
}

void key_decoder::feed_sequence(std::uint8_t byte) {
  if (byte < 0x20 || byte >= 0x7F) {
    // No sequence holds such a byte: the sequence is abandoned and the byte
    // is a key of its own (an Esc starts a new sequence, Ctrl-C still breaks).
    mode_ = mode::ground;
    feed_ground(byte);
    return;
  }
  if (mode_ == mode::csi && byte == '[' && body_size_ == 0 && !body_overflow_) {
    mode_ = mode::linux_fkey;
    return;
  }
  bool rxvt_dollar = mode_ == mode::csi && byte == '$' && !body_intermediate_;
  if (byte >= 0x40 || rxvt_dollar) {
    end_sequence(byte);
    return;
  }
  if (byte < 0x30) body_intermediate_ = true;
  if (body_size_ < body_.size()) {
    body_[body_size_++] = byte;
  } else {
    body_overflow_ = true;
  }
}

void key_decoder::end_sequence(std::uint8_t final_byte) {
  const mode kind = mode_;
  mode_ = mode::ground;
  if (body_overflow_) return;  // longer than any key sends
  parameters p =
      read_parameters(std::string_view(reinterpret_cast<const char*>(body_.data()), body_size_));
  if (!p.readable) return;
  const char final_char = static_cast<char>(final_byte);
  if (kind == mode::csi && final_char == 'R' && reports_expected_ > 0 && p.count == 2 &&
      p.value[0] >= 1 && p.value[1] >= 1) {
    --reports_expected_;
    push_back(reports_, next_report_,
              position{to_cell_index(p.value[0]), to_cell_index(p.value[1])});
    return;
  }
  auto k = kind == mode::csi ? csi_key(p, final_char) : ss3_key(p, final_char);
  if (k) push_key(*k);
}

void key_decoder::push_key(key k) {
  push_back(keys_, next_key_, k);
}

bool key_decoder::waiting() const {
  return mode_ != mode::ground;
}

void key_decoder::settle() {
  if (mode_ == mode::escape) push_key(ordinary_key(codes::esc));
  mode_ = mode::ground;
}

bool key_decoder::has_key() const {
  return next_key_ < keys_.size();
}

key key_decoder::pop_key() {
  return pop_front(keys_, next_key_);
}

void key_decoder::expect_cursor_report() {
  ++reports_expected_;
}

std::optional<position> key_decoder::pop_cursor_report() {
  if (next_report_ == reports_.size()) return std::nullopt;
  return pop_front(reports_, next_report_);
}

void key_decoder::clear() {
  mode_ = mode::ground;
  line_end_ = 0;
  keys_.clear();
  next_key_ = 0;
}

}  // namespace spheric
