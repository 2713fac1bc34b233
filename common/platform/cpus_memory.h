// The CPUs this process may use, the limit of its address space, the
// allocator's settings for reading on several threads, and the threads
// that read.
#ifndef DAVO_COMMON_PLATFORM_CPUS_MEMORY_H
#define DAVO_COMMON_PLATFORM_CPUS_MEMORY_H

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// Keeps the memory that the program frees for its own later use, from now
// on: while threads run, handing memory back to the system stops them all.
// Does nothing where the C library has no such setting.
void keep_freed_memory();

// Undoes keep_freed_memory and hands the memory freed so far back to the
// system, so that what follows needs no more room than in a fresh process.
void give_back_freed_memory();

// True when this process's address space has a limit (ulimit -v).
bool address_space_limited();

// A thread on a stack of a mapping of its own, unmapped when the thread is
// joined: a memory limit counts every stack whole, and the C library keeps
// the stacks of ended threads for threads to come, out of the heap's reach.
class StackThread {
 public:
  // Starts work on a thread with a stack of stack_bytes (and a guard page
  // below it); throws std::system_error when no thread or stack can be had.
  StackThread(std::function<void()> work, size_t stack_bytes);
  StackThread(StackThread&& other) noexcept;
  StackThread(const StackThread&) = delete;
  StackThread& operator=(const StackThread&) = delete;
  // Joins the thread, if still running, and unmaps its stack.
  ~StackThread();
  // Waits for the thread to end and unmaps its stack.
  void join();

 private:
  struct Running;
  std::unique_ptr<Running> running_;
};

// The CPUs this process may run on: its affinity mask, cut to a cgroup's
// CPU quota where one is set; at least 1.
int usable_cpus();

// The CPUs that a cgroup v2 cpu.max text ("QUOTA PERIOD", QUOTA "max"
// for none) allows, rounded up; 0 for no quota or a text that is none.
int quota_cpus(const std::string& cpu_max);

#endif
