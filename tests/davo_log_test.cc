// davo -V on small logs: the banner and one debug line per record, byte
// for byte.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixtures.h"
#include "tests/support/program_run.h"
#include "tests/support/screen.h"

namespace {

// The debug lines of the sample records.
const std::string kExample = "day=6826 time=1290 long=13 pay=13 bbs= EXAMPLE-NET // sum=0 sum_r=1\n";
const std::string kSummary = "day=6816 time=1647 long=341 pay=235 bbs= 1993-05-00  // sum=1 sum_r=27\n";

// Today fixed, so that no line about the day the reports take comes between.
RunResult debug_run(const std::string& log) {
  return run_program({kDavoPath, "-V", "-M", "-TODAY=1994/03/05", fixture(log)});
}

}  // namespace

TEST(DavoLog, BothLayoutsAndSummaryLines) {
  RunResult run = debug_run("layouts_and_summary.tel");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, banner() + kExample + kSummary + kExample +
                         "day=7233 time=540 long=60 pay=1 bbs= 草の根ネット [2] // sum=0 sum_r=1\n"
                         "day=7233 time=540 long=1 pay=0 bbs= BLUE SKY NET // sum=0 sum_r=1\n");
}

TEST(DavoLog, LongPhysicalLineIsReadInPieces) {
  // 120 characters: 89 of them with a name cut to 24 bytes, then 31 skipped.
  RunResult run = debug_run("long_line.tel");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, banner() +
                         "day=7265 time=600 long=10 pay=10 bbs= ABCDEFGHIJABCDEFGHIJABCD // sum=0 sum_r=1\n" +
                         kExample);
}

TEST(DavoLog, CarriageReturnsAreDropped) {
  RunResult run = debug_run("carriage_returns.tel");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, banner() + kExample + kExample);
}

TEST(DavoLog, ByteOneAEndsTheLog) {
  RunResult run = debug_run("end_of_file_byte.tel");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, banner() + kExample);
}

TEST(DavoLog, LineLengthsAndRecognition) {
  // 50 characters skipped, 51 classified (its name empty); each broken rule
  // skips a line; columns 0 to 2 are not looked at; a layout-2 line is
  // named up to 15 characters before its end.
  RunResult run = debug_run("line_lengths.tel");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, banner() +
                         "day=7297 time=600 long=10 pay=10 bbs=  // sum=0 sum_r=1\n"
                         "day=-30591 time=600 long=10 pay=10 bbs=  // sum=0 sum_r=1\n"
                         "day=7298 time=600 long=0 pay=5 bbs= NAME-OF-FIFTEEN // sum=0 sum_r=1\n");
}

TEST(DavoLog, WithoutVerbosityNoDebugLines) {
  for (const char* quiet : {"-v", "-V2", "-Q"}) {
    RunResult run = run_program({kDavoPath, quiet, "-TODAY=1994/03/05", "-M", fixture(kLayoutsAndSummary)});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, banner()) << quiet;
  }
}

TEST(DavoLog, SilentModeWinsOverVerbosity) {
  RunResult run = run_program({kDavoPath, "-V", "-F", "-M", fixture(kLayoutsAndSummary)});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  run = run_program({kDavoPath, "-MF", "-V", "-M", fixture(kLayoutsAndSummary)});
  EXPECT_EQ(run.out, "");
}

TEST(DavoLog, PausesAtEndOfInputGoOn) {
  // Standard input at its end: every pause answers at once and the run ends.
  const std::string& prompt = kPushPrompt;
  RunResult run = run_program({kDavoPath, "-TODAY=1994/03/05", "-M,,,", fixture(kLayoutsAndSummary)});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, banner() + prompt + prompt + prompt);
  // Keys from a file: the first pause takes 'a', the look for a waiting key
  // after it takes 'b', and ESC at the second pause stops the list.
  run = run_program({kDavoPath, "-TODAY=1994/03/05", "-M,,,", fixture(kLayoutsAndSummary)}, {"", {}, {}, "ab\033"});
  EXPECT_EQ(run.out, banner() + prompt + prompt);
  // ESC waiting after a pause stops the list as well.
  run = run_program({kDavoPath, "-TODAY=1994/03/05", "-M,,,", fixture(kLayoutsAndSummary)}, {"", {}, {}, "a\033"});
  EXPECT_EQ(run.out, banner() + prompt);
  // -L with 'x': no line feed after the pause.
  run = run_program({kDavoPath, "-TODAY=1994/03/05", "-M,", "-Lx", fixture(kLayoutsAndSummary)});
  EXPECT_EQ(run.out, banner() + prompt.substr(0, prompt.size() - 1));
}

TEST(DavoLog, FirstExistingBareNameIsTheLog) {
  RunResult run = run_program({kDavoPath, "-TODAY=1994/03/05", "-V", "-M", "/no/such/log", fixture("end_of_file_byte.tel"),
                               fixture(kLayoutsAndSummary)});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, banner() + kExample);
}

TEST(DavoLog, DefaultLogInTheCurrentDirectory) {
  std::string dir = make_temp_dir();
  write_file(dir + "/PELKO.TEL", "1993/05/10  21:30:15  [00:12:34]     134 円 [xxxx-xx-xxxx] EXAMPLE-NET\r\n");
  RunOptions in_dir;
  in_dir.cwd = dir;
  RunResult run = run_program({kDavoPath, "-TODAY=1994/03/05", "-V", "-M"}, in_dir);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, banner() + kExample);
}

TEST(DavoLog, MissingLog) {
  std::string dir = make_temp_dir();
  RunOptions in_dir;
  in_dir.cwd = dir;
  RunResult run = run_program({kDavoPath}, in_dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, banner());
  EXPECT_EQ(run.err, "davo: PELKO.TEL: No such file or directory\n");
  run = run_program({kDavoPath, "-F"}, in_dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "davo: PELKO.TEL: No such file or directory\n");
}

TEST(DavoLog, UnreadableLogs) {
  std::string dir = make_temp_dir();
  // A directory is a path that exists but cannot be read as a log.
  RunResult run = run_program({kDavoPath, "-V", dir});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, banner());
  EXPECT_EQ(run.err, "davo: " + dir + ": Is a directory\n");
  std::string locked = dir + "/locked.tel";
  write_file(locked, "x");
  chmod(locked.c_str(), 0);
  if (access(locked.c_str(), R_OK) != 0) {  // root reads anything
    run = run_program({kDavoPath, "-F", locked});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "davo: " + locked + ": Permission denied\n");
  }
}
