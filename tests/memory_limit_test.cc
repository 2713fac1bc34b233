// davo and davomenu under a real limit of their address space: below what
// they need, one line and status 1; from what one pass needs, the output of
// an unlimited run. Never an abort, even just above what the loader needs.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/address_limit.h"
#include "tests/support/fixtures.h"
#include "tests/support/log_builder.h"
#include "tests/support/program_run.h"

TEST(MemoryLimit, OutOfMemoryIsOneLineAndStatus1NeverAnAbort) {
  SKIP_WHERE_NO_ADDRESS_LIMIT_FITS();
  // Many names in a log large enough for stretches.
  std::string text;
  for (int i = 0; i < 120000; ++i)
    text += record("1994/0" + std::to_string(1 + i % 3) + "/1" + std::to_string(i % 10), "10:00:00", 5, 100,
                   "NET" + std::to_string(i % 20000));
  std::string log = write_log(text);
  for (const char* report : {"-MBX,T0", "-MBM,L,F", "--json", "--html"}) {
    SCOPED_TRACE(report);
    std::vector<std::string> argv = {kDavoPath, "-TODAY=1994/03/05", report, log};
    RunResult unlimited = run_program(argv);
    ASSERT_EQ(unlimited.status, 0);
    bool fitted = false;
    bool failed = false;
    for (int mib = 4; mib <= 160; mib += 4) {
      SCOPED_TRACE(std::to_string(mib) + " MiB");
      // The shell's ulimit sets RLIMIT_AS for davo, which it execs.
      std::vector<std::string> limited = {"/bin/sh", "-c", "ulimit -v " + std::to_string(mib * 1024) + " && exec \"$@\"",
                                          "sh"};
      limited.insert(limited.end(), argv.begin(), argv.end());
      RunResult run = run_program(limited);
      // Too small for the loader: the program never started.
      if (run.status == 127 && run.err.find("davo: out of memory") == std::string::npos) continue;
      if (run.status == 0) {
        EXPECT_EQ(run.out, unlimited.out);
        EXPECT_EQ(run.err, unlimited.err);  // the word on the unknown code L, if any
        fitted = true;
      } else {
        EXPECT_FALSE(fitted) << "failed under a larger limit than one it fitted";
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, unlimited.err + "davo: out of memory\n");
        failed = true;
      }
    }
    EXPECT_TRUE(fitted);
    EXPECT_TRUE(failed);
  }
}

namespace {

// argv run with its address space limited to kib KiB.
RunResult run_within(int kib, const std::vector<std::string>& argv) {
  // The shell's ulimit sets RLIMIT_AS for the program, which it execs.
  std::vector<std::string> limited = {"/bin/sh", "-c", "ulimit -v " + std::to_string(kib) + " && exec \"$@\"", "sh"};
  limited.insert(limited.end(), argv.begin(), argv.end());
  return run_program(limited);
}

// True when the loader could not even start the program.
bool never_started(const RunResult& run) {
  return run.status == 127 && run.err.find(": out of memory") == std::string::npos;
}

}  // namespace

// Where the loader just fits, nothing is left for what runs before main or
// for the exception that a failed allocation would throw.
TEST(MemoryLimit, JustAboveWhatTheLoaderNeedsIsOutOfMemoryNeverAnAbort) {
  SKIP_WHERE_NO_ADDRESS_LIMIT_FITS();
  std::string log = write_log(record("1994/03/01", "21:30:15", 754, 180, "ABC"));
  struct Program {
    const char* name;
    std::vector<std::string> argv;
  };
  for (const Program& program : {Program{"davo", {kDavoPath, "-TODAY=1994/03/05", "-MBX", log}},
                                 Program{"davomenu", {kDavoMenuPath}}}) {
    SCOPED_TRACE(program.name);
    // The smallest limit, to 4 KiB, at which the program starts at all.
    int below = 1024, fits = 64 * 1024;
    ASSERT_TRUE(never_started(run_within(below, program.argv)));
    ASSERT_FALSE(never_started(run_within(fits, program.argv)));
    while (fits - below > 4) {
      int middle = (below + fits) / 2 / 4 * 4;
      if (never_started(run_within(middle, program.argv)))
        below = middle;
      else
        fits = middle;
    }
    bool out_of_memory = false;
    for (int kib = fits; kib < fits + 512; kib += 8) {
      SCOPED_TRACE(std::to_string(kib) + " KiB");
      RunResult run = run_within(kib, program.argv);
      if (never_started(run)) continue;  // the loader's own needs vary a little from run to run
      ASSERT_LT(run.status, 2) << run.err;
      if (run.status == 1) {
        EXPECT_EQ(run.err, std::string(program.name) + ": out of memory\n");
        out_of_memory = true;
      }
    }
    EXPECT_TRUE(out_of_memory);
  }
}
