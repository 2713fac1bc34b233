/*
 * Turns the totals of a finished reading into one ExportTables that the export formats share, and
 * holds the small text and unit conversions they use while writing. collect_export_tables fills
 * the sections one after another; the shares by name come after the months, because they read the
 * month table already built. Most values are copied, but the BBS rows stay pointers, so the BBS
 * totals must outlive the tables. Names of accesses and shares become UTF-8 here, those of BBS
 * rows only when written.
 */
#include "report/export/export_tables.h"

#include <algorithm>

#include "common/cp932_utf8.h"
#include "report/tally/figures.h"

namespace {

BbsSection bbs_section(const std::vector<BbsTotal*>& table) {
  BbsSection section;
  TableSums sums = bbs_sums(table);
  section.called = sums.called;
  section.average = sums.average;
  section.rows = bbs_by_fee(table);
  return section;
}

ForecastFigures forecast_figures(const Totals& totals, const ReportPeriod& period) {
  ForecastFigures row{false, 0, 0, 0, {0, 0, 0}, {0, 0, 0}};
  const MonthTotal* month = month_of(totals.months(), period.this_month);
  // Without a total for the current month the row goes back with present false and zero figures.
  if (month == nullptr) return row;
  MonthProgress progress = month_progress(period.today, period.closing_offset);
  row.present = true;
  row.key = month->key;
  row.days_passed = progress.passed;
  row.days_in_month = progress.length;
  row.current = month->sums;
  row.projected = projected_sums(month->sums, progress);
  return row;
}

AccessFigures top_call_figures(const TopCall& call) {
  return AccessFigures{false, call.day, call.time, call.duration, call.pay,
                       sjis_to_utf8(std::string(call.name, call.length))};
}

// A month missing from the table counts as 0, so a calendar month without records still gets its
// place in the shares.
uint32_t month_fee(const std::vector<MonthFigures>& months, MonthKey key) {
  const MonthFigures* month = month_figures_of(months, key);
  return month != nullptr ? month->figures.fee : 0;
}

MonthShares month_shares(const CallPatterns& tallies, const std::vector<MonthFigures>& months) {
  MonthShares shares;
  shares.rest_names = 0;
  int last = latest_month_number(months);
  // With no real month to end on, the lists stay empty and rest_names is 0.
  if (last < 0) return shares;
  // Counts back from the latest month, oldest first: k = 0 gives last - (kNameMonths - 1) and the
  // final k gives last itself. Months without records are not skipped.
  for (int k = 0; k < kNameMonths; ++k) shares.months.push_back(month_of_number(last - (kNameMonths - 1) + k));
  std::vector<NameMonths> names = tallies.name_months(last);
  std::vector<uint64_t> sums;
  for (const NameMonths& name : names) {
    // Summed in 64 bits, as several 32-bit fees together can exceed 32 bits.
    uint64_t sum = 0;
    for (uint32_t fee : name.fee) sum += fee;
    sums.push_back(sum);
  }
  // Indices are sorted instead of the names, so that sums and names keep matching positions.
  std::vector<size_t> order(names.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Equal sums by name, so that the choice does not depend on how the
  // log was divided for reading.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return sums[a] != sums[b] ? sums[a] > sums[b] : names[a].name < names[b].name;
  });
  // With 8 names, 5 are shown and rest_names is 3; with 2, both are shown and it is 0.
  size_t shown = std::min(order.size(), static_cast<size_t>(kShareNames));
  shares.rest_names = static_cast<int>(order.size() - shown);
  // Each month starts with its whole fee, and the loop below takes off the fees of the shown
  // names: 900 with names of 300 and 200 leaves 400. The values are unsigned, so the shown names'
  // fees must not exceed the month's fee, and name.fee must follow the order of shares.months.
  for (MonthKey key : shares.months) shares.rest.push_back(month_fee(months, key));
  for (size_t n = 0; n < shown; ++n) {
    const NameMonths& name = names[order[n]];
    shares.names.push_back(sjis_to_utf8(std::string(name.name)));
    shares.fees.emplace_back(name.fee, name.fee + kNameMonths);
    for (int k = 0; k < kNameMonths; ++k) shares.rest[static_cast<size_t>(k)] -= name.fee[k];
  }
  return shares;
}

}  // namespace

int latest_month_number(const std::vector<MonthFigures>& months) {
  // Looks at the whole table and does not rely on its order; a negative month number never
  // replaces the starting -1.
  int latest = -1;
  for (const MonthFigures& month : months) latest = std::max(latest, month_number(month.key));
  return latest;
}

ExportTables collect_export_tables(const Totals& totals, const ReportPeriod& period, const std::string& log_name) {
  ExportTables tables;
  tables.log_name = name_as_utf8(log_name);
  tables.period = period;
  tables.last_call = last_call(totals.recent());
  for (const MonthTotal* month : months_newest_first(totals.months()))
    tables.months.push_back(MonthFigures{month->key, month->sums});
  TableSums month_figures = month_sums(totals.months(), period.this_month);
  tables.month_total = month_figures.total;
  tables.month_average = month_figures.average;
  tables.bbs_this_month = bbs_section(totals.bbs_this_month());
  tables.bbs_cumulative = bbs_section(totals.bbs_cumulative());
  // Runs from the highest slot down to 1, which puts the newest access first; slot 0 is not read.
  for (int slot = kRecentSlots - 1; slot >= 1; --slot) {
    const RecentAccess& access = totals.recent()[slot];
    if (access.kind == RecentKind::kEmpty) continue;
    bool summary = access.kind == RecentKind::kSummary;
    tables.recent.push_back(AccessFigures{summary, access.day, access.time, access.duration, access.pay,
                                          summary ? std::string() : sjis_to_utf8(access.bbs)});
  }
  tables.forecast = forecast_figures(totals, period);
  const CallPatterns& tallies = totals.call_patterns();
  for (int d = 0; d < kWeekdays; ++d)
    for (int h = 0; h < kHours; ++h) tables.by_weekday_hour[d][h] = tallies.cell(d, h);
  tables.unplaced = tallies.unplaced();
  tables.summaries = tallies.summaries();
  for (const TopCall& call : tallies.top_calls()) tables.top_calls.push_back(top_call_figures(call));
  // Needs tables.months complete, as both the latest month and the monthly fees are taken from it.
  tables.shares = month_shares(tallies, tables.months);
  tables.days = totals.call_days().days();
  return tables;
}

const MonthFigures* month_figures_of(const std::vector<MonthFigures>& months, MonthKey key) {
  for (const MonthFigures& month : months)
    if (month.key == key) return &month;
  return nullptr;
}

std::string bbs_name(const BbsTotal& bbs) { return sjis_to_utf8(bbs.name); }

// The 64-bit parameter widens a 32-bit fee before the multiplication: 500,000,000 units give
// 5,000,000,000 yen, which 32 bits cannot hold.
uint64_t yen_of(uint64_t fee) { return fee * 10; }

// Keeps the first seven characters, so the day part of the key does not matter: 1997-04-00 gives
// 1997-04.
std::string month_text(DosDate key) { return date_text(key).substr(0, 7); }

std::string date_text(DosDate day) {
  // The literal sizes the buffer at ten characters and a terminator; date_format must stay within
  // that.
  char text[] = "0000-00-00";
  date_format(day, text);
  return text;
}

std::string time_text(uint16_t minutes) {
  char text[] = "00:00";
  minutes_format(minutes, text);
  return text;
}
