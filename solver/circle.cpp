#include "solver/circle.h"

namespace spheric {

std::string_view name_text(part p) {
  switch (p) {
    case part::angle_ac:
      return "angle_ac";
    case part::side_cc:
      return "side_cc";
    case part::angle_bc:
      return "angle_bc";
    case part::side_a:
      return "side_a";
    case part::side_b:
      return "side_b";
  }
  return {};  // not a part: no name
}

}  // namespace spheric
