// davo as a whole when its log or its output fails part of the way.
#include "report/davo_main.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/log_generator.h"
#include "common/platform/files.h"
#include "common/platform/output.h"
#include "report/read/log_reader.h"
#include "report/tally/log_stretches.h"
#include "tests/support/program_run.h"

namespace {

class DavoMainTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = make_temp_dir() + "/LOG.TEL"; }
  void TearDown() override { read_fault_script(nullptr); }
  std::string path_;
};

}  // namespace

TEST_F(DavoMainTest, AReadErrorInALaterStretchIsOneLineAndStatus1) {
  std::string log = generate_log({150000, 700, 5});
  ASSERT_GE(log.size(), 8u << 20) << "a log that davo reads in stretches";
  if (stretch_count(log.size()) < 2) GTEST_SKIP() << "this process may use one CPU only: no stretches";
  write_file(path_, log);
  ReadFault fault;
  fault.fail_at = log.size() - 100000;
  read_fault_script(&fault);
  std::string screen;
  out_capture(&screen);
  std::vector<std::string> words = {"davo", "-F", "-TODAY=1990/06/01", path_};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  testing::internal::CaptureStderr();
  int status = davo_main(static_cast<int>(words.size()), argv.data());
  std::string said = testing::internal::GetCapturedStderr();
  out_capture(nullptr);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(said, "davo: " + path_ + ": Input/output error\n");
  EXPECT_EQ(screen, "");
}

TEST_F(DavoMainTest, DebugLinesStopAtTheFirstFailedWrite) {
  // Far more chunks of log than one; the first 16 KiB of lines fill the
  // output buffer within the first chunk.
  std::string log = generate_log({60000, 150, 5});
  ASSERT_GT(log.size(), 10 * kChunkBytes);
  write_file(path_, log);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int full = open("/dev/full", O_WRONLY);
    if (full < 0 || dup2(full, 1) < 0) _exit(255);
    ReadFault fault;
    read_fault_script(&fault);
    std::vector<std::string> words = {"davo", "-V", "-M", "-TODAY=1990/06/01", path_};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    int status = davo_main(static_cast<int>(words.size()), argv.data());
    int reads = fault.reads;
    _exit(status != 1 ? 254 : reads > 200 ? 200 : reads);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // The chunk whose lines failed, and at most one more.
  EXPECT_LE(WEXITSTATUS(status), 2);
  EXPECT_GE(WEXITSTATUS(status), 1);
}
