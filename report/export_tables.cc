#include "report/export_tables.h"

#include "common/terminal_text.h"
#include "report/accumulators.h"
#include "report/bbs_table.h"
#include "report/forecast.h"
#include "report/month_table.h"
#include "report/options.h"

namespace {

Figures figures_of(const MonthTotal& month) {
  return Figures{month.fee, month.minutes, month.count};
}

Figures figures_of(const BbsTotal& bbs) { return Figures{bbs.fee, bbs.minutes, bbs.count}; }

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

}  // namespace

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
  // Slots that no access reached keep day 0.
  for (int slot = kRecentSlots - 1; slot >= 1; --slot) {
    const RecentAccess& access = recent[slot];
    if (access.day == 0) continue;
    tables.recent.push_back(
        AccessFigures{access.day, access.time, access.duration, access.pay, sjis_to_utf8(access.bbs)});
  }
  tables.forecast = forecast_figures();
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
