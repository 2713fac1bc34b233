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

// Classifies one line and adds it to the accumulators the reports need;
// the export's own tallies are chosen once for the read, not on each line.
template <bool kCallPatterns>
void add_line(const char* line, size_t length, const LineNeeds& needs, Totals* totals) {
  CallRecord call;
  int layout = read_record(line, length, &call, needs.detail);
  if (layout == 0) return;
  totals->count_record();
  if (needs.debug_lines) print_debug_line(call);
  if (!needs.records.keeps(call)) return;
  if (needs.months > 0) totals->add_month(call, needs.closing_offset);
  if (needs.bbs > 0) totals->add_bbs(call, needs.this_month, needs.closing_offset, needs.name_separator);
  if (needs.recent > 0) totals->add_recent(call);
  if (kCallPatterns) totals->add_call_patterns(call, needs.closing_offset, needs.name_separator);
}

// add_line for a read without debug lines that needs what the flags name:
// what the run does not use costs no test on each line.
template <bool kMonths, bool kBbs, bool kRecent, bool kCallPatterns, bool kPeriod>
void add_needed(LogReader* reader, const LineNeeds& needs, Totals* totals) {
  constexpr ParseDetail kDetail = kBbs || kRecent || kCallPatterns ? ParseDetail::kFull : ParseDetail::kMonthSums;
  LogPiece piece;
  while (reader->next(&piece)) {
    CallRecord call;
    if (read_record<kDetail>(piece.bytes, piece.line_length, &call) == 0) continue;
    totals->count_record();
    if (kPeriod && !needs.records.keeps(call)) continue;
    if (kMonths) totals->add_month(call, needs.closing_offset);
    if (kBbs) totals->add_bbs(call, needs.this_month, needs.closing_offset, needs.name_separator);
    if (kRecent) totals->add_recent(call);
    if (kCallPatterns) totals->add_call_patterns(call, needs.closing_offset, needs.name_separator);
  }
}

// The add_needed of the needs: one of 32, chosen flag by flag. The period
// is a flag too: tested on every record, it cost -MM of 200,000 generated
// lines 78.3 M instructions against 74.1 M without it (callgrind).
template <bool... kChosen>
void add_as_needed(LogReader* reader, const LineNeeds& needs, Totals* totals) {
  constexpr size_t kNext = sizeof...(kChosen);
  if constexpr (kNext == 5) {
    add_needed<kChosen...>(reader, needs, totals);
  } else {
    bool flags[] = {needs.months > 0, needs.bbs > 0, needs.recent > 0, needs.call_patterns, !needs.records.all()};
    if (flags[kNext])
      add_as_needed<kChosen..., true>(reader, needs, totals);
    else
      add_as_needed<kChosen..., false>(reader, needs, totals);
  }
}

}  // namespace

void add_pieces_printed(LogReader* reader, const LineNeeds& needs, Totals* totals) {
  LogPiece piece;
  // A printed line costs far more than this test.
  while (!out_failed() && reader->next(&piece)) {
    if (needs.call_patterns)
      add_line<true>(piece.bytes, piece.line_length, needs, totals);
    else
      add_line<false>(piece.bytes, piece.line_length, needs, totals);
  }
}

void add_pieces(LogReader* reader, const LineNeeds& needs, Totals* totals) {
  // The fields read follow from what is added, unless the caller asks for
  // a detail that nothing added uses.
  bool detail_follows = needs.detail == ParseDetail::kFull ||
                        (needs.bbs == 0 && needs.recent == 0 && !needs.call_patterns);
  if (!needs.debug_lines && detail_follows) {
    add_as_needed<>(reader, needs, totals);
    return;
  }
  LogPiece piece;
  if (needs.call_patterns) {
    while (reader->next(&piece)) add_line<true>(piece.bytes, piece.line_length, needs, totals);
  } else {
    while (reader->next(&piece)) add_line<false>(piece.bytes, piece.line_length, needs, totals);
  }
}
