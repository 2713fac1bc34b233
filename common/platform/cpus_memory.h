// The CPUs this process may use, and the allocator and thread-stack
// settings for reading on several threads.
#ifndef DAVO_COMMON_PLATFORM_CPUS_MEMORY_H
#define DAVO_COMMON_PLATFORM_CPUS_MEMORY_H

#include <cstddef>

// Keeps the memory that the program frees for its own later use, from now
// on: while threads run, handing memory back to the system stops them all.
// Does nothing where the C library has no such setting.
void keep_freed_memory();

// Threads started from now on get stacks of bytes where the C library
// lets the default be set: every thread's stack counts in a memory limit.
void small_thread_stacks(size_t bytes);

// The CPUs this process may run on: its affinity mask, cut to a cgroup's
// CPU quota where one is set; at least 1.
int usable_cpus();

#endif
