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

namespace {

// Whether the accounting month of day under closing_offset lies before
// the month before clock_month, a day 0 or a month 0 or 13 taken as the
// design's key takes it; false for a month no key brings back (14, 15).
bool lies_in_archived_month(DosDate day, MonthKey clock_month, int closing_offset) {
  // An offset moves a day at most one month; a key further away has
  // wrapped round the 128 years a date holds.
  const int kWrap = 128 * 12;
  int month = month_number(month_key(day, closing_offset));
  if (month < 0) return false;
  int calendar = date_year(day) * 12 + date_month(day) - 1;
  if (month > calendar + 1) month -= kWrap;
  if (month < calendar - 1) month += kWrap;
  return month < month_number(clock_month) - 1;
}

}  // namespace

bool is_archived_day(DosDate day, MonthKey clock_month, int closing_offset) {
  return weekday_of(day) >= 0 && lies_in_archived_month(day, clock_month, closing_offset);
}

ReportPeriod as_of_last_call(const ReportPeriod& period, std::optional<DosDate> last_call,
                             std::optional<DosDate> last_real_day) {
  if (period.today_source != TodaySource::kClock || !last_call ||
      !lies_in_archived_month(*last_call, period.this_month, period.closing_offset))
    return period;
  // A newest record of no day (a summary line, 1994/13/02) leaves today to
  // the newest call of a real day.
  std::optional<DosDate> day = weekday_of(*last_call) >= 0 ? last_call : last_real_day;
  if (!day || !is_archived_day(*day, period.this_month, period.closing_offset)) return period;
  return report_period(*day, TodaySource::kLastCall, period.closing_day, period.records);
}
