#include "report/tally/log_scan.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "common/console.h"
#include "common/platform/files.h"
#include "common/platform/output.h"
#include "report/read/log_reader.h"
#include "report/tally/log_stretches.h"

namespace {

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
  CallRecord call;
  int layout = read_record(line, length, &call, needs.detail);
  if (layout == 0) return;
  totals->count_record();
  if (needs.debug_lines) print_debug_line(call);
  if (needs.months > 0) totals->add_month(call, needs.closing_offset);
  if (needs.bbs > 0) totals->add_bbs(call, needs.this_month, needs.closing_offset, needs.name_separator);
  if (needs.recent > 0) totals->add_recent(call);
  if (kExportTallies) totals->add_export(call, needs.closing_offset, needs.name_separator);
}

// add_line for a read without debug lines that needs what the flags name:
// what the run does not use costs no test on each line.
template <bool kMonths, bool kBbs, bool kRecent, bool kExportTallies>
void add_needed(LogReader* reader, const LineNeeds& needs, Totals* totals) {
  constexpr ParseDetail kDetail = kBbs || kRecent || kExportTallies ? ParseDetail::kFull : ParseDetail::kMonthSums;
  LogPiece piece;
  while (reader->next(&piece)) {
    CallRecord call;
    if (read_record<kDetail>(piece.bytes, piece.line_length, &call) == 0) continue;
    totals->count_record();
    if (kMonths) totals->add_month(call, needs.closing_offset);
    if (kBbs) totals->add_bbs(call, needs.this_month, needs.closing_offset, needs.name_separator);
    if (kRecent) totals->add_recent(call);
    if (kExportTallies) totals->add_export(call, needs.closing_offset, needs.name_separator);
  }
}

// The add_needed of the needs: one of sixteen, chosen flag by flag.
template <bool... kChosen>
void add_as_needed(LogReader* reader, const LineNeeds& needs, Totals* totals) {
  constexpr size_t kNext = sizeof...(kChosen);
  if constexpr (kNext == 4) {
    add_needed<kChosen...>(reader, needs, totals);
  } else {
    bool flags[] = {needs.months > 0, needs.bbs > 0, needs.recent > 0, needs.export_tallies};
    if (flags[kNext])
      add_as_needed<kChosen..., true>(reader, needs, totals);
    else
      add_as_needed<kChosen..., false>(reader, needs, totals);
  }
}

// The read with a line printed for each record: it ends as soon as the
// output fails, the lines after that would be lost.
void add_pieces_printed(LogReader* reader, const LineNeeds& needs, Totals* totals) {
  LogPiece piece;
  // A printed line costs far more than this test.
  while (!out_failed() && reader->next(&piece)) {
    if (needs.export_tallies)
      add_line<true>(piece.bytes, piece.line_length, needs, totals);
    else
      add_line<false>(piece.bytes, piece.line_length, needs, totals);
  }
}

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

void add_pieces(LogReader* reader, const LineNeeds& needs, Totals* totals) {
  // The fields read follow from what is added, unless the caller asks for
  // a detail that nothing added uses.
  bool detail_follows = needs.detail == ParseDetail::kFull ||
                        (needs.bbs == 0 && needs.recent == 0 && !needs.export_tallies);
  if (!needs.debug_lines && detail_follows) {
    add_as_needed<>(reader, needs, totals);
    return;
  }
  LogPiece piece;
  if (needs.export_tallies) {
    while (reader->next(&piece)) add_line<true>(piece.bytes, piece.line_length, needs, totals);
  } else {
    while (reader->next(&piece)) add_line<false>(piece.bytes, piece.line_length, needs, totals);
  }
}

bool scan_log(const char* path, const LineNeeds& needs, Totals* totals, std::string* error, int stretches) {
  ScanFacts facts;
  return scan_log(LogSource{path}, needs, totals, &facts, error, stretches);
}

bool scan_log(const LogSource& source, const LineNeeds& needs, Totals* totals, ScanFacts* facts, std::string* error,
              int stretches) {
  InputFile file;
  bool standard_input = std::strcmp(source.path, kStandardInput) == 0;
  if (!(standard_input ? file.open_standard_input(error) : file.open(source.path, error))) return false;
  unsigned long long size = standard_input ? 0 : file.size();
  std::string ahead;
  if (!choose_encoding(&file, size, source.encoding, &facts->encoding, &ahead, error)) return false;
  if (!needs.debug_lines && size > 0) {
    if (stretches == 0) stretches = stretch_count(size);
    if (stretches >= 2 &&
        read_in_stretches(file, size, stretches, facts->encoding, needs, totals, error) == StretchOutcome::kRead) {
      facts->empty = false;
      return error->empty();
    }
  }
  LogReader reader;
  reader.read_whole(&file, std::move(ahead));
  if (facts->encoding == LogEncoding::kUtf8) reader.decode_utf8();
  if (needs.debug_lines)
    add_pieces_printed(&reader, needs, totals);
  else
    add_pieces(&reader, needs, totals);
  totals->publish();
  facts->empty = !reader.read_any();
  *error = reader.error();
  return error->empty();
}
