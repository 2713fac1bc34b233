#include "report/export/export_tables.h"

#include "common/terminal_text.h"
#include "report/tally/figures.h"

namespace {

BbsSection bbs_section(const std::vector<BbsTotal*>& table) {
  BbsSection section;
  TableSums sums = bbs_sums(table);
  section.called = sums.called;
  section.average = sums.average;
  for (const BbsTotal* entry : bbs_by_fee(table)) section.rows.push_back(BbsFigures{sjis_to_utf8(entry->name), entry->sums});
  return section;
}

ForecastFigures forecast_figures(const Totals& totals, const Settings& settings, MonthKey current) {
  ForecastFigures row{false, 0, 0, 0, {0, 0, 0}, {0, 0, 0}};
  const MonthTotal* month = month_of(totals.months(), current);
  if (month == nullptr) return row;
  MonthProgress progress = month_progress(settings.today, settings.closing_offset);
  row.present = true;
  row.key = month->key;
  row.days_passed = progress.passed;
  row.days_in_month = progress.length;
  row.current = month->sums;
  row.projected = projected_sums(month->sums, progress);
  return row;
}

}  // namespace

ExportTables collect_export_tables(const Totals& totals, const Settings& settings) {
  ExportTables tables;
  tables.log_name = sjis_to_utf8(settings.log_file_name);
  tables.today = settings.today;
  tables.closing_day = settings.closing_day;
  tables.current_key = month_key(settings.today, settings.closing_offset);
  for (const MonthTotal* month : months_newest_first(totals.months()))
    tables.months.push_back(MonthFigures{month->key, month->sums});
  TableSums month_figures = month_sums(totals.months(), tables.current_key);
  tables.month_total = month_figures.total;
  tables.month_average = month_figures.average;
  tables.bbs_this_month = bbs_section(totals.bbs_this_month());
  tables.bbs_cumulative = bbs_section(totals.bbs_cumulative());
  // Slots that no access reached keep day 0.
  for (int slot = kRecentSlots - 1; slot >= 1; --slot) {
    const RecentAccess& access = totals.recent()[slot];
    if (access.day == 0) continue;
    tables.recent.push_back(
        AccessFigures{access.day, access.time, access.duration, access.pay, sjis_to_utf8(access.bbs)});
  }
  tables.forecast = forecast_figures(totals, settings, tables.current_key);
  return tables;
}

uint64_t yen_of(uint32_t fee) { return static_cast<uint64_t>(fee) * 10; }

std::string month_text(DosDate key) { return date_text(key).substr(0, 7); }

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
