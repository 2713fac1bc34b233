// The figures that every export shows, gathered from the totals in the
// order the reports show them, with every text in UTF-8.
#ifndef DAVO_REPORT_EXPORT_EXPORT_TABLES_H
#define DAVO_REPORT_EXPORT_EXPORT_TABLES_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "report/tally/accumulators.h"
#include "report/tally/call_days.h"
#include "report/tally/call_patterns.h"
#include "report/tally/report_period.h"
#include "report/tally/sums.h"

// One accounting month.
struct MonthFigures {
  DosDate key;  // a MonthKey
  Sums figures;
};

// One BBS table in the order of its report, every name of the log in it;
// a name is made UTF-8 (bbs_name) only as its row is written.
struct BbsSection {
  std::vector<const BbsTotal*> rows;
  Sums average;  // per BBS called, as the table's average line
  int called;       // BBSes with an access in the table
};

// One access of the recent list, or one of the costliest calls.
struct AccessFigures {
  bool summary;  // a summary line: day names its month, no start, no name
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

// The fees of the latest accounting months, split into the names that
// cost the most over them and the rest.
struct MonthShares {
  std::vector<MonthKey> months;  // oldest first, one a calendar month
  std::vector<std::string> names;  // largest first, at most kShareNames
  std::vector<std::vector<uint32_t>> fees;  // 10-yen units, [name][month]
  std::vector<uint32_t> rest;  // the month's fee less the names', summary lines in it
  int rest_names;              // names with a fee in the months beyond those shown
};

// Names that MonthShares shows one by one.
constexpr int kShareNames = 5;

// Everything an export reads.
struct ExportTables {
  std::string log_name;
  ReportPeriod period;  // today, its accounting month, the days whose records were read
  std::optional<DosDate> last_call;  // the newest record's date, none for no record
  std::vector<MonthFigures> months;  // newest first
  Sums month_total;           // completed months with a fee
  Sums month_average;
  BbsSection bbs_this_month;
  BbsSection bbs_cumulative;
  std::vector<AccessFigures> recent;  // newest first, only slots an access reached
  ForecastFigures forecast;
  CallSums by_weekday_hour[kWeekdays][kHours];  // weekday 0 = Monday
  CallSums unplaced;   // calls whose date or start is not a real one
  CallSums summaries;  // summary lines
  std::vector<AccessFigures> top_calls;  // by fee, ties in the log's order
  MonthShares shares;  // the kNameMonths months that end with the latest
  std::vector<DayCalls> days;  // every real day with a call, oldest first
};

// Gathers the tables of totals read with every table needed from the log
// named log_name (Shift-JIS), over period, in the order of their reports.
ExportTables collect_export_tables(const Totals& totals, const ReportPeriod& period, const std::string& log_name);

// The running month number of the latest month of the table whose month
// field is a real one; -1 when there is none.
int latest_month_number(const std::vector<MonthFigures>& months);

// The figures of the month of key in months, or nullptr.
const MonthFigures* month_figures_of(const std::vector<MonthFigures>& months, MonthKey key);

// The name of a per-BBS row in UTF-8.
std::string bbs_name(const BbsTotal& bbs);

// Yen of a fee in 10-yen units.
uint64_t yen_of(uint64_t fee);

// A month as yyyy-mm.
std::string month_text(DosDate key);
// A date as yyyy-mm-dd.
std::string date_text(DosDate day);
// A minute of the day as hh:mm.
std::string time_text(uint16_t minutes);

#endif
