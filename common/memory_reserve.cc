#include "common/memory_reserve.h"

#include <cstdlib>
#include <new>

namespace {

// Enough for the cleaning up after a failure (the exports free nested
// tables through small stacks of their own).
const size_t kReserveBytes = 1024 * 1024;

void* reserve = nullptr;

void give_up_reserve() {
  std::free(reserve);
  reserve = nullptr;
  std::set_new_handler(nullptr);
  throw std::bad_alloc();
}

}  // namespace

void reserve_memory() {
  if (reserve != nullptr) return;
  reserve = std::malloc(kReserveBytes);
  if (reserve == nullptr) throw std::bad_alloc();
  std::set_new_handler(give_up_reserve);
}
