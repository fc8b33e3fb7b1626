#include "window/report.h"

#include "window/rules/trig/trig.h"

namespace spheric::window {

void report(console& con, const known& store) {
  store.for_each_known([&](part p, double radians) {
    // Converted before anything of the line is written.
    double degrees = trig::rad_to_deg(radians);
    con.write_char(codes::tab);
    con.write_text(name_text(p));
    con.write_text(" = ");
    con.write_formatted("%5.2\xF8\n", degrees);
  });
}

}  // namespace spheric::window
