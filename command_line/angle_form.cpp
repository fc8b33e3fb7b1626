#include "command_line/angle_form.h"

#include "command_line/value_text.h"
#include "spheric/angle_text.h"

namespace spheric::command_line {

void append_angle(std::string& out, double degrees, angle_form form, angle_kind kind) {
  switch (form) {
    case angle_form::decimal:
      append_shortest(out, degrees);
      return;
    case angle_form::dms:
      append_dms(out, degrees);
      return;
    case angle_form::dm:
      switch (kind) {
        case angle_kind::latitude:
          append_dm_latitude(out, degrees);
          return;
        case angle_kind::longitude:
          append_dm_longitude(out, degrees);
          return;
        case angle_kind::angle:
          append_dm_angle(out, degrees);
          return;
      }
  }
}

}  // namespace spheric::command_line
