#include "runtime/fault.h"

namespace spheric {

void raise_fault(int number, module_id module, std::optional<int> position) {
  throw runtime_fault(number, module, position);
}

}  // namespace spheric
