// Reading the whole log into the accumulators: in one pass, or, for a
// large log, in stretches on several threads whose totals are merged in
// the stretches' order, exactly as one pass would have added them.
#ifndef DAVO_REPORT_TALLY_LOG_SCAN_H
#define DAVO_REPORT_TALLY_LOG_SCAN_H

#include <string>
#include <string_view>

#include "report/read/log_encoding.h"
#include "report/tally/accumulators.h"
#include "report/tally/line_handlers.h"

// The log to read and how its bytes are to be taken.
struct LogSource {
  const char* path;  // kStandardInput: standard input
  LogEncoding encoding = LogEncoding::kDetect;
};

// The log name that stands for standard input.
constexpr char kStandardInput[] = "-";

// What a read found besides the totals.
struct ScanFacts {
  bool empty = true;  // the log held no byte at all
  LogEncoding encoding = LogEncoding::kCp932;  // as it was read
};

// Reads the log into totals; false with the system's reason in error when
// it cannot be read to its end. stretches: how many parts to read side by
// side; 0 chooses by the log's size and the CPUs this process may use;
// under a limit of the address space, one pass whatever it says.
// Stretches that run out of memory give way to one pass; when that runs
// out too, std::bad_alloc is thrown. The debug lines stop once the output
// has failed.
bool scan_log(const LogSource& source, const LineNeeds& needs, Totals* totals, ScanFacts* facts, std::string* error,
              int stretches = 0);

// scan_log of the file at path, its encoding detected.
bool scan_log(const char* path, const LineNeeds& needs, Totals* totals, std::string* error, int stretches = 0);

#endif
