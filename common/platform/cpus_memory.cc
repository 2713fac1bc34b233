#include "common/platform/cpus_memory.h"

#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void keep_freed_memory() {
#ifdef __GLIBC__
  // One heap for all threads: each thread's own heap would be cut out of a
  // fresh mapping, and the cutting unmaps, as trimming does.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  // The largest value the heap allows: tables that grow come from the heap.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  // And the heap grows in steps of a megabyte, not of 128 KiB: untouched,
  // the step costs no memory.
  mallopt(M_TOP_PAD, 1024 * 1024);
#endif
}

void give_back_freed_memory() {
#ifdef __GLIBC__
  // The C library's defaults (its dynamic threshold for mappings starts
  // at 128 KiB, which is where it is set back to).
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TOP_PAD, 0);
  malloc_trim(0);
#endif
}

bool address_space_limited() {
  struct rlimit limit;
  return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

struct StackThread::Running {
  pthread_t id;
  void* mapping;
  size_t mapping_bytes;
  std::function<void()> work;
};

namespace {

void* run_stack_thread(void* work) {
  (*static_cast<std::function<void()>*>(work))();
  return nullptr;
}

}  // namespace

StackThread::StackThread(std::function<void()> work, size_t stack_bytes) : running_(new Running) {
  size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  size_t bytes = (std::max(stack_bytes, static_cast<size_t>(PTHREAD_STACK_MIN)) + page - 1) / page * page;
  Running& running = *running_;
  running.work = std::move(work);
  running.mapping_bytes = bytes + page;
  running.mapping = mmap(nullptr, running.mapping_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK,
                         -1, 0);
  if (running.mapping == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "thread stack");
  // The lowest page is the guard: an overflow faults instead of writing on.
  int error = mprotect(running.mapping, page, PROT_NONE) == 0 ? 0 : errno;
  pthread_attr_t attributes;
  if (error == 0) error = pthread_attr_init(&attributes);
  if (error == 0) {
    error = pthread_attr_setstack(&attributes, static_cast<char*>(running.mapping) + page, bytes);
    if (error == 0) error = pthread_create(&running.id, &attributes, run_stack_thread, &running.work);
    pthread_attr_destroy(&attributes);
  }
  if (error != 0) {
    munmap(running.mapping, running.mapping_bytes);
    throw std::system_error(error, std::generic_category(), "thread");
  }
}

StackThread::StackThread(StackThread&& other) noexcept = default;

StackThread::~StackThread() { join(); }

void StackThread::join() {
  if (running_ == nullptr) return;
  pthread_join(running_->id, nullptr);
  munmap(running_->mapping, running_->mapping_bytes);
  running_.reset();
}

namespace {

// The CPUs that the cgroup v2 quota of this process allows, rounded up;
// 0 when no quota is set or none can be read.
int cgroup_cpus() {
  std::ifstream groups("/proc/self/cgroup");
  std::string line;
  std::string path;
  while (std::getline(groups, line))
    if (line.compare(0, 3, "0::") == 0) path = line.substr(3);
  if (path.empty()) return 0;
  std::ifstream limit("/sys/fs/cgroup" + (path == "/" ? std::string() : path) + "/cpu.max");
  std::stringstream text;
  text << limit.rdbuf();
  return quota_cpus(text.str());
}

}  // namespace

int quota_cpus(const std::string& cpu_max) {
  std::istringstream limit(cpu_max);
  std::string quota;
  long long period = 0;
  if (!(limit >> quota >> period) || quota == "max" || period <= 0) return 0;
  long long allowed = std::atoll(quota.c_str());
  if (allowed <= 0) return 0;
  long long cpus = allowed / period + (allowed % period != 0);
  return cpus > INT_MAX ? INT_MAX : static_cast<int>(cpus);
}

int usable_cpus() {
  cpu_set_t set;
  int cpus = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
  int quota = cgroup_cpus();
  if (quota > 0 && quota < cpus) cpus = quota;
  return cpus < 1 ? 1 : cpus;
}
