#include "report/tally/report_period.h"

#include "report/tally/accumulators.h"
#include "report/tally/call_patterns.h"

int closing_offset_of(int closing_day) {
  if (closing_day >= 17) return 32 - closing_day;
  if (closing_day >= 1) return -1 - closing_day;
  return 0;
}

ReportPeriod report_period(DosDate today, TodaySource source, int closing_day, const RecordPeriod& records) {
  ReportPeriod period;
  period.today = today;
  period.closing_day = closing_day;
  period.closing_offset = closing_offset_of(closing_day);
  period.this_month = month_key(today, period.closing_offset);
  period.today_source = source;
  period.records = records;
  return period;
}

bool is_archived_day(DosDate day, MonthKey clock_month, int closing_offset) {
  if (weekday_of(day) < 0) return false;
  // An offset moves a real day at most one month; a key further away has
  // wrapped round the 128 years a date holds.
  const int kWrap = 128 * 12;
  int month = month_number(month_key(day, closing_offset));
  int calendar = month_number(static_cast<MonthKey>(day & 0xFFE0));
  if (month > calendar + 1) month -= kWrap;
  if (month < calendar - 1) month += kWrap;
  return month < month_number(clock_month) - 1;
}

ReportPeriod as_of_last_call(const ReportPeriod& period, std::optional<DosDate> last_call) {
  if (period.today_source != TodaySource::kClock || !last_call ||
      !is_archived_day(*last_call, period.this_month, period.closing_offset))
    return period;
  return report_period(*last_call, TodaySource::kLastCall, period.closing_day, period.records);
}
