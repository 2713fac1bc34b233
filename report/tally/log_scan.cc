#include "report/tally/log_scan.h"

#include <cstdint>

#include "common/console.h"
#include "common/platform.h"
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

}  // namespace

void add_pieces(LogReader* reader, const LineNeeds& needs, Totals* totals) {
  LogPiece piece;
  if (needs.export_tallies) {
    while (reader->next(&piece)) add_line<true>(piece.bytes, piece.line_length, needs, totals);
  } else {
    while (reader->next(&piece)) add_line<false>(piece.bytes, piece.line_length, needs, totals);
  }
}

bool scan_log(const char* path, const LineNeeds& needs, Totals* totals, std::string* error, int stretches) {
  InputFile file;
  if (!file.open(path, error)) return false;
  unsigned long long size = file.size();
  if (!needs.debug_lines && size > 0) {
    if (stretches == 0) stretches = stretch_count(size);
    if (stretches >= 2 && read_in_stretches(file, size, stretches, needs, totals, error) == StretchOutcome::kRead)
      return error->empty();
  }
  LogReader reader;
  reader.read_whole(&file);
  if (needs.debug_lines)
    add_pieces_printed(&reader, needs, totals);
  else
    add_pieces(&reader, needs, totals);
  totals->publish();
  *error = reader.error();
  return error->empty();
}
