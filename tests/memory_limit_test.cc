// davo under a real limit of its address space: below what it needs, one
// line and status 1; from what one pass needs, the output of an unlimited
// run. Never an abort.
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
