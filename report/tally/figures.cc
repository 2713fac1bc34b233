/*
 * Turns finished totals into the figures a report shows: sums with averages, sorted rows, yearly
 * groups, projections to a month's end and lists of an accounting month's days. The functions keep
 * no state. Sorted lists hold pointers to the caller's totals, which must outlive them. The day
 * lists feed calls_of_days(), which fills in the days without calls.
 */
#include "report/tally/figures.h"

#include <algorithm>

#include "common/quotients.h"
#include "report/tally/call_patterns.h"

namespace {

// Sums over n rows, and their average per row.
TableSums table_sums(const Sums& total, uint32_t n) {
  TableSums sums{total, {0, 0, 0}, static_cast<int>(n)};
  // Without rows the averages stay 0, and nothing is divided by zero.
  if (n == 0) return sums;
  sums.average = Sums{rounded_quotient(total.fee, n), rounded_quotient(total.minutes, n),
                      rounded_quotient(total.count, n)};
  return sums;
}

uint32_t projected(uint32_t value, const MonthProgress& progress) {
  // The product is taken in 64 bits, as a large fee times 31 can exceed 32. A value of 100 after
  // 10 of 30 days gives 300. passed must not be 0, which month_progress() ensures.
  return static_cast<uint32_t>(wide_rounded_quotient(static_cast<uint64_t>(value) * progress.length, progress.passed));
}

}  // namespace

TableSums bbs_sums(const std::vector<BbsTotal*>& table) {
  Sums total{0, 0, 0};
  uint32_t n = 0;
  for (const BbsTotal* entry : table) {
    // Names without calls would lower the average, so they are not counted as rows; names with
    // only free calls are.
    if (entry->sums.count == 0) continue;
    add_sums(&total, entry->sums);
    ++n;
  }
  return table_sums(total, n);
}

std::vector<const BbsTotal*> bbs_by_fee(const std::vector<BbsTotal*>& table) {
  std::vector<const BbsTotal*> rows(table.begin(), table.end());
  // Higher fee first, then more calls; rows equal in both keep the table's order, which needs the
  // stable sort.
  std::stable_sort(rows.begin(), rows.end(), [](const BbsTotal* a, const BbsTotal* b) {
    return a->sums.fee > b->sums.fee || (a->sums.fee == b->sums.fee && a->sums.count > b->sums.count);
  });
  return rows;
}

std::vector<const MonthTotal*> months_newest_first(const std::vector<MonthTotal*>& months) {
  std::vector<const MonthTotal*> rows(months.begin(), months.end());
  // Keys are unique: no tie to keep in order.
  std::sort(rows.begin(), rows.end(), [](const MonthTotal* a, const MonthTotal* b) { return a->key > b->key; });
  return rows;
}

std::optional<DosDate> last_call(const RecentAccess* recent) {
  const RecentAccess& latest = recent[kRecentSlots - 1];
  if (latest.kind == RecentKind::kEmpty) return std::nullopt;
  return latest.day;
}

TableSums month_sums(const std::vector<MonthTotal*>& months, MonthKey current) {
  Sums total{0, 0, 0};
  uint32_t n = 0;
  for (const MonthTotal* month : months) {
    // The current month is unfinished and would distort the average. With fees of 300, 0 and 500
    // and a current month of 90, the total is 800 over 2 months, an average of 400.
    if (month->key == current || month->sums.fee == 0) continue;
    add_sums(&total, month->sums);
    ++n;
  }
  return table_sums(total, n);
}

std::vector<YearFigures> years_newest_first(const std::vector<MonthTotal*>& months, MonthKey current) {
  std::vector<YearFigures> years;
  for (const MonthTotal* month : months_newest_first(months)) {
    int year = date_year(month->key);
    // Comparing with the last year alone is enough because the months come sorted, so those of a
    // year are adjacent.
    if (years.empty() || years.back().year != year) years.push_back(YearFigures{year, {0, 0, 0}, 0, 0});
    YearFigures& figures = years.back();
    // The year's sums take in the current month too; the completed figures below leave it out.
    add_sums(&figures.sums, month->sums);
    // As month_sums counts a month.
    if (month->key == current || month->sums.fee == 0) continue;
    figures.completed_fee += month->sums.fee;
    ++figures.completed_months;
  }
  return years;
}

MonthProgress month_progress(DosDate today, int closing_offset) {
  // The offset is added to the packed date, so a day field past 31 carries into the month. With an
  // offset of 11, 20 March becomes day 31 of March, and 21 March becomes day 0 of April.
  DosDate shifted = static_cast<DosDate>(today + closing_offset);
  uint32_t passed = static_cast<uint32_t>(date_day(shifted));
  // The one day of a month whose shifted day field is 0 counts as its first.
  if (passed == 0) passed = 1;
  return MonthProgress{passed, static_cast<uint32_t>(days_in_month(date_year(shifted), date_month(shifted)))};
}

std::vector<DosDate> days_of_month(MonthKey key, int closing_offset) {
  // An offset moves a day at most half a month: the calendar month before
  // the key's, its own and the next hold every day of it.
  std::vector<DosDate> days;
  int number = month_number(key);
  for (int n = number - 1; n <= number + 1; ++n) {
    int year = n / 12, month = n % 12 + 1;
    // Leaves out years a DosDate cannot hold. A key without a real month has number -1, which
    // leads to year 0 here, so its list is empty.
    if (year < 1980 || year > 2107) continue;
    for (int d = 1; d <= days_in_month(year, month); ++d) {
      DosDate day = date_of(year, month, d);
      if (month_key(day, closing_offset) == key) days.push_back(day);
    }
  }
  return days;
}

std::vector<DosDate> month_days_to(DosDate today, int closing_offset) {
  MonthKey key = month_key(today, closing_offset);
  std::vector<DosDate> days;
  int year = date_year(today), month = date_month(today), day = date_day(today);
  // Walks back from today until a day belongs to another accounting month, then turns the list
  // round to oldest first. If today is no calendar day, the list is empty.
  while (is_calendar_day(year, month, day) && month_key(date_of(year, month, day), closing_offset) == key) {
    days.push_back(date_of(year, month, day));
    if (--day > 0) continue;
    if (--month == 0) {
      if (--year < 1980) break;
      month = 12;
    }
    day = days_in_month(year, month);
  }
  std::reverse(days.begin(), days.end());
  return days;
}

std::vector<DayCalls> calls_of_days(const std::vector<DayCalls>& days, const std::vector<DosDate>& dates) {
  std::vector<DayCalls> of_dates;
  for (DosDate day : dates) {
    // The binary search needs days in ascending order. dates may be in any order: the result has
    // one row per date, in the same order, with zero sums where no call was made.
    auto found = std::lower_bound(days.begin(), days.end(), day,
                                  [](const DayCalls& calls, DosDate d) { return calls.day < d; });
    bool called = found != days.end() && found->day == day;
    of_dates.push_back(DayCalls{day, called ? found->sums : CallSums{0, 0, 0}});
  }
  return of_dates;
}

std::vector<DayCalls> calls_of_month_days(const std::vector<DayCalls>& days, MonthKey key, int closing_offset) {
  return calls_of_days(days, days_of_month(key, closing_offset));
}

const MonthTotal* month_of(const std::vector<MonthTotal*>& months, MonthKey key) {
  for (const MonthTotal* month : months)
    if (month->key == key) return month;
  return nullptr;
}

Sums projected_sums(const Sums& sums, const MonthProgress& progress) {
  return Sums{projected(sums.fee, progress), projected(sums.minutes, progress), projected(sums.count, progress)};
}
