#include "command_line/plain_writer.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>
#include <variant>

#include "command_line/error_writer.h"
#include "command_line/value_text.h"
#include "library/decimal.h"
#include "spheric/angle_text.h"

namespace spheric::command_line {
namespace {

// The text of a line's words and decimal numbers, gathered in a block on the
// stack and added to the output at once: the decimal form's lines of a
// million triangles are most of the command line's writing. A name is copied
// as a whole padded word (the padding overwritten by what follows), a number
// written in place by the library's decimal writers (std::to_chars where
// the standard library converts doubles), as append_shortest and
// append_exact write it.
class line_text {
 public:
  explicit line_text(std::string& out) : out_(out) {}
  line_text(const line_text&) = delete;
  line_text& operator=(const line_text&) = delete;
  ~line_text() { flush(); }

  // Moves what is gathered to the output (before writing to it directly).
  void flush() {
    out_.append(text_, at_);
    at_ = text_;
  }

  // The output, all gathered so far moved to it: for a writer of its own.
  std::string& direct() {
    flush();
    return out_;
  }

  // `word`, at most `padded` bytes long, from a buffer of `padded` bytes.
  template <std::size_t padded>
  void word(const char (&word)[padded], std::size_t length) {
    room(padded);
    std::memcpy(at_, word, padded);
    at_ += length;
  }

  void put(char ch) {
    room(1);
    *at_++ = ch;
  }

  void put(std::string_view text) {
    room(text.size());
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }

  // append_shortest's text.
  void shortest(double value) {
    if (value == 0) value = 0.0;  // no sign for negative zero
    room(max_shortest);
    at_ = detail::write_shortest(at_, end(), value);
  }

  // append_exact's text: here where it is the shortest fixed decimal with
  // two decimals at least (a finite value below 2^40 whose text does not
  // stand halfway at the second decimal: a shortest text has no zeros at its
  // end, so only one whose third and last decimal is a 5 does), else
  // append_exact's own.
  void exact(double degrees) {
    if (degrees == 0) degrees = 0.0;
    if (std::isfinite(degrees) && std::fabs(degrees) < 0x1p40) {
      room(max_fixed);
      char* const from = at_;
      char* const to = detail::write_fixed_shortest(from, end(), degrees);
      // The point, a few digits in (a loop beats a call of memchr here).
      const char* point = from;
      while (point != to && *point != '.') ++point;
      const std::size_t decimals = point != to ? static_cast<std::size_t>(to - point - 1) : 0;
      if (decimals != 3 || point[3] != '5') {
        at_ = to;
        if (point == to) *at_++ = '.';
        for (std::size_t d = decimals; d < 2; ++d) *at_++ = '0';
        return;
      }
    }
    flush();
    append_exact(out_, degrees);
  }

 private:
  // The longest texts: a shortest double ("-2.2250738585072014e-308"), and a
  // fixed one below 2^40 (the smallest subnormal's 324 decimals), with the
  // point and two zeros append_exact may add.
  static constexpr std::size_t max_shortest = 32;
  static constexpr std::size_t max_fixed = 340;

  char* end() { return text_ + sizeof text_; }
  void room(std::size_t n) {
    if (static_cast<std::size_t>(end() - at_) < n) flush();
  }

