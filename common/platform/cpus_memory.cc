/*
 * Works out how many CPUs the process may use by taking the smaller of its affinity count and its
 * cgroup v2 quota, and tells whether its address space is limited. Files that cannot be read yield
 * empty text, which quota_cpus turns into 0, meaning no quota.
 */
#include "common/platform/cpus_memory.h"

#include <sched.h>
#include <sys/resource.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

bool address_space_limited() {
  struct rlimit limit;
  return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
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
  // The root group "/" becomes an empty part, so the path has no double slash.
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
  // Adding 1 for a remainder avoids the overflow that allowed + period - 1 could cause: 150000 /
  // 100000 gives 1 + 1 = 2.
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
