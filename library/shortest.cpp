// The shortest decimal of angle_text.h.
#include <string>

#include "library/decimal.h"
#include "spheric/angle_text.h"

namespace spheric {

void append_shortest(std::string& out, double value) {
  if (value == 0) value = 0.0;  // no sign for negative zero
  char text[40];
  out.append(text, detail::write_shortest(text, text + sizeof text, value));
}

}  // namespace spheric
