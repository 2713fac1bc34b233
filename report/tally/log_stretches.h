// The read of one log in stretches on threads, merged in the log's order:
// the speed machinery behind scan_log, which alone calls it.
#ifndef DAVO_REPORT_TALLY_LOG_STRETCHES_H
#define DAVO_REPORT_TALLY_LOG_STRETCHES_H

#include <string>

#include "common/platform/files.h"
#include "report/read/log_encoding.h"
#include "report/tally/accumulators.h"
#include "report/tally/line_handlers.h"

// How many stretches a log of size bytes is read in: by its size, the
// CPUs this process may use and a fixed most; below 2, one pass.
int stretch_count(unsigned long long size);

// How a read in stretches ended.
enum class StretchOutcome {
  kRead,       // totals hold the log, or error says why not
  kOnePass,    // nothing read (no boundary, memory ran out, a month shared after a 0x1A): totals are empty
};

// Reads file, of size bytes and in encoding (not kDetect), in up to count
// stretches into totals.
StretchOutcome read_in_stretches(const InputFile& file, unsigned long long size, int count, LogEncoding encoding,
                                 const LineNeeds& needs, Totals* totals, std::string* error);

// Test seam: from now on only the next n thread starts succeed (-1: all);
// a stretch whose thread does not start is read on the calling thread.
void stretch_thread_starts(int n);

// Test seam: how many reading threads have started in this process.
int stretch_threads_started();

#endif
