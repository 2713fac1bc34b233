// The run's report period: today, its accounting month and the closing
// day that shifts every date into its accounting month. Worked out once
// from the command line; the reports and exports read it.
#ifndef DAVO_REPORT_TALLY_REPORT_PERIOD_H
#define DAVO_REPORT_TALLY_REPORT_PERIOD_H

#include <optional>

#include "common/calendar.h"
#include "report/read/record_period.h"

// Where the run's today came from.
enum class TodaySource {
  kClock,   // the system date
  kOption,  // "-TODAY="
  kLastCall,  // the log's newest record, the log having ended long before the clock's today
};

struct ReportPeriod {
  DosDate today = 0;          // the date the reports take as today
  MonthKey this_month = 0;    // today's accounting month
  int closing_day = 0;        // the "-D" day, 0 for none
  int closing_offset = 0;     // days added to a date before its accounting month is taken
  TodaySource today_source = TodaySource::kClock;
  RecordPeriod records;       // the days whose records are read ("--begin=", "--end=")
};

// The days a closing day (1..31, 0 for none) adds to a date before its
// accounting month is taken: days 17..31 close a month that the dates
// after them start, so they count forward into the next; 1..16 count back.
int closing_offset_of(int closing_day);

// The period of today under closing_day (1..31, 0 for none), reading the
// records of records.
ReportPeriod report_period(DosDate today, TodaySource source, int closing_day, const RecordPeriod& records = RecordPeriod());

// True when day is a real day whose accounting month under
// closing_offset lies before the month before clock_month: a log whose
// newest record is of such a day has ended. The month is taken without
// the calendar's wrap (1980/01/05 under -D10 lies in 1979/12).
bool is_archived_day(DosDate day, MonthKey clock_month, int closing_offset);

// period as of the log's last call: when today is the clock's and the
// newest record (last_call, none for none) lies in an archived month,
// today becomes its day, or, for a record of no day (a summary line,
// 1994/13/02), the newest real day (last_real_day) where that is
// archived, so that an archived log shows its last month rather than
// zeros.
ReportPeriod as_of_last_call(const ReportPeriod& period, std::optional<DosDate> last_call,
                             std::optional<DosDate> last_real_day);

#endif
