// One log piece to the accumulators that the run needs: what the one pass
// and every stretch call on each piece their reader hands out.
#ifndef DAVO_REPORT_TALLY_LINE_HANDLERS_H
#define DAVO_REPORT_TALLY_LINE_HANDLERS_H

#include <cstddef>
#include <string_view>

#include "common/calendar.h"
#include "report/read/call_record.h"
#include "report/read/log_reader.h"
#include "report/read/record_period.h"
#include "report/tally/accumulators.h"

// What the listed reports need of each line, fixed before the log is read.
struct LineNeeds {
  bool bbs = false;            // both per-BBS tables
  bool recent = false;         // the recent list
  bool months = false;         // the month table
  bool call_patterns = false;  // weekday and hour, the dearest calls, names by month (fills bbs too)
  bool days = false;           // the calls of each day
  bool debug_lines = false;    // one line per record, in the log's order
  MonthKey this_month = 0;     // today's accounting month
  bool follow_archive = false; // today is the clock's: the this-month table follows the newest
                               // real day's month while that is archived (Totals::note_day)
  int closing_offset = 0;      // days added to a date before its accounting month is taken
  std::string_view name_separator;  // the two bytes at which BBS names are cut, empty for none
  RecordPeriod records;        // the records outside it are counted, and left out
};

// The fields a parse must read for needs: the start time and the name
// only when a table or a debug line shows them.
ParseDetail parse_detail_of(const LineNeeds& needs);

// Reads one line with detail (parse_detail_of(needs)) and adds its record,
// if it is one, to the accumulators needs names.
void add_line(const char* line, size_t length, const LineNeeds& needs, ParseDetail detail, Totals* totals);

// True when needs asks for the month table and nothing else (-F), every
// record kept.
bool needs_months_only(const LineNeeds& needs);
// add_line for needs of which needs_months_only holds, without testing
// what those needs leave out, the parse and the month's sums made one
// body: the reader of every line of such a run, tested against its plain
// twin add_line. -F, 1M lines on 1 CPU: 0.94 of the time on the log whose
// day changes every line, 0.95 on bench's (alternated pairs, load 4-7 on
// 15 CPUs shared with other builds); 10M lines on 8 CPUs: 0.94 of the CPU
// time; 9 % fewer instructions.
void add_month_line(const char* line, size_t length, const LineNeeds& needs, Totals* totals);

// add_line for every piece of reader. With debug lines it stops as soon as
// the output fails: the lines after that would be lost.
void add_pieces(LogReader* reader, const LineNeeds& needs, Totals* totals);

#endif
