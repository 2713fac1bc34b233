#include "report/tally/log_scan.h"

#include <cstring>
#include <string>
#include <utility>

#include "common/platform/cpus_memory.h"
#include "common/platform/files.h"
#include "common/platform/output.h"
#include "report/read/log_reader.h"
#include "report/tally/line_handlers.h"
#include "report/tally/log_stretches.h"

namespace {

// The encoding of an open log of size bytes (0: a stream), read from its
// first bytes when asked is kDetect; a stream's bytes read for it are
// appended to ahead. False with the system's reason in error.
bool choose_encoding(InputFile* file, unsigned long long size, LogEncoding asked, LogEncoding* encoding,
                     std::string* ahead, std::string* error) {
  *encoding = asked;
  if (asked != LogEncoding::kDetect) return true;
  // On the stack: a file's first bytes are read again by the reader, and
  // a read that finds memory short must still give way to one pass.
  char sample[kDetectBytes];
  size_t got = 0;
  bool whole;
  if (size > 0) {
    long n = file->read_at(0, sample, sizeof sample, error);
    if (n < 0) return false;
    got = static_cast<size_t>(n);
    whole = size <= got;
  } else {
    long n = 1;
    while (got < sizeof sample && (n = file->read(sample + got, sizeof sample - got, error)) > 0)
      got += static_cast<size_t>(n);
    if (n < 0) return false;
    whole = n == 0;
    ahead->assign(sample, got);
  }
  *encoding = detect_log_encoding(sample, got, whole);
  return true;
}

}  // namespace

bool scan_log(const char* path, const LineNeeds& needs, Totals* totals, std::string* error, int stretches) {
  ScanFacts facts;
  return scan_log(LogSource{path}, needs, totals, &facts, error, stretches);
}

bool scan_log(const LogSource& source, const LineNeeds& needs, Totals* totals, ScanFacts* facts, std::string* error,
              int stretches) {
  InputFile file;
  bool standard_input = std::strcmp(source.path, kStandardInput) == 0;
  if (!(standard_input ? file.open_standard_input(error) : file.open(source.path, error))) return false;
  // Standard input that is a regular file not yet read into reads as a
  // named log (davo -F - < LOG: 0.90 of davo -F LOG, 10,000,000 lines on 8
  // CPUs; 3.17 in one pass); a pipe, a terminal or a file partly read, in
  // one pass from where it stands.
  unsigned long long size = standard_input && file.read_offset() != 0 ? 0 : file.size();
  std::string ahead;
  if (!choose_encoding(&file, size, source.encoding, &facts->encoding, &ahead, error)) return false;
  // Under a limit of the address space, one pass, which needs the least:
  // a limit that one pass survives, the log survives.
  if (!needs.debug_lines && size > 0 && !address_space_limited()) {
    if (stretches == 0) stretches = stretch_count(size);
    if (stretches >= 2 &&
        read_in_stretches(file, size, stretches, facts->encoding, needs, totals, error) == StretchOutcome::kRead) {
      // Standard input is left at its end, as one pass leaves it, for the
      // next reader of the same file.
      file.set_read_offset(size);
      facts->empty = false;
      return error->empty();
    }
  }
  LogReader reader;
  reader.read_whole(&file, std::move(ahead));
  if (facts->encoding == LogEncoding::kUtf8) reader.decode_utf8(Utf8Way::kInPlace);
  add_pieces(&reader, needs, totals);
  totals->publish();
  facts->empty = !reader.read_any();
  *error = reader.error();
  return error->empty();
}
