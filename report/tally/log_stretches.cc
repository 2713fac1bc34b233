#include "report/tally/log_stretches.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "common/platform/charset.h"
#include "common/platform/cpus_memory.h"
#include "report/read/log_reader.h"

namespace {

// A log smaller than two stretches of this size is read in one pass, as
// every real log (2 to 7 MB) is. Stretches of 1 MiB instead, on logs of 3
// and 6 MB on 5 CPUs, cost 1.09-1.16 times the CPU time for no wall time
// saved (0.92-1.11, runs of 5-12 ms, alternated pairs, load 53 on 15).
const unsigned long long kStretchBytes = 4ULL << 20;
// Each stretch keeps a chunk and tables of its own: few enough that
// memory stays small with many names.
const int kMostStretches = 8;
// How far past its nominal place a stretch may end: a boundary without a
// line feed that near is dropped, so a log without line feeds is not read
// through before its stretches start.
const unsigned long long kFarthestBoundary = 1ULL << 20;

int thread_starts_left = -1;
std::atomic<int> threads_started{0};

// One part of the log, read on a thread of its own, that then takes in the
// stretches after it as they finish: 2k + 1 into 2k, then 4k + 2 into 4k,
// and so on, so that after the last stretch only a few merges remain.
// Joining every thread and then merging in order on one measured 1.03-1.06
// times the wall time for --json with 10,000 names on 8 CPUs, 1.00-1.05
// elsewhere (10M lines, alternated pairs of 16 and 30 runs, load 12-62).
struct Stretch {
  unsigned long long begin = 0;
  unsigned long long end = 0;
  std::unique_ptr<Totals> totals;  // its lines and those it took in; freed once taken in
  std::string error;          // the first error of the stretches taken in
  bool saw_end_byte = false;  // in one of the stretches taken in
  bool out_of_memory = false;  // in one of them, or in taking one in
  bool utf8 = false;           // the log is read as UTF-8
  std::promise<void> done;    // set once the stretches it covers are all in
};

// True once nothing that follows can count: after a byte 0x1A, a read
// error or an allocation that failed, as in one pass.
bool ended(const Stretch& stretch) {
  return !stretch.error.empty() || stretch.saw_end_byte || stretch.out_of_memory;
}

// Appends the stretches of next, which follow those of into, as one pass would.
void take_in(Stretch* into, Stretch* next) {
  if (!ended(*into)) {
    into->error.swap(next->error);
    into->saw_end_byte = next->saw_end_byte;
    into->out_of_memory = next->out_of_memory;
    if (into->error.empty() && !into->out_of_memory) {
      try {
        into->totals->merge(*next->totals);
      } catch (const std::bad_alloc&) {
        into->out_of_memory = true;
      }
    }
  }
  next->totals.reset();
}

void read_stretch(const InputFile* file, const LineNeeds* needs, Stretch* stretch) {
  try {
    LogReader reader;
    reader.read_stretch(file, stretch->begin, stretch->end);
    if (stretch->utf8) reader.decode_utf8(Utf8Way::kInPlace);
    add_pieces(&reader, *needs, stretch->totals.get());
    stretch->error = reader.error();
    stretch->saw_end_byte = reader.saw_end_byte();
  } catch (const std::bad_alloc&) {
    stretch->out_of_memory = true;
  } catch (const NoConverter&) {
    // Given up as for memory: one pass meets it again on the caller's
    // thread, which says so.
    stretch->out_of_memory = true;
  }
}

// Takes in the stretches that follow stretch k in the merging order, each
// once it is done, and then says that stretch k is done.
void take_in_followers(std::vector<Stretch>* stretches, size_t k) {
  for (size_t step = 1; k % (2 * step) == 0 && k + step < stretches->size(); step *= 2) {
    Stretch& next = (*stretches)[k + step];
    next.done.get_future().wait();
    take_in(&(*stretches)[k], &next);
  }
  (*stretches)[k].done.set_value();
}

void read_and_take_in(const InputFile* file, const LineNeeds* needs, std::vector<Stretch>* stretches, size_t k) {
  read_stretch(file, needs, &(*stretches)[k]);
  take_in_followers(stretches, k);
}

std::thread start_thread(const InputFile* file, const LineNeeds* needs, std::vector<Stretch>* stretches, size_t k) {
  if (thread_starts_left == 0) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  if (thread_starts_left > 0) --thread_starts_left;
  return std::thread([=] {
    threads_started.fetch_add(1, std::memory_order_relaxed);
    read_and_take_in(file, needs, stretches, k);
  });
}

// The offset just after the first LF within kFarthestBoundary bytes from
// offset, where a piece starts whatever came before; 0 when there is none
// or the bytes cannot be read (the stretch that holds them then meets the
// error itself, in the log's order).
unsigned long long next_line_start(const InputFile& file, unsigned long long offset, unsigned long long size) {
  char buffer[4096];
  std::string error;
  unsigned long long limit = std::min(size, offset + kFarthestBoundary);
  while (offset < limit) {
    long got = file.read_at(offset, buffer, static_cast<size_t>(std::min<unsigned long long>(sizeof buffer, limit - offset)), &error);
    if (got <= 0) return 0;
    const void* lf = std::memchr(buffer, '\n', static_cast<size_t>(got));
    if (lf != nullptr) return offset + static_cast<unsigned long long>(static_cast<const char*>(lf) - buffer) + 1;
    offset += static_cast<unsigned long long>(got);
  }
  return 0;
}

// Where each stretch ends, the last at size; a boundary that cannot be
// placed is dropped, and its neighbours are one stretch.
std::vector<unsigned long long> stretch_ends(const InputFile& file, unsigned long long size, int count) {
  std::vector<unsigned long long> ends;
  unsigned long long last = 0;
  for (int k = 1; k < count; ++k) {
    unsigned long long nominal = size / static_cast<unsigned long long>(count) * static_cast<unsigned long long>(k);
    unsigned long long end = next_line_start(file, std::max(nominal, last), size);
    if (end == 0 || end >= size) continue;
    ends.push_back(end);
    last = end;
  }
  ends.push_back(size);
  return ends;
}

// Reads every stretch, each on a thread of its own where one starts, and
// merges them into totals; true when the log is to be read again in one
// pass (memory ran out, or latest_month came from lines after a 0x1A),
// the stretches' tables then freed (totals may hold part of a merge, for
// the caller to clear). threads and unthreaded have room for every stretch.
bool read_and_merge(const InputFile& file, const LineNeeds& needs, std::vector<Stretch>* stretches,
                    std::vector<std::thread>* threads, std::vector<size_t>* unthreaded,
                    const std::atomic<int>& latest_month, Totals* totals, std::string* error) {
  // A stretch whose thread cannot be started is read here after the first,
  // before this thread waits for any other.
  for (size_t k = 1; k < stretches->size(); ++k) {
    try {
      threads->push_back(start_thread(&file, &needs, stretches, k));
    } catch (const std::system_error&) {
      unthreaded->push_back(k);
    } catch (const std::bad_alloc&) {
      unthreaded->push_back(k);
    }
  }
  read_stretch(&file, &needs, &(*stretches)[0]);
  for (size_t k : *unthreaded) read_stretch(&file, &needs, &(*stretches)[k]);
  // Taken in from the last so that a stretch's followers are in before it is.
  for (size_t i = unthreaded->size(); i-- > 0;) take_in_followers(stretches, (*unthreaded)[i]);
  take_in_followers(stretches, 0);
  // Every stretch is in the first now, and a thread touches nothing of the
  // tables once its stretch is in: they are made before the joins.
  Stretch& first = (*stretches)[0];
  bool gave_up = first.out_of_memory;
  error->swap(first.error);
  if (!gave_up && error->empty()) {
    try {
      totals->merge(*first.totals);
      totals->publish();
      // A stretch after a 0x1A shared a month that did not count: the
      // names by month may lack lines of the months that did.
      if (totals->call_patterns().latest_month() < latest_month.load()) gave_up = true;
    } catch (const std::bad_alloc&) {
      gave_up = true;  // totals are cleared once the stretches' tables are freed
    }
  }
  for (std::thread& thread : *threads) thread.join();
  for (Stretch& stretch : *stretches) stretch.totals.reset();
  return gave_up;
}

}  // namespace

