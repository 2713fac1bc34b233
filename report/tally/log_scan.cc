#include "report/tally/log_scan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <future>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "common/console.h"
#include "common/platform.h"
#include "report/read/log_reader.h"

namespace {

// A log smaller than two stretches of this size is read in one pass.
const unsigned long long kStretchBytes = 4ULL << 20;
// Each stretch keeps a chunk and tables of its own: few enough that
// memory stays small with many names.
const int kMostStretches = 8;
// The chunk of each stretch: the smallest reads that still cost little.
const size_t kStretchChunkBytes = 64 * 1024;

void print_debug_line(const CallRecord& call) {
  out_printf("day=%d time=%d long=%d pay=%ld bbs= %.*s // sum=%d sum_r=%d\n", static_cast<int16_t>(call.day),
             static_cast<int16_t>(call.time), static_cast<int16_t>(call.duration), static_cast<long>(call.pay),
             static_cast<int>(call.bbs_length), call.bbs, static_cast<int16_t>(call.sum),
             static_cast<int16_t>(call.sum_r));
}

// Classifies one line and adds it to the accumulators the reports need;
// the export's own tallies are chosen once for the read, not on each line.
template <bool kExportTallies>
void add_line(const char* line, size_t length, const LineNeeds& needs, Totals* totals) {
  int layout = classify_line(line, length);
  if (layout == 0) return;
  CallRecord call;
  if (layout == 1)
    parse_layout1(line, length, &call, needs.detail);
  else
    parse_layout2(line, length, &call, needs.detail);
  if (needs.debug_lines) print_debug_line(call);
  if (needs.months > 0) totals->add_month(call, needs.closing_offset);
  if (needs.bbs > 0) totals->add_bbs(call, needs.this_month, needs.closing_offset, needs.name_separator);
  if (needs.recent > 0) totals->add_recent(call);
  if (kExportTallies) totals->add_export(call, needs.closing_offset, needs.name_separator);
}

void add_pieces(LogReader* reader, const LineNeeds& needs, Totals* totals) {
  LogPiece piece;
  if (needs.export_tallies) {
    while (reader->next(&piece)) add_line<true>(piece.bytes, piece.line_length, needs, totals);
  } else {
    while (reader->next(&piece)) add_line<false>(piece.bytes, piece.line_length, needs, totals);
  }
}

// One part of the log, read on a thread of its own, that then takes in the
// parts after it as they finish: 2k + 1 into 2k, then 4k + 2 into 4k, and so
// on, so that after the last part only a few merges remain.
struct Stretch {
  unsigned long long begin = 0;
  unsigned long long end = 0;
  Totals* totals = nullptr;
  std::unique_ptr<Totals> own_totals;
  std::string error;     // the first error of the parts taken in
  bool saw_end_byte = false;  // by one of the parts taken in
  std::promise<void> done;   // set once the parts it covers are all in
};

// Appends the parts of next, which follow those of into, as one pass would.
void take_in(Stretch* into, Stretch* next) {
  // Nothing after a byte 0x1A belongs to the log, not even a read error.
  if (!into->error.empty() || into->saw_end_byte) return;
  into->error = next->error;
  into->saw_end_byte = next->saw_end_byte;
  if (into->error.empty()) into->totals->merge(*next->totals);
  next->own_totals.reset();
}

void read_stretch(const InputFile* file, const LineNeeds* needs, Stretch* stretch) {
  LogReader reader(kStretchChunkBytes);
  reader.read_stretch(file, stretch->begin, stretch->end);
  add_pieces(&reader, *needs, stretch->totals);
  stretch->error = reader.error();
  stretch->saw_end_byte = reader.saw_end_byte();
}

// Takes in the parts that follow part k in the merging order, each once it
// is done, and then says that part k is done.
void take_in_followers(std::vector<Stretch>* parts, size_t k) {
  for (size_t step = 1; k % (2 * step) == 0 && k + step < parts->size(); step *= 2) {
    Stretch& next = (*parts)[k + step];
    next.done.get_future().wait();
    take_in(&(*parts)[k], &next);
  }
  (*parts)[k].done.set_value();
}

void read_and_take_in(const InputFile* file, const LineNeeds* needs, std::vector<Stretch>* parts, size_t k) {
  read_stretch(file, needs, &(*parts)[k]);
  take_in_followers(parts, k);
}

// The offset just after the first LF at or after offset (a piece starts
// there whatever came before), or size when there is none.
unsigned long long next_line_start(const InputFile& file, unsigned long long offset, unsigned long long size,
                                   std::string* error) {
  char buffer[4096];
  while (offset < size) {
    long got = file.read_at(offset, buffer, sizeof buffer, error);
    if (got <= 0) return size;
    const void* lf = std::memchr(buffer, '\n', static_cast<size_t>(got));
    if (lf != nullptr) return offset + static_cast<unsigned long long>(static_cast<const char*>(lf) - buffer) + 1;
    offset += static_cast<unsigned long long>(got);
  }
  return size;
}

int choose_stretches(unsigned long long size) {
  unsigned long long by_size = size / kStretchBytes;
  unsigned cores = std::thread::hardware_concurrency();
  unsigned long long n = std::min<unsigned long long>({by_size, cores == 0 ? 1u : cores, kMostStretches});
  return static_cast<int>(n);
}

}  // namespace

bool scan_log(const char* path, const LineNeeds& needs, Totals* totals, std::string* error, int stretches) {
  InputFile file;
  if (!file.open(path, error)) return false;
  unsigned long long size = file.size();
  if (stretches == 0) stretches = choose_stretches(size);
  if (needs.debug_lines || size == 0 || stretches < 2) {
    LogReader reader;
    reader.read_whole(&file);
    add_pieces(&reader, needs, totals);
    totals->publish();
    *error = reader.error();
    return error->empty();
  }

  std::vector<Stretch> parts(static_cast<size_t>(stretches));
  unsigned long long begin = 0;
  for (size_t k = 0; k < parts.size(); ++k) {
    unsigned long long nominal = size / parts.size() * (k + 1);
    unsigned long long end = k + 1 == parts.size() ? size : next_line_start(file, std::max(nominal, begin), size, error);
    if (!error->empty()) return false;
    parts[k].begin = begin;
    parts[k].end = end;
    if (k == 0) {
      parts[k].totals = totals;
    } else {
      parts[k].own_totals.reset(new Totals);
      parts[k].totals = parts[k].own_totals.get();
    }
    begin = end;
  }
  // A stretch whose thread cannot be started is read here after the first,
  // before this thread waits for any other.
  keep_freed_memory();
  std::vector<std::thread> threads;
  std::vector<size_t> here;
  for (size_t k = 1; k < parts.size(); ++k) {
    try {
      threads.emplace_back(read_and_take_in, &file, &needs, &parts, k);
    } catch (const std::system_error&) {
      here.push_back(k);
    }
  }
  read_stretch(&file, &needs, &parts[0]);
  for (size_t k : here) read_stretch(&file, &needs, &parts[k]);
  // Taken in from the last so that a part's followers are in before it is.
  for (size_t i = here.size(); i-- > 0;) take_in_followers(&parts, here[i]);
  take_in_followers(&parts, 0);
  *error = parts[0].error;
  // The tables are made while the threads wind down: each is done with
  // everything here once its part is in.
  if (error->empty()) totals->publish();
  for (std::thread& thread : threads) thread.join();
  return error->empty();
}
