// The tour in README.md is what a fresh run of davo prints.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace {

TEST(Readme, TourMatchesAFreshRun) {
  RunResult check = run_program({"/bin/bash", TOUR_SCRIPT, "--check", kDavoPath});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
}

}  // namespace
