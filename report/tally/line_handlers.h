// One log piece to the accumulators that the run needs: what the one pass
// and every stretch call on each piece their reader hands out.
#ifndef DAVO_REPORT_TALLY_LINE_HANDLERS_H
#define DAVO_REPORT_TALLY_LINE_HANDLERS_H

#include <string_view>

#include "common/calendar.h"
#include "report/read/call_record.h"
#include "report/read/log_reader.h"
#include "report/read/record_period.h"
#include "report/tally/accumulators.h"

// What the listed reports need of each line, fixed before the log is read.
struct LineNeeds {
  int bbs = 0;
  int recent = 0;
  int months = 0;
  ParseDetail detail = ParseDetail::kFull;
  MonthKey this_month = 0;      // today's accounting month
  int closing_offset = 0;       // days added to a date before its accounting month is taken
  std::string_view name_separator;  // the two bytes at which BBS names are cut, empty for none
  bool debug_lines = false;     // one line per record, in the log's order
  bool call_patterns = false;   // weekday and hour, the dearest calls, names by month
  RecordPeriod records;         // the records outside it are counted, and left out
};

// Adds every piece of reader to totals.
void add_pieces(LogReader* reader, const LineNeeds& needs, Totals* totals);

// add_pieces with a line printed for each record: it ends as soon as the
// output fails, the lines after that would be lost.
void add_pieces_printed(LogReader* reader, const LineNeeds& needs, Totals* totals);

#endif
