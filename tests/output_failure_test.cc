// Output that cannot be written ends the programs with status 1 and one
// line on stderr; a reader that leaves a pipe still ends davo by the signal.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixtures.h"
#include "tests/support/log_builder.h"
#include "tests/support/program_run.h"

namespace {

// Runs a shell script; its $1 is the program, $2 the log, $3 a scratch FIFO.
RunResult run_shell(const std::string& script, const std::string& program, const std::string& log) {
  std::string fifo = make_temp_dir() + "/fifo";
  return run_program({"/bin/sh", "-c", "mkfifo \"$3\" && " + script, "sh", program, log, fifo});
}

// Redirections of stdout that make every write fail, and the reason given.
struct Failure {
  const char* name;
  const char* script;
  const char* reason;
};
const Failure kFailures[] = {
    {"full device", "exec \"$1\" -MT0 \"$2\" > /dev/full", "No space left on device"},
    {"closed stdout", "exec \"$1\" -MT0 \"$2\" >&-", "Bad file descriptor"},
    // The FIFO is opened both ways, its write end kept and the reader closed.
    {"pipe without reader", "exec 4<>\"$3\" 5>\"$3\" 4<&-; trap '' PIPE; exec \"$1\" -MT0 \"$2\" >&5",
     "Broken pipe"},
};

}  // namespace

TEST(OutputFailure, DavoSaysSoAndFails) {
  std::string log = fixture(kThreeMonths);
  for (const Failure& f : kFailures) {
    RunResult run = run_shell(f.script, kDavoPath, log);
    EXPECT_EQ(run.status, 1) << f.name;
    EXPECT_EQ(run.err, std::string("davo: write error: ") + f.reason + "\n") << f.name;
  }
}

TEST(OutputFailure, MenuSaysSoAndFails) {
  for (const Failure& f : kFailures) {
    std::string script = f.script;
    script.replace(script.find(" -MT0 \"$2\""), 10, " < /dev/null");
    RunResult run = run_shell(script, kDavoMenuPath, "");
    EXPECT_EQ(run.status, 1) << f.name;
    EXPECT_EQ(run.err, std::string("davomenu: write error: ") + f.reason + "\n") << f.name;
  }
}

TEST(OutputFailure, ReaderLeavingAPipeEndsDavoQuietly) {
  // Far more than a pipe holds, so that davo is still writing when head leaves.
  std::string text;
  for (int i = 0; i < 4000; ++i) text += record("1994/03/01", "10:00:00", 5, 100, "NET" + std::to_string(i));
  // The status and stderr of davo, kept beside the FIFO: 128 + SIGPIPE, nothing said.
  RunResult run = run_shell(
      "{ \"$1\" -V -M \"$2\" 2>\"$3.err\"; echo $? >\"$3.status\"; } | head -1 >/dev/null; "
      "cat \"$3.status\" \"$3.err\"",
      kDavoPath, write_log(text));
  EXPECT_EQ(run.out, "141\n");
}
