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

ReportPeriod as_of_last_call(const ReportPeriod& period, std::optional<DosDate> last_call) {
  if (period.today_source != TodaySource::kClock || !last_call || weekday_of(*last_call) < 0) return period;
  int month = month_number(month_key(*last_call, period.closing_offset));
  if (month < 0 || month >= month_number(period.this_month) - 1) return period;
  return report_period(*last_call, TodaySource::kLastCall, period.closing_day, period.records);
}
