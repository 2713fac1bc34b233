/*
 * Checks how run_and_wait and ending_signal fit together, using real shell children and a path
 * that does not exist.
 */
#include "common/platform/process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <string>

#include "tests/support/program_run.h"

TEST(EndingSignal, FromAWaitStatusOrAShellsStatus) {
  struct Case {
    int status;
    int signal;
  } cases[] = {
      {0, 0},  {1, 0},  {-1, 0},  {0x100 | SIGKILL, SIGKILL}, {0x100 | SIGINT, SIGINT},
      {128, 0}, {128 + SIGTERM, SIGTERM}, {128 + NSIG, 0},     {255, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ending_signal(c.status), c.signal) << c.status;
}

TEST(RunAndWait, StatusOfAProgramOrWhyItDidNotStart) {
  const std::string sh = find_on_path("sh");
  ASSERT_FALSE(sh.empty());
  // Starts at -1 so that the 0 expected below proves a successful start writes it.
  int spawn_error = -1;
  EXPECT_EQ(run_and_wait(sh, {"sh", "-c", "exit 3"}, &spawn_error), 3);
  EXPECT_EQ(spawn_error, 0);
  // The shell kills itself: the status is 0x10F, whose low byte is 15, SIGTERM.
  EXPECT_EQ(ending_signal(run_and_wait(sh, {"sh", "-c", "kill -TERM $$"})), SIGTERM);
  EXPECT_EQ(run_and_wait(make_temp_dir() + "/none", {"none"}, &spawn_error), -1);
  EXPECT_EQ(spawn_error, ENOENT);
}
