#include "command_line/plain_writer.h"

#include <array>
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

// Where a number's text stands in the output; a length of 0 where it stands
// nowhere to be copied from.
struct text_place {
  std::size_t at = 0;
  std::size_t length = 0;
};

// The text of an answer's lines, their words and decimal numbers, gathered in
// a block on the stack and added to the output when it fills and at the
// end: the decimal form's lines of a million triangles are most of the
// command line's writing. A name is copied as a whole padded word (the
// padding overwritten by what follows), a number written in place by the
// library's decimal writers (std::to_chars where the standard library
// converts doubles), as append_shortest and append_exact write it.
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

  // A word of the program's own, its length known here.
  template <std::size_t size>
  void put(const char (&text)[size]) {
    room(size);
    std::memcpy(at_, text, size - 1);
    at_ += size - 1;
  }

  // append_shortest's text; where it stands.
  text_place shortest(double value) {
    if (value == 0) value = 0.0;  // no sign for negative zero
    room(max_shortest);
    char* const from = at_;
    at_ = detail::write_shortest(at_, end(), value);
    return place_of(from);
  }

  // The text at `place`, in the output or still in the block.
  std::string_view text(text_place place) const {
    const char* from =
        place.at < out_.size() ? out_.data() + place.at : text_ + (place.at - out_.size());
    return {from, place.length};
  }

  // The text at `place`, again.
  void copy(text_place place) {
    room(place.length);  // before finding it: a flush moves it
    std::memcpy(at_, text(place).data(), place.length);
    at_ += place.length;
  }

  // append_exact's text: here where it is the shortest fixed decimal with
  // two decimals at least (a finite value below 2^40 whose text does not
  // stand halfway at the second decimal: a shortest text has no zeros at its
  // end, so only one whose third and last decimal is a 5 does), else
  // append_exact's own. Where the shortest fixed decimal stands, without the
  // point and zeros added; nowhere for append_exact's own text.
  text_place exact(double degrees) {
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
        const text_place place = place_of(from);
        if (point == to) *at_++ = '.';
        for (std::size_t d = decimals; d < 2; ++d) *at_++ = '0';
        return place;
      }
    }
    flush();
    append_exact(out_, degrees);
    return {};
  }

 private:
  // The longest texts: a shortest double ("-2.2250738585072014e-308"), and a
  // fixed one below 2^40 (the smallest subnormal's 324 decimals), with the
  // point and two zeros append_exact may add.
  static constexpr std::size_t max_shortest = 32;
  static constexpr std::size_t max_fixed = 340;

  char* end() { return text_ + sizeof text_; }
  // Where the text from `from` in the block to its end stands in the output.
  text_place place_of(const char* from) const {
    return {out_.size() + static_cast<std::size_t>(from - text_),
            static_cast<std::size_t>(at_ - from)};
  }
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

// A triangle's: a b c A B, and a general one's C and excess.
constexpr padded_name element_words[] = {{"a=", 2},  {" b=", 3}, {" c=", 3},     {" A=", 3},
                                         {" B=", 3}, {" C=", 3}, {" excess=", 8}};

// Its line's label.
constexpr padded_name triangle_labels[] = {
    {"triangle: ", 10}, {"triangle 1: ", 12}, {"triangle 2: ", 12}};

// The texts of numbers that a right line's mismatch line repeats: each
// window's part's shortest fixed decimal and each triangle's a and b, where
// the lines above wrote them in the decimal form.
struct written_texts {
  std::array<text_place, 5> parts{};
  std::array<std::array<text_place, 2>, 2> sides{};  // by triangle: a, b
};

void append_parts(line_text& line, const std::array<double, 5>& parts, angle_form form,
                  written_texts& written) {
  if (form == angle_form::decimal) {
    for (circular_part p : circle_order) {
      const padded_name& w = part_words[index_of(p)];
      // The first part has no blank before it.
      if (index_of(p)) {
        line.word(w.text, w.length);
      } else {
        line.put(std::string_view(w.text + 1, w.length - 1));
      }
      written.parts[index_of(p)] = line.exact(parts[index_of(p)]);
    }
    line.put('\n');
    return;
  }
  std::string& out = line.direct();
  for (circular_part p : circle_order) {
    if (index_of(p)) out.push_back(' ');
    out.append(part_name(p)).push_back('=');
    append_angle(out, parts[index_of(p)], form);
  }
  out.push_back('\n');
}

