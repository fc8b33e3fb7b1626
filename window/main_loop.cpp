#include "window/main_loop.h"

#include <optional>

#include "window/intro.h"
#include "window/part_input.h"
#include "window/report.h"
#include "window/rules/solve.h"

namespace spheric::window {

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

}  // namespace spheric::window
