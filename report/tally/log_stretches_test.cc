// The read in stretches under faults: allocations that fail, threads that
// do not start, reads that fail at a boundary or in a later stretch, a log
// without line feeds, and the count of stretches under a CPU affinity.
#include "report/tally/log_stretches.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/log_generator.h"
#include "common/platform/cpus_memory.h"
#include "report/tally/log_scan.h"
#include "tests/support/program_run.h"
#include "tests/support/totals_text.h"

namespace {

// The allocation seam: while armed, the allocation that brings the count
// to 0 fails, and with failing_for_good every one after it too.
std::atomic<bool> armed{false};
std::atomic<bool> failing_for_good{false};
std::atomic<long> allocations_left{0};
std::atomic<long> allocations_made{0};

void* allocate(size_t n) {
  if (armed.load(std::memory_order_relaxed)) {
    allocations_made.fetch_add(1, std::memory_order_relaxed);
    long was = allocations_left.fetch_sub(1, std::memory_order_relaxed);
    if (was == 0 || (was < 0 && failing_for_good.load(std::memory_order_relaxed))) throw std::bad_alloc();
  }
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(size_t n) { return allocate(n); }
void* operator new[](size_t n) { return allocate(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

LineNeeds every_table() {
  LineNeeds needs;
  needs.bbs = needs.recent = needs.months = true;
  needs.this_month = month_key(date_parse("1990/06/01"), 0);
  return needs;
}

// The totals of a read in stretches, "error: ..." when it failed, or
// "out of memory"; the seam is armed for the read alone when arm is set.
std::string scanned(const std::string& path, int stretches, bool arm = false) {
  Totals totals;
  std::string error;
  LineNeeds needs = every_table();
  bool read;
  armed = arm;
  try {
    read = scan_log(path.c_str(), needs, &totals, &error, stretches);
  } catch (const std::bad_alloc&) {
    armed = false;
    return "out of memory";
  }
  armed = false;
  if (!read) return "error: " + error;
  return totals_text(totals);
}

class LogStretchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = make_temp_dir() + "/LOG.TEL";
  }
  void TearDown() override {
    armed = false;
    stretch_thread_starts(-1);
    read_fault_script(nullptr);
  }
  std::string path_;
};

}  // namespace

TEST_F(LogStretchesTest, OneFailedAllocationAnywhereGivesTheTotalsOfOnePass) {
  write_file(path_, generate_log({40000, 3000, 5}));
  std::string one_pass = scanned(path_, 1);
  ASSERT_GT(one_pass.size(), 1000u);
  // How many allocations a read in four stretches makes.
  allocations_made = 0;
  allocations_left = 1L << 40;
  EXPECT_EQ(scanned(path_, 4, true), one_pass);
  long made = allocations_made;
  ASSERT_GT(made, 10);
  // Every one of them fails once, in turn: a stretch that cannot allocate
  // gives way to one pass, which then can.
  for (long k = 0; k < made; k += 1 + k / 8) {
    allocations_left = k;
    failing_for_good = false;
    EXPECT_EQ(scanned(path_, 4, true), one_pass) << "allocation " << k << " of " << made;
  }
}

TEST_F(LogStretchesTest, WhenOnePassCannotAllocateEitherTheReadThrows) {
  write_file(path_, generate_log({40000, 3000, 5}));
  for (int stretches : {1, 4}) {
    for (long k : {0L, 5L, 200L}) {
      SCOPED_TRACE(std::to_string(stretches) + " stretches, failing from allocation " + std::to_string(k));
      allocations_left = k;
      failing_for_good = true;
      EXPECT_EQ(scanned(path_, stretches, true), "out of memory");
    }
  }
  failing_for_good = false;
}

TEST_F(LogStretchesTest, AStretchWhoseThreadCannotStartIsReadByTheCaller) {
  write_file(path_, generate_log({40000, 700, 5}));
  std::string one_pass = scanned(path_, 1);
  for (int starts : {0, 1, 3}) {
    stretch_thread_starts(starts);
    int before = stretch_threads_started();
    EXPECT_EQ(scanned(path_, 6), one_pass) << starts << " threads started";
    EXPECT_EQ(stretch_threads_started() - before, starts);
  }
}

// What a race detector sees only when the threads are there: a thread
// that fails to start is read on the caller, and the totals hide it.
TEST_F(LogStretchesTest, EveryStretchAfterTheFirstIsReadOnAThreadThatStarted) {
  if (address_space_limited()) GTEST_SKIP() << "under a limit of the address space every log is read in one pass";
  write_file(path_, generate_log({40000, 700, 5}));
  std::string one_pass = scanned(path_, 1);
  for (int stretches : {2, 4, 8}) {
    int before = stretch_threads_started();
    EXPECT_EQ(scanned(path_, stretches), one_pass) << stretches << " stretches";
    EXPECT_EQ(stretch_threads_started() - before, stretches - 1) << stretches << " stretches";
  }
}

TEST_F(LogStretchesTest, AReadErrorCountsOnlyWhereOnePassWouldMeetIt) {
  std::string log = generate_log({40000, 700, 5});
  std::string before_end_byte = log.substr(0, 1000);
  write_file(path_, before_end_byte);
  std::string up_to_end_byte = scanned(path_, 1);
  struct Case {
    const char* what;
    bool end_byte;            // a 0x1A at offset 1000
    double fault_at;          // the first unreadable byte, as a share of the log
    const char* expected;     // "" for the totals up to the 0x1A
  } cases[] = {
      {"at the first boundary, after a 0x1A", true, 0.25, ""},
      {"in the last stretch, after a 0x1A", true, 0.9, ""},
      {"at the first boundary", false, 0.25, "error: Input/output error"},
      {"in the last stretch", false, 0.9, "error: Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = c.end_byte ? before_end_byte + "\x1a" + log.substr(1000) : log;
    write_file(path_, bytes);
    ReadFault fault;
    // Just past the nominal boundary: its search reads the byte at once.
    fault.fail_at = static_cast<unsigned long long>(bytes.size() * c.fault_at) + 10;
    read_fault_script(&fault);
    std::string expected = c.end_byte ? up_to_end_byte : c.expected;
    for (int stretches : {1, 4}) EXPECT_EQ(scanned(path_, stretches), expected) << stretches << " stretches";
    read_fault_script(nullptr);
  }
}

TEST_F(LogStretchesTest, ALogWithoutLineFeedsIsNotSearchedThrough) {
  // 12 MiB without an LF: each boundary's search stops after 1 MiB, every
  // boundary is dropped, and the log is read once.
  const unsigned long long size = 12ULL << 20;
  write_file(path_, std::string(size, 'x'));
  ReadFault fault;
  read_fault_script(&fault);
  EXPECT_EQ(scanned(path_, 4), scanned(path_, 1));
  read_fault_script(nullptr);
  int one_read = static_cast<int>(size / kChunkBytes) + 1;
  int searches = 3 * static_cast<int>((1ULL << 20) / 4096);
  // And each of the two reads looks at the first bytes for the encoding.
  int encoding_looks = 2;
  EXPECT_LE(fault.reads, 2 * one_read + searches + encoding_looks);
}

TEST_F(LogStretchesTest, OneUsableCpuMeansOnePass) {
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  int cpu = 0;
  while (!CPU_ISSET(cpu, &saved)) ++cpu;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(usable_cpus(), 1);
  EXPECT_EQ(stretch_count(1ULL << 30), 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
  EXPECT_EQ(stretch_count(1ULL << 30), std::min(8, CPU_COUNT(&saved)));
  EXPECT_EQ(stretch_count(4ULL << 20), 1);
}
