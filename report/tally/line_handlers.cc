#include "report/tally/line_handlers.h"

#include <cstdint>

#include "common/console.h"
#include "common/platform/output.h"

namespace {

void print_debug_line(const CallRecord& call) {
  out_printf("day=%d time=%d long=%d pay=%ld bbs= %.*s // sum=%d sum_r=%d\n", static_cast<int16_t>(call.day),
             static_cast<int16_t>(call.time), static_cast<int16_t>(call.duration), static_cast<long>(call.pay),
             static_cast<int>(call.bbs_length), call.bbs, static_cast<int16_t>(call.sum),
             static_cast<int16_t>(call.sum_r));
}

}  // namespace

ParseDetail parse_detail_of(const LineNeeds& needs) {
  bool full = needs.bbs || needs.recent || needs.call_patterns || needs.debug_lines;
  return full ? ParseDetail::kFull : ParseDetail::kMonthSums;
}

void add_line(const char* line, size_t length, const LineNeeds& needs, ParseDetail detail, Totals* totals) {
  CallRecord call;
  if (read_record(line, length, &call, detail) == 0) return;
  totals->count_record();
  if (needs.debug_lines) print_debug_line(call);
  // Two flags tested on every record are cheaper than the period's days.
  if (!needs.records.all() && !needs.records.keeps(call)) return;
  // Which day is the newest matters to a clock's today or to a period only.
  if (needs.follow_archive || !needs.records.all())
    totals->note_day(call.day, needs.this_month, needs.closing_offset, needs.follow_archive);
  if (needs.months) totals->add_month(call, needs.closing_offset);
  // The names by month are kept by per-BBS entry: the call patterns need the tables.
  int pattern_month = needs.call_patterns ? totals->add_call_patterns(call, needs.closing_offset) : -1;
  if (needs.bbs || needs.call_patterns)
    totals->add_bbs(call, needs.this_month, needs.closing_offset, needs.name_separator, pattern_month);
  if (needs.recent) totals->add_recent(call);
  if (needs.days) totals->add_day(call);
}

bool needs_months_only(const LineNeeds& needs) {
  return needs.months && !needs.bbs && !needs.recent && !needs.call_patterns && !needs.days && !needs.debug_lines &&
         needs.records.all();
}

// Flattened: called apart, the parse and add_month pass the record
// through memory and cost 1.11 times this body's instructions.
__attribute__((flatten)) void add_month_line(const char* line, size_t length, const LineNeeds& needs, Totals* totals) {
  CallRecord call;
  if (read_record<ParseDetail::kMonthSums>(line, length, &call) == 0) return;
  totals->count_record();
  if (needs.follow_archive) totals->note_day(call.day, needs.this_month, needs.closing_offset, true);
  totals->add_month(call, needs.closing_offset);
}

namespace {

// The loop of add_pieces over one of the reader's ways of handing out pieces.
template <bool (LogReader::*kNext)(LogPiece*)>
void add_each_piece(LogReader* reader, const LineNeeds& needs, Totals* totals) {
  const ParseDetail detail = parse_detail_of(needs);
  LogPiece piece;
  while ((!needs.debug_lines || !out_failed()) && (reader->*kNext)(&piece))
    add_line(piece.bytes, piece.line_length, needs, detail, totals);
}

// add_each_piece for a run that needs the month table alone.
template <bool (LogReader::*kNext)(LogPiece*)>
void add_each_month_piece(LogReader* reader, const LineNeeds& needs, Totals* totals) {
  LogPiece piece;
  while ((reader->*kNext)(&piece)) add_month_line(piece.bytes, piece.line_length, needs, totals);
}

}  // namespace

void add_pieces(LogReader* reader, const LineNeeds& needs, Totals* totals) {
  bool utf8 = reader->reads_utf8_in_place();
  if (needs_months_only(needs))
    utf8 ? add_each_month_piece<&LogReader::next_utf8>(reader, needs, totals)
         : add_each_month_piece<&LogReader::next>(reader, needs, totals);
  else
    utf8 ? add_each_piece<&LogReader::next_utf8>(reader, needs, totals)
         : add_each_piece<&LogReader::next>(reader, needs, totals);
}
