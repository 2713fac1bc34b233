// The CPUs this process may use and the limit of its address space.
#ifndef DAVO_COMMON_PLATFORM_CPUS_MEMORY_H
#define DAVO_COMMON_PLATFORM_CPUS_MEMORY_H

#include <string>

// True when this process's address space has a limit (ulimit -v).
bool address_space_limited();

// The CPUs this process may run on: its affinity mask, cut to a cgroup's
// CPU quota where one is set; at least 1.
int usable_cpus();

// The CPUs that a cgroup v2 cpu.max text ("QUOTA PERIOD", QUOTA "max"
// for none) allows, rounded up; 0 for no quota or a text that is none.
int quota_cpus(const std::string& cpu_max);

#endif
