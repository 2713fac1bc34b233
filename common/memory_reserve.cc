#include "common/memory_reserve.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "common/platform/terminal.h"

namespace {

// Enough for the cleaning up after a failure (the exports free nested
// tables through small stacks of their own).
const size_t kReserveBytes = 1024 * 1024;

// Taken by exchange: the stretches' threads may all run short at once.
std::atomic<void*> reserve{nullptr};
const char* final_program = "";

void end_out_of_memory() {
  restore_terminal_modes();
  std::fputs(final_program, stderr);
  std::fputs(": out of memory\n", stderr);
  std::_Exit(1);
}

void give_up_reserve() {
  std::free(reserve.exchange(nullptr));
  std::set_new_handler(nullptr);
  throw std::bad_alloc();
}

}  // namespace

bool reserve_memory() {
  if (reserve.load() != nullptr) return true;
  void* room = std::malloc(kReserveBytes);
  if (room == nullptr) return false;
  reserve.store(room);
  std::set_new_handler(give_up_reserve);
  return true;
}

void make_out_of_memory_final(const char* program) {
  final_program = program;
  std::free(reserve.exchange(nullptr));
  std::set_new_handler(end_out_of_memory);
}
