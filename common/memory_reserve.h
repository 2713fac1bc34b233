// Room kept for the way out of a failed allocation: what cleans up on the
// way to main (destructors that allocate a little) must not fail in turn.
#ifndef DAVO_COMMON_MEMORY_RESERVE_H
#define DAVO_COMMON_MEMORY_RESERVE_H

// Sets the reserve aside unless it is there: the next allocation that
// fails frees it and throws std::bad_alloc. False when it does not fit;
// nothing is thrown then, for where the heap is that full even the
// exception could not be made.
[[nodiscard]] bool reserve_memory();

// From here on nothing can give way to a smaller plan: an allocation that
// fails puts the terminal's modes back, writes "<program>: out of memory"
// to standard error and ends the process with status 1 at once, so that no
// destructor can fail in turn.
void make_out_of_memory_final(const char* program);

#endif
