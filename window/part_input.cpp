#include "window/part_input.h"

#include <optional>

#include "window/rules/trig/trig.h"

namespace spheric::window {

void read_part(console& con, known& store, part p) {
  if (p != part::side_a && p != part::side_b) con.write_text("complement ");

  // Erase the rest of the line: a newline blanks to the right edge (or, on
  // the last row, scrolls a blank row in), and the cursor comes back.
  position here = con.cursor_query();
  con.write_char(codes::newline);
  con.cursor_move(here, sites::erase_return);

  con.write_text(name_text(p));
  con.write_text("\xF8 :");

  std::optional<double> degrees = con.read_real_line();
  if (!degrees) return;
  store.insert_known(p, trig::deg_to_rad(*degrees));
}

bool read_parts(console& con, known& store) {
  for (part p : circle_order) read_part(con, store, p);
  return check_two_known(con, store);
}

bool check_two_known(console& con, const known& store) {
  std::optional<part> first;
  bool two_distinct = false;
  store.for_each_known([&](part p, double) {
    if (!first) {
      first = p;
    } else if (p != *first) {
      two_distinct = true;
    }
  });
  if (two_distinct) return true;
  con.write_text("\nmust specify at least 2 components!");
  return false;
}

}  // namespace spheric::window
