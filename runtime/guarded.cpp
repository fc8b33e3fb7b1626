#include "runtime/guarded.h"

namespace spheric::guarded::detail {

void fail_arithmetic(fault_site site) {
  raise_fault(fault_numbers::arithmetic, site.module, site.position);
}

void fail_divide(module_id module) {
  raise_fault(fault_numbers::divide, module, std::nullopt);
}

void fail_square_root(fault_site site) {
  raise_fault(fault_numbers::square_root, site.module, site.position);
}

}  // namespace spheric::guarded::detail