// A right triangle's line shows a b c A B; a general one adds C and the
// excess. In the decimal form, where a and b stand (`sides`).
void append_triangle(line_text& line, const triangle& t, bool general, angle_form form,
                     std::array<text_place, 2>* sides = nullptr) {
  const double values[] = {t.a, t.b, t.c, t.A, t.B, t.C, t.excess};
  const std::size_t count = general ? 7 : 5;
  if (form == angle_form::decimal) {
    for (std::size_t i = 0; i < count; ++i) {
      line.word(element_words[i].text, element_words[i].length);
      const text_place place = line.shortest(values[i]);
      if (sides && i < 2) (*sides)[i] = place;
    }
    return;
  }
  std::string& out = line.direct();
  for (std::size_t i = 0; i < count; ++i) {
    out.append(element_words[i].text, element_words[i].length);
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

const padded_name& triangle_label(const triangle_set& set, int t) {
  return triangle_labels[set.count == 1 ? 0 : t + 1];
}

void append_no_triangle(std::string& out, const triangle_set& set, angle_form form) {
  out.append("no triangle: ");
  append_reason(out, set, form);
  out.push_back('\n');
}

void append_triangles(line_text& line, const right_triangle_answer& answer, angle_form form,
                      written_texts& written) {
  const triangle_set& set = answer.triangles;
  for (int t = 0; t < set.count; ++t) {
    const padded_name& label = triangle_label(set, t);
    line.word(label.text, label.length);
    append_triangle(line, set.triangles[t], false, form, &written.sides[t]);
    if (answer.radius) append_measures(line.direct(), set.triangles[t], answer.radius);
    if (answer.window.triangle == t) line.put(" (the window's)");
    line.put('\n');
  }
  if (set.count == 0) append_no_triangle(line.direct(), set, form);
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

void append_general(line_text& line, const general_triangle_answer& answer, angle_form form) {
  const triangle_set& set = answer.triangles;
  for (int t = 0; t < set.count; ++t) {
    const padded_name& label = triangle_label(set, t);
    line.word(label.text, label.length);
    append_triangle(line, set.triangles[t], true, form);
    if (answer.radius) append_measures(line.direct(), set.triangles[t], answer.radius);
    line.put('\n');
    if (answer.has_work) append_work(line.direct(), answer.work[t], form);
  }
  if (set.count == 0) append_no_triangle(line.direct(), set, form);
}

// Whether the shortest fixed text of a finite value is its shortest text
// too: std::to_chars without a format writes the fixed form where it is no
// longer than the scientific one, as it is with at most five digits before
// the point, or with the digits starting at most three places after it
// ("0.00d"), or for zero. `text` has no sign.
bool fixed_is_shortest(std::string_view text) {
  if (text.starts_with("0.")) return !text.substr(2).starts_with("000");
  const std::size_t point = text.find('.');
  return (point == std::string_view::npos ? text.size() : point) <= 5;
}

// The text of the window's part `m` names as append_shortest writes it, where
// the parts' line holds it, else nowhere.
text_place window_text(const line_text& line, const window_mismatch& m,
                       const std::array<double, 5>& parts, const written_texts& written) {
  const text_place place = written.parts[m.part_index];
  if (place.length == 0 || m.window_value != parts[m.part_index]) return {};
  std::string_view text = line.text(place);
  if (text.starts_with('-')) text.remove_prefix(1);
  return fixed_is_shortest(text) ? place : text_place{};
}

// The text of the triangle's value `m` names, where its line holds it (a
// side's: the other parts are complements, written nowhere), else nowhere.
text_place triangle_text(const window_mismatch& m, const triangle_set& set,
                         const written_texts& written) {
  const triangle& t = set.triangles[m.triangle];
  const std::array<text_place, 2>& sides = written.sides[m.triangle];
  if (m.part_index == index_of(circular_part::side_a) && m.triangle_value == t.a) return sides[0];
  if (m.part_index == index_of(circular_part::side_b) && m.triangle_value == t.b) return sides[1];
  return {};
}

// The window's mismatch; in the decimal form its two values are copied from
// the lines above where they stand there.
void append_mismatch(line_text& line, const right_triangle_answer& answer, angle_form form,
                     const written_texts& written) {
  const window_mismatch& m = *answer.window.mismatch;
  if (form == angle_form::decimal) {
    const text_place window =
        answer.parts ? window_text(line, m, *answer.parts, written) : text_place{};
    const text_place triangle = triangle_text(m, answer.triangles, written);
    line.put("window: its parts describe another triangle: ");
    line.put(part_name(circle_order[m.part_index]));
    line.put('=');
    if (window.length) {
      line.copy(window);
    } else {
      line.shortest(m.window_value);
    }
    line.put(" where the triangle has ");
    if (triangle.length) {
      line.copy(triangle);
    } else {
      line.shortest(m.triangle_value);
    }
    line.put('\n');
    return;
  }
  std::string& out = line.direct();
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
  // An answer's lines in one block.
  void operator()(const right_triangle_answer& answer) const {
    line_text line(out);
    written_texts written;
    if (answer.parts) append_parts(line, *answer.parts, form, written);
    append_triangles(line, answer, form, written);
    if (answer.window.mismatch) append_mismatch(line, answer, form, written);
    if (answer.disagreement) append_disagreement(line.direct(), answer, form);
  }
  void operator()(const general_triangle_answer& answer) const {
    line_text line(out);
    append_general(line, answer, form);
    if (answer.disagreement) append_disagreement(line.direct(), answer, form);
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
