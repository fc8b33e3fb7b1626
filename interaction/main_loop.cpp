#include "interaction/main_loop.h"

#include <optional>

#include "interaction/intro.h"
#include "interaction/part_input.h"
#include "interaction/report.h"
#include "solver/solve.h"

namespace spheric {

void main_loop(console& con, known& store) {
  con.clear_window();
  intro(con);
  for (;;) {
    position start = con.cursor_query();
    store.clear_known();
    if (!read_parts(con, store)) continue;  // the next cycle starts after the message
    solve(store);
    con.cursor_move(start, sites::report_start);
    report(con, store);
    con.write_text("\npress Esc to quit");
    std::optional<std::uint8_t> code = con.read_key();
    if (!code) continue;  // Ctrl-Z: the next cycle starts right after the hint
    con.cursor_move(start, sites::cycle_restart);
    if (*code == codes::esc) return;
  }
}

}  // namespace spheric
