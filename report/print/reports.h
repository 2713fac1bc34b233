// The report handlers that the report table names.
#ifndef DAVO_REPORT_PRINT_REPORTS_H
#define DAVO_REPORT_PRINT_REPORTS_H

#include "report/tally/accumulators.h"
#include "report/tally/report_period.h"

// "BM": per-BBS table of the current accounting month.
void report_bbs_month(const Totals& totals, const ReportPeriod& period);
// "BX": per-BBS table of the whole log.
void report_bbs_cumulative(const Totals& totals, const ReportPeriod& period);
// "BGM": per-BBS bar graph of charges, current month.
void report_bbs_graph_month(const Totals& totals, const ReportPeriod& period);
// "BGX": per-BBS bar graph of charges, whole log.
void report_bbs_graph_cumulative(const Totals& totals, const ReportPeriod& period);
// "T0": the monthly table.
void report_month_table(const Totals& totals, const ReportPeriod& period);
// "TGP": monthly bar graph of charges.
void report_month_graph_fee(const Totals& totals, const ReportPeriod& period);
// "TGR": monthly bar graph of connect time.
void report_month_graph_time(const Totals& totals, const ReportPeriod& period);
// "M": the month-end forecast.
void report_forecast(const Totals& totals, const ReportPeriod& period);
// "X": the last ten accesses.
void report_recent(const Totals& totals, const ReportPeriod& period);
// "F": one summary line per month.
void report_summary(const Totals& totals, const ReportPeriod& period);
// "Y": one line per calendar year of the accounting months.
void report_year_table(const Totals& totals, const ReportPeriod& period);
// "TD": one line per day of today's accounting month up to today.
void report_month_days(const Totals& totals, const ReportPeriod& period);

#endif
