// Room kept for the way out of a failed allocation: what cleans up on the
// way to main (destructors that allocate a little) must not fail in turn.
#ifndef DAVO_COMMON_MEMORY_RESERVE_H
#define DAVO_COMMON_MEMORY_RESERVE_H

// Sets the reserve aside unless it is there, or throws std::bad_alloc:
// the next allocation that fails frees it and throws std::bad_alloc.
void reserve_memory();

#endif
