// davo as a whole when its log or its output fails part of the way.
#include "report/davo_main.h"

#include <fcntl.h>
#include <malloc.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/log_generator.h"
#include "common/platform/charset.h"
#include "common/platform/cpus_memory.h"
#include "common/platform/files.h"
#include "common/platform/output.h"
#include "report/read/log_reader.h"
#include "report/tally/log_stretches.h"
#include "tests/support/argv.h"
#include "tests/support/log_builder.h"
#include "tests/support/address_limit.h"
#include "tests/support/program_run.h"

namespace {

class DavoMainTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = make_temp_dir() + "/LOG.TEL"; }
  // Takes the fault script away even when an ASSERT ends a test early, so that the next test does
  // not read with it.
  void TearDown() override { read_fault_script(nullptr); }
  std::string path_;
};

}  // namespace

TEST_F(DavoMainTest, AReadErrorInALaterStretchIsOneLineAndStatus1) {
  std::string log = generate_log({40000, 700, 5});
  write_file(path_, log);
  ReadFault fault;
  fault.fail_at = log.size() - 100000;
  read_fault_script(&fault);
  std::string screen;
  out_capture(&screen);
  Argv argv({"davo", "-F", "-TODAY=1990/06/01", path_});
  testing::internal::CaptureStderr();
  int threads_before = stretch_threads_started();
  int status = davo_main(argv.argc(), argv.argv(), 4);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(stretch_threads_started() - threads_before, 3) << "read in four stretches";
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
    Argv argv({"davo", "-V", "-M", "-TODAY=1990/06/01", path_});
    int status = davo_main(argv.argc(), argv.argv());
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

// Where the system's converter cannot be opened, a run that needs it ends
// with one line and status 1, its names never replaced by U+FFFD under
// status 0. Each run is on a thread of its own, whose converter of names
// is still unopened; a character beyond the Basic Multilingual Plane is
// looked up anew by every reader of a UTF-8 log.
TEST_F(DavoMainTest, AConverterThatCannotOpenFailsTheRun) {
  std::string sjis, utf8;
  for (int i = 0; i < 20000; ++i) {
    sjis += record(date(1994, 3, 1 + i % 28), "21:30:15", 1, 10, i % 2 ? "草の根ネット" : "NET");
    utf8 += u8"1994/03/01  21:30:15  [00:01:00]      10 円 [1234-56-7890] N\U0001F600\r\n";
  }
  std::string sjis_path = path_, utf8_path = make_temp_dir() + "/UTF8.TEL";
  write_file(sjis_path, sjis);
  write_file(utf8_path, utf8);
  // Under a limit of the address space every failure to open is memory's.
  std::string missing = address_space_limited() ? "out of memory" : "this system cannot convert ";
  const struct {
    const char* report;
    std::string path;
    int stretches;
    int fault;
    std::string said;
  } cases[] = {
      {"--json", sjis_path, 1, 0, ""},
      {"--json", sjis_path, 1, ENOMEM, "davo: out of memory\n"},
      {"--json", sjis_path, 1, EINVAL, "davo: " + missing + (missing[0] == 't' ? "CP932 to UTF-8" : "") + "\n"},
      {"-MBX", utf8_path, 1, 0, ""},
      {"-MBX", utf8_path, 1, ENOMEM, "davo: out of memory\n"},
      {"-MBX", utf8_path, 1, EINVAL, "davo: " + missing + (missing[0] == 't' ? "UTF-8 to CP932" : "") + "\n"},
      {"-MBX", utf8_path, 4, EINVAL, "davo: " + missing + (missing[0] == 't' ? "UTF-8 to CP932" : "") + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.report) + " " + c.path + " in " + std::to_string(c.stretches) + " errno " +
                 std::to_string(c.fault));
    std::string screen;
    out_capture(&screen);
    Argv argv({"davo", "-TODAY=1994/03/05", c.report, c.path});
    converter_open_fault(c.fault);
    testing::internal::CaptureStderr();
    int status = -1;
    std::thread run([&] { status = davo_main(argv.argc(), argv.argv(), c.stretches); });
    run.join();
    std::string said = testing::internal::GetCapturedStderr();
    converter_open_fault(0);
    out_capture(nullptr);
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(status, c.said.empty() ? 0 : 1);
    if (c.said.empty()) {
      EXPECT_NE(screen.find(c.path == sjis_path ? u8"草の根ネット" : "N?"), std::string::npos);
    }
  }
}

