/*
 * Copies the shared accumulators into one ExportTables and turns dates, times and fees into what
 * an export shows. collect_export_tables does the gathering after the log was read, with the
 * private helpers each converting one kind of record and passing names through sjis_to_utf8. The
 * order matters: prepare_months runs before the month list, the totals and the forecast are read,
 * and month_shares runs last because it works on the month list already copied.
 */
#include "report/export_tables.h"

#include <algorithm>

#include "common/terminal_text.h"
#include "report/accumulators.h"
#include "report/bbs_table.h"
#include "report/forecast.h"
#include "report/month_table.h"
#include "report/options.h"

namespace {

// MonthTotal is built with minutes before fee while Figures has fee first, so the fields are
// picked by name; a swapped pair would still compile.
Figures figures_of(const MonthTotal& month) {
  return Figures{month.fee, month.minutes, month.count};
}

Figures figures_of(const BbsTotal& bbs) { return Figures{bbs.fee, bbs.minutes, bbs.count}; }

// bbs_table_average is one global for both tables, so it is copied straight after bbs_totals,
// before the next section is made. bbs_sort then reorders the caller's table in place, and the
// rows are copied in that order.
BbsSection bbs_section(std::vector<BbsTotal*>& table) {
  BbsSection section;
  section.called = bbs_totals(table);
  section.average = figures_of(bbs_table_average);
  bbs_sort(table);
  for (const BbsTotal* entry : table) section.rows.push_back(BbsFigures{sjis_to_utf8(entry->name), figures_of(*entry)});
  return section;
}

// The day of the "-D" option that gave the offset; 0 for none.
int closing_day_of(int offset) {
  // An offset of 12 gives day 20, and -6 gives day 5.
  if (offset > 0) return 32 - offset;
  if (offset < 0) return -1 - offset;
  return 0;
}

ForecastFigures forecast_figures() {
  ForecastFigures row{false, 0, 0, 0, {0, 0, 0}, {0, 0, 0}};
  const MonthTotal* month = current_month();
  if (month == nullptr) return row;
  MonthProgress progress = month_progress();
  row.present = true;
  row.key = month->key;
  row.days_passed = progress.passed;
  row.days_in_month = progress.length;
  row.current = figures_of(*month);
  row.projected = figures_of(projected_month(*month, progress));
  return row;
}

// The name is taken by its length, not up to a terminator.
AccessFigures top_call_figures(const TopCall& call) {
  return AccessFigures{false, call.day, call.time, call.duration, call.pay,
                       sjis_to_utf8(std::string(call.name, call.length))};
}

// A month without a row gives 0: the months of the shares are consecutive, those of the table need
// not be.
uint32_t month_fee(const std::vector<MonthFigures>& months, MonthKey key) {
  for (const MonthFigures& month : months)
    if (month.key == key) return month.figures.fee;
  return 0;
}

MonthShares month_shares(const ExportTallies& tallies, const std::vector<MonthFigures>& months) {
  MonthShares shares;
  shares.rest_names = 0;
  int last = latest_month_number(months);
  if (last < 0) return shares;
  // The last pass gives the month of last itself. Index k must mean the same month here as in each
  // name's fee[k].
  for (int k = 0; k < kNameMonths; ++k) shares.months.push_back(month_of_number(last - (kNameMonths - 1) + k));
  std::vector<NameMonths> names = tallies.name_months(last);
  std::vector<uint64_t> sums;
  for (const NameMonths& name : names) {
    uint64_t sum = 0;
    for (uint32_t fee : name.fee) sum += fee;
    sums.push_back(sum);
  }
  // Indexes are sorted instead of names, so that sums[i] still belongs to names[i].
  std::vector<size_t> order(names.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Equal sums by name, so that the choice does not depend on how the
  // log was divided for reading.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return sums[a] != sums[b] ? sums[a] > sums[b] : names[a].name < names[b].name;
  });
  // With eight names and kShareNames at 5, five are shown and rest_names is 3.
  size_t shown = std::min(order.size(), static_cast<size_t>(kShareNames));
  shares.rest_names = static_cast<int>(order.size() - shown);
  for (MonthKey key : shares.months) shares.rest.push_back(month_fee(months, key));
  for (size_t n = 0; n < shown; ++n) {
    const NameMonths& name = names[order[n]];
    shares.names.push_back(sjis_to_utf8(std::string(name.name)));
    shares.fees.emplace_back(name.fee, name.fee + kNameMonths);
    // A month fee of 900 with shown names of 300 and 200 leaves 400. The subtraction is unsigned,
    // so each shown fee must be part of the month's fee.
    for (int k = 0; k < kNameMonths; ++k) shares.rest[static_cast<size_t>(k)] -= name.fee[k];
  }
  return shares;
}

}  // namespace

int latest_month_number(const std::vector<MonthFigures>& months) {
  int latest = -1;
  for (const MonthFigures& month : months) latest = std::max(latest, month_number(month.key));
  return latest;
}

ExportTables collect_export_tables(const char* log_name) {
  ExportTables tables;
  tables.log_name = sjis_to_utf8(log_name);
  tables.today = today;
  tables.closing_day = closing_day_of(closing_offset);
  tables.current_key = month_key(today);
  prepare_months();
  for (const MonthTotal* month : months) tables.months.push_back(MonthFigures{month->key, figures_of(*month)});
  tables.month_total = figures_of(month_total);
  tables.month_average = figures_of(month_average);
  tables.bbs_this_month = bbs_section(bbs_this_month);
  tables.bbs_cumulative = bbs_section(bbs_cumulative);
  // Counting down from the highest slot puts the newest access first; slot 0 is not exported.
  for (int slot = kRecentSlots - 1; slot >= 1; --slot) {
    const RecentAccess& access = recent[slot];
    if (access.kind == RecentKind::kEmpty) continue;
    bool summary = access.kind == RecentKind::kSummary;
    tables.recent.push_back(AccessFigures{summary, access.day, access.time, access.duration, access.pay,
                                          summary ? std::string() : sjis_to_utf8(access.bbs)});
  }
  tables.forecast = forecast_figures();
  const ExportTallies& tallies = whole_log.export_tallies();
  for (int d = 0; d < kWeekdays; ++d)
    for (int h = 0; h < kHours; ++h) tables.by_weekday_hour[d][h] = tallies.cell(d, h);
  tables.unplaced = tallies.unplaced();
  tables.summaries = tallies.summaries();
  for (const TopCall& call : tallies.top_calls()) tables.top_calls.push_back(top_call_figures(call));
  tables.shares = month_shares(tallies, tables.months);
  return tables;
}

// Widened before multiplying: a fee of 500,000,000 makes 5,000,000,000 yen, more than 32 bits
// hold.
uint64_t yen_of(uint32_t fee) { return static_cast<uint64_t>(fee) * 10; }

std::string month_text(DosDate key) { return date_text(key).substr(0, 7); }

// date_format is given no size, so the template must have room for the whole date.
std::string date_text(DosDate day) {
  char text[] = "0000-00-00";
  date_format(day, text);
  return text;
}

std::string time_text(uint16_t minutes) {
  char text[] = "00:00";
  minutes_format(minutes, text);
  return text;
}
