/*
 * Checks quota_cpus with a table of cpu.max texts, covering whole and partial quotas, missing or
 * malformed fields and huge values.
 */
#include "common/platform/cpus_memory.h"

#include <gtest/gtest.h>

#include <climits>

// In the last row the division by 2 still far exceeds an int, so the result is cut to INT_MAX.
TEST(QuotaCpus, ReadsTheQuotaOfCpuMaxRoundedUp) {
  struct Case {
    const char* cpu_max;
    int cpus;
  } cases[] = {
      {"max 100000\n", 0},
      {"200000 100000\n", 2},
      {"150000 100000\n", 2},  // one and a half CPUs: two may run
      {"50000 100000\n", 1},
      {"100000 100000", 1},
      {"1 100000\n", 1},
      {"0 100000\n", 0},
      {"-5 100000\n", 0},
      {"200000 0\n", 0},
      {"200000\n", 0},
      {"", 0},
      {"abc def\n", 0},
      {"9223372036854775807 1\n", INT_MAX},
      {"9223372036854775807 2\n", INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(quota_cpus(c.cpu_max), c.cpus) << c.cpu_max;
}