  std::string& out_;
  char text_[1024];
  char* at_ = text_;
};

// " angle_ac=", " side_cc=", ...: each part's name with the blank before it
// and the equals sign after, padded to one size; and its length.
struct padded_name {
  char text[16];
  std::size_t length;
};

// In circle order; the names are part_name's.
constexpr padded_name part_words[] = {
    {" angle_ac=", 10}, {" side_cc=", 9}, {" angle_bc=", 10}, {" side_a=", 8}, {" side_b=", 8}};

void append_parts(std::string& out, const std::array<double, 5>& parts, angle_form form) {
  if (form == angle_form::decimal) {
    line_text line(out);
    for (circular_part p : circle_order) {
      const padded_name& w = part_words[index_of(p)];
      // The first part has no blank before it.
      if (index_of(p)) {
        line.word(w.text, w.length);
      } else {
        line.put(std::string_view(w.text + 1, w.length - 1));
      }
      line.exact(parts[index_of(p)]);
    }
    line.put('\n');
    return;
  }
  for (circular_part p : circle_order) {
    if (index_of(p)) out.push_back(' ');
    out.append(part_name(p)).push_back('=');
    append_angle(out, parts[index_of(p)], form);
  }
  out.push_back('\n');
}

// A right triangle's line shows a b c A B; a general one adds C and the
// excess.
void append_triangle(line_text& line, const triangle& t, bool general, angle_form form) {
  static constexpr std::string_view names[] = {"a=", " b=", " c=", " A=", " B=", " C=", " excess="};
  const double values[] = {t.a, t.b, t.c, t.A, t.B, t.C, t.excess};
  const std::size_t count = general ? 7 : 5;
  if (form == angle_form::decimal) {
    for (std::size_t i = 0; i < count; ++i) {
      line.put(names[i]);
      line.shortest(values[i]);
    }
    return;
  }
  std::string& out = line.direct();
  for (std::size_t i = 0; i < count; ++i) {
    out.append(names[i]);
    append_angle(out, values[i], form);
  }
}

// With --radius: the area and the sides' lengths, always decimal.
void append_measures(std::string& out, const triangle& t, std::optional<double> radius) {
  if (!radius) return;
  const triangle_measures m = measures_of(t, *radius);
  const std::pair<const char*, double> values[] = {{" area=", m.area},
                                                   {" a_length=", m.a_length},
                                                   {" b_length=", m.b_length},
                                                   {" c_length=", m.c_length}};
  for (const auto& [name, value] : values) {
    out.append(name);
    append_shortest(out, value);
  }
}

std::string_view triangle_label(const triangle_set& set, int t) {
  using namespace std::string_view_literals;
  return set.count == 1 ? "triangle: "sv : t == 0 ? "triangle 1: "sv : "triangle 2: "sv;
}

void append_no_triangle(std::string& out, const triangle_set& set, angle_form form) {
  out.append("no triangle: ");
  append_reason(out, set, form);
  out.push_back('\n');
}

void append_triangles(std::string& out, const right_triangle_answer& answer, angle_form form) {
  const triangle_set& set = answer.triangles;
  for (int t = 0; t < set.count; ++t) {
    line_text line(out);
    line.put(triangle_label(set, t));
    append_triangle(line, set.triangles[t], false, form);
    if (answer.radius) append_measures(line.direct(), set.triangles[t], answer.radius);
    if (answer.window.triangle == t) line.put(std::string_view(" (the window's)"));
    line.put('\n');
  }
  if (set.count == 0) append_no_triangle(out, set, form);
}

// The work: the perpendicular, then each right triangle it makes as its five
// circular parts, indented under it.
void append_work(std::string& out, const triangle_work& work, angle_form form) {
  out.append("work: height=");
  append_angle(out, work.height, form);
  out.append(" foot=");
  append_angle(out, work.foot, form);
  if (work.count == 1) out.append(" (the foot on a vertex: one right triangle)");
  if (work.count == 0) out.append(" (C is the pole of side c: every point of it is a foot)");
  out.push_back('\n');
  for (int k = 0; k < work.count; ++k) {
    out.append("  right ").append(std::to_string(k + 1)).append(":");
    for (circular_part p : circle_order) {
      out.append(" ").append(part_name(p)).push_back('=');
      append_angle(out, work.right[k][index_of(p)], form);
    }
    out.push_back('\n');
  }
}

void append_general(std::string& out, const general_triangle_answer& answer, angle_form form) {
  const triangle_set& set = answer.triangles;
  for (int t = 0; t < set.count; ++t) {
    {
      line_text line(out);
      line.put(triangle_label(set, t));
      append_triangle(line, set.triangles[t], true, form);
      if (answer.radius) append_measures(line.direct(), set.triangles[t], answer.radius);
      line.put('\n');
    }
    if (answer.has_work) append_work(out, answer.work[t], form);
  }
  if (set.count == 0) append_no_triangle(out, set, form);
}

void append_mismatch(std::string& out, const window_mismatch& m, angle_form form) {
  out.append("window: its parts describe another triangle: ");
  out.append(part_name(circle_order[m.part_index])).push_back('=');
  append_angle(out, m.window_value, form);
  out.append(" where the triangle has ");
  append_angle(out, m.triangle_value, form);
  out.push_back('\n');
}

template <class answer_type>
void append_disagreement(std::string& out, const answer_type& answer, angle_form form) {
  out.append("disagreement:");
  const auto given = answer.given_list();
  for (std::size_t i = 0; i < given.size(); ++i) {
    out.push_back(' ');
    out.append(name_of(given[i])).push_back('=');
    if (const std::optional<double>& d = (*answer.disagreement)[i]) {
      append_angle(out, *d, form);
    } else {
      out.append("none");
    }
  }
  out.append(answer.inconsistent ? " inconsistent (beyond " : " consistent (within ");
  append_shortest(out, tolerance_degrees);
  out.append(" degrees)\n");
}

struct plain_visitor {
  std::string& out;
  angle_form form;

  void operator()(const usage_failure&) const {}
  void operator()(const fault_failure&) const {}
  void operator()(const right_triangle_answer& answer) const {
    if (answer.parts) append_parts(out, *answer.parts, form);
    append_triangles(out, answer, form);
    if (answer.window.mismatch) append_mismatch(out, *answer.window.mismatch, form);
    if (answer.disagreement) append_disagreement(out, answer, form);
  }
  void operator()(const general_triangle_answer& answer) const {
    append_general(out, answer, form);
    if (answer.disagreement) append_disagreement(out, answer, form);
  }
  // A command's line has its own writer (navigation_writer.h).
  void operator()(const sight_answer&) const {}
  void operator()(const course_answer&) const {}
  void operator()(const amplitude_answer&) const {}
};

}  // namespace

void append_triangle_plain(std::string& out, const line_result& result, angle_form form) {
  std::visit(plain_visitor{out, form}, result.answer);
}

}  // namespace spheric::command_line
