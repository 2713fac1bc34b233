// The figures that every export shows, gathered from the totals in the
// order the reports show them, with every text in UTF-8.
#ifndef DAVO_REPORT_EXPORT_EXPORT_TABLES_H
#define DAVO_REPORT_EXPORT_EXPORT_TABLES_H

#include <cstdint>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "report/tally/accumulators.h"
#include "report/tally/settings.h"
#include "report/tally/sums.h"

// One accounting month.
struct MonthFigures {
  DosDate key;  // a MonthKey
  Sums figures;
};

// One BBS of a per-BBS table.
struct BbsFigures {
  std::string name;
  Sums figures;
};

// One BBS table in the order of its report, every name of the log in it.
struct BbsSection {
  std::vector<BbsFigures> rows;
  Sums average;  // per BBS called, as the table's average line
  int called;       // BBSes with an access in the table
};

// One access of the recent list.
struct AccessFigures {
  DosDate day;
  uint16_t time;      // start minute after midnight
  uint16_t duration;  // connect minutes
  uint32_t pay;       // 10-yen units
  std::string name;
};

// The month-end forecast.
struct ForecastFigures {
  bool present;  // false before the accounting month's first call
  DosDate key;
  uint32_t days_passed;
  uint32_t days_in_month;
  Sums current;
  Sums projected;
};

// Everything an export reads.
struct ExportTables {
  std::string log_name;
  DosDate today;
  int closing_day;      // 0 when none is set
  DosDate current_key;  // today's accounting month
  std::vector<MonthFigures> months;  // newest first
  Sums month_total;           // completed months with a fee
  Sums month_average;
  BbsSection bbs_this_month;
  BbsSection bbs_cumulative;
  std::vector<AccessFigures> recent;  // newest first, only slots an access reached
  ForecastFigures forecast;
};

// Gathers the tables of totals read with every table needed, in the
// order of their reports.
ExportTables collect_export_tables(const Totals& totals, const Settings& settings);

// Yen of a fee in 10-yen units.
uint64_t yen_of(uint32_t fee);

// A month as yyyy-mm.
std::string month_text(DosDate key);
// A date as yyyy-mm-dd.
std::string date_text(DosDate day);
// A minute of the day as hh:mm.
std::string time_text(uint16_t minutes);

#endif
