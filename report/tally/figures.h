// The figures that the printed reports and the exports both show: the sums
// and averages of a table, its rows in report order, the forecast.
#ifndef DAVO_REPORT_TALLY_FIGURES_H
#define DAVO_REPORT_TALLY_FIGURES_H

#include <cstdint>
#include <optional>
#include <vector>

#include "common/calendar.h"
#include "report/tally/accumulators.h"
#include "report/tally/call_days.h"
#include "report/tally/sums.h"

// Sums over the BBSes of a per-BBS table that were called, and their
// average per BBS called.
TableSums bbs_sums(const std::vector<BbsTotal*>& table);

// A per-BBS table by fee, then count, largest first; BBSes of equal fee and
// count keep their order of first occurrence, so the called come first.
std::vector<const BbsTotal*> bbs_by_fee(const std::vector<BbsTotal*>& table);

// The month table newest first.
std::vector<const MonthTotal*> months_newest_first(const std::vector<MonthTotal*>& months);

// The date of the log's newest record as the recent list orders them (by
// date, then start time), summary lines included; none when the list
// holds no access.
std::optional<DosDate> last_call(const RecentAccess* recent);

// Sums over the completed months (all but current) that have a fee, and
// their average per such month.
TableSums month_sums(const std::vector<MonthTotal*>& months, MonthKey current);

// The months of one calendar year, taken by the year of each month key.
struct YearFigures {
  int year;
  Sums sums;                  // every month of the year
  uint32_t completed_fee;     // the fees of its completed months with a fee
  uint32_t completed_months;  // how many months those are
};

// The years of the month table, newest first; current is today's
// accounting month, which is not completed.
std::vector<YearFigures> years_newest_first(const std::vector<MonthTotal*>& months, MonthKey current);

// Days of the accounting month passed and its length.
struct MonthProgress {
  uint32_t passed;
  uint32_t length;
};

// How far the accounting month of today has run under the closing-day offset.
MonthProgress month_progress(DosDate today, int closing_offset);

// The real days of the accounting month key under the closing-day offset,
// first to last.
std::vector<DosDate> days_of_month(MonthKey key, int closing_offset);

// The real days of today's accounting month under the closing-day offset,
// from its first day to today: the days back from today that share its
// key. Where the key wraps past 2107 or before 1980, so that days 128 years
// apart share it, only today's side counts.
std::vector<DosDate> month_days_to(DosDate today, int closing_offset);

// Each of dates with its calls from days (oldest first, as CallDays gives
// them); a day without calls has none.
std::vector<DayCalls> calls_of_days(const std::vector<DayCalls>& days, const std::vector<DosDate>& dates);

// Every real day of the accounting month key under the closing-day offset,
// first to last, with its calls from days.
std::vector<DayCalls> calls_of_month_days(const std::vector<DayCalls>& days, MonthKey key, int closing_offset);

// The month of key in the table, or null when it has no call.
const MonthTotal* month_of(const std::vector<MonthTotal*>& months, MonthKey key);

// Sums scaled from the days passed to the whole month, each rounded half up.
Sums projected_sums(const Sums& sums, const MonthProgress& progress);

#endif