int stretch_count(unsigned long long size) {
  unsigned long long by_size = size / kStretchBytes;
  if (by_size < 2) return static_cast<int>(by_size);
  unsigned long long cpus = static_cast<unsigned long long>(usable_cpus());
  return static_cast<int>(std::min<unsigned long long>({by_size, cpus, kMostStretches}));
}

StretchOutcome read_in_stretches(const InputFile& file, unsigned long long size, int count, LogEncoding encoding,
                                 const LineNeeds& needs, Totals* totals, std::string* error) {
  std::atomic<int> latest_month{-1};  // shared by the stretches' call patterns
  std::vector<Stretch> stretches;
  std::vector<std::thread> threads;
  std::vector<size_t> unthreaded;
  try {
    std::vector<unsigned long long> ends = stretch_ends(file, size, count);
    if (ends.size() < 2) return StretchOutcome::kOnePass;
    stretches = std::vector<Stretch>(ends.size());
    for (size_t k = 0; k < stretches.size(); ++k) {
      Stretch& stretch = stretches[k];
      stretch.begin = k == 0 ? 0 : ends[k - 1];
      stretch.end = ends[k];
      stretch.utf8 = encoding == LogEncoding::kUtf8;
      // The first too: the caller's tables stay as they are until the
      // read is whole, and nothing needs making again when it is not.
      stretch.totals.reset(new Totals);
      stretch.totals->share_latest_month(&latest_month);
    }
    threads.reserve(stretches.size());
    unthreaded.reserve(stretches.size());
  } catch (const std::bad_alloc&) {
    return StretchOutcome::kOnePass;
  }
  if (!read_and_merge(file, needs, &stretches, &threads, &unthreaded, latest_month, totals, error))
    return StretchOutcome::kRead;
  error->clear();
  totals->clear();  // a merge into them may have stopped half way
  return StretchOutcome::kOnePass;
}

void stretch_thread_starts(int n) { thread_starts_left = n; }

int stretch_threads_started() { return threads_started.load(); }