namespace {

// The address space this process has mapped, from /proc.
unsigned long long mapped_bytes() {
  FILE* status = std::fopen("/proc/self/status", "r");
  unsigned long long kib = 0;
  char line[256];
  while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr)
    if (std::sscanf(line, "VmSize: %llu kB", &kib) == 1) break;
  if (status != nullptr) std::fclose(status);
  return kib * 1024;
}

struct LimitedRun {
  int status;  // the exit status, or 128 + the signal that ended it
  std::string out;
  bool threads_started;  // a reading thread started
};

// davo with words, asked to read its log in stretches (1: one pass), in a
// child whose address space may grow by room bytes past what it has at the
// start (RLIM_INFINITY: no limit).
LimitedRun run_limited(const std::vector<std::string>& words, int stretches, unsigned long long room,
                       const std::string& out_path) {
  pid_t child = fork();
  if (child == 0) {
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int null = open("/dev/null", O_WRONLY);
    if (out < 0 || null < 0 || dup2(out, 1) < 0 || dup2(null, 2) < 0) _exit(255);
    Argv argv(words);
    // What the parent freed is no room of davo's own.
    malloc_trim(0);
    unsigned long long limit = room == RLIM_INFINITY ? RLIM_INFINITY : mapped_bytes() + room;
    struct rlimit rl = {limit, limit};
    if (setrlimit(RLIMIT_AS, &rl) != 0) _exit(255);
    int status = davo_main(argv.argc(), argv.argv(), stretches);
    _exit(stretch_threads_started() > 0 ? 100 + status : status);
  }
  int status = 0;
  waitpid(child, &status, 0);
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  bool threads = code >= 100 && code < 128;
  return LimitedRun{threads ? code - 100 : code, read_file(out_path), threads};
}

}  // namespace

TEST_F(DavoMainTest, UnderEveryLimitAReadAskedForStretchesIsOnePass) {
  SKIP_WHERE_NO_ADDRESS_LIMIT_FITS();
  // Many names, so that the tables and not the chunks take the room.
  write_file(path_, generate_log({40000, 20000, 9}));
  std::string out_path = make_temp_dir() + "/out";
  for (const char* report : {"-MBX", "--json", "--html"}) {
    std::vector<std::string> words = {"davo", "-TODAY=1994/03/05", report, path_};
    LimitedRun whole = run_limited(words, 1, 1ULL << 34, out_path);
    ASSERT_EQ(whole.status, 0) << report;
    for (int stretches : {4, 7}) {
      SCOPED_TRACE(std::string(report) + " in " + std::to_string(stretches) + " stretches");
      // In steps of 1 MiB from no room to the first where one pass fits,
      // then of 512 KiB from a step below that to 2 MiB past it.
      const unsigned long long kCoarse = 1 << 20, kFine = 512 << 10;
      bool one_pass_short = false, found = false;
      unsigned long long fits_from = 0;
      for (unsigned long long room = 0, step = kCoarse; !found || room <= fits_from + 2 * kCoarse; room += step) {
        SCOPED_TRACE(std::to_string(room >> 10) + " KiB of room");
        ASSERT_LT(room, 1ULL << 30) << "one pass never fitted";
        LimitedRun one = run_limited(words, 1, room, out_path);
        if (one.status == 0 && !found && room > 0) {
          found = true;
          fits_from = room;
          room -= step;
          step = kFine;
          continue;  // a step back, and on in finer steps
        }
        one_pass_short = one_pass_short || one.status != 0;
        LimitedRun stretched = run_limited(words, stretches, room, out_path);
        EXPECT_FALSE(stretched.threads_started) << "a limited run read in stretches";
        ASSERT_TRUE(stretched.status == 0 || stretched.status == 1) << "status " << stretched.status;
        // Not EXPECT_EQ: its diff of two long outputs can take gigabytes.
        if (stretched.status == 0) {
          EXPECT_TRUE(stretched.out == whole.out);
        }
        if (one.status == 0) {
          ASSERT_EQ(stretched.status, 0) << "one pass fits, the run asked for stretches does not";
        }
      }
      // The sweep started below what one pass needs and reached it.
      EXPECT_TRUE(one_pass_short);
    }
  }
  // Without a limit the same run reads in stretches: the check above can fail.
  LimitedRun unlimited = run_limited({"davo", "-TODAY=1994/03/05", "-MBX", path_}, 4, RLIM_INFINITY, out_path);
  EXPECT_EQ(unlimited.status, 0);
  EXPECT_TRUE(unlimited.threads_started);
}
