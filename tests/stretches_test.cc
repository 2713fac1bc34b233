// davo on a log large enough to be read in stretches on several threads
// prints, byte for byte, what it prints when one CPU reads it in one pass.
#include <gtest/gtest.h>
#include <sched.h>

#include <string>
#include <vector>

#include "bench/log_generator.h"
#include "common/platform/cpus_memory.h"
#include "tests/support/program_run.h"

namespace {

// The first CPU this process may run on.
int first_cpu() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &set)) return cpu;
  return 0;
}

}  // namespace

TEST(Stretches, ALogReadInStretchesPrintsWhatOnePassPrints) {
  if (usable_cpus() < 2) GTEST_SKIP() << "this process may use one CPU only: davo reads every log in one pass";
  const std::string taskset = find_on_path("taskset");
  if (taskset.empty()) GTEST_SKIP() << "no taskset to run davo on one CPU (util-linux)";
  // Over twice the 4 MiB of a stretch: two stretches on two CPUs, more on more.
  std::string log = generate_log({160000, 3000, 17});
  ASSERT_GT(log.size(), 9u << 20);
  const std::string path = make_temp_dir() + "/BIG.TEL";
  write_file(path, log);
  const std::string one_cpu = std::to_string(first_cpu());
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"-F"}, {"-Lx"}, {"-MBX", "-[", "-D20"}, {"-MY,TD", "-D20"}, {"--json"}, {"--csv=hours"}, {"--html", "-D10"}}) {
    args.insert(args.begin(), "-TODAY=2027/12/15");
    args.push_back(path);
    std::vector<std::string> stretches = {kDavoPath};
    stretches.insert(stretches.end(), args.begin(), args.end());
    std::vector<std::string> one_pass = {taskset, "-c", one_cpu, kDavoPath};
    one_pass.insert(one_pass.end(), args.begin(), args.end());
    RunResult a = run_program(stretches, RunOptions{{}, {}, {}, {}, 60});
    RunResult b = run_program(one_pass, RunOptions{{}, {}, {}, {}, 60});
    EXPECT_EQ(a.status, 0) << args[1];
    EXPECT_EQ(a.status, b.status) << args[1];
    EXPECT_GT(a.out.size(), 1000u) << args[1];
    EXPECT_TRUE(a.out == b.out) << args[1];
    EXPECT_EQ(a.err, b.err) << args[1];
  }
}
