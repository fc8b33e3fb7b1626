// The names of the circular parts, of triangle.h.
#include "spheric/triangle.h"

namespace spheric {

std::string_view part_name(circular_part p) {
  switch (p) {
    case circular_part::angle_ac:
      return "angle_ac";
    case circular_part::side_cc:
      return "side_cc";
    case circular_part::angle_bc:
      return "angle_bc";
    case circular_part::side_a:
      return "side_a";
    case circular_part::side_b:
      return "side_b";
  }
  return {};  // not a part: no name
}

}  // namespace spheric
