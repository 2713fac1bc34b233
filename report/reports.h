// The report handlers that the report table names.
#ifndef DAVO_REPORT_REPORTS_H
#define DAVO_REPORT_REPORTS_H

// "BM": per-BBS table of the current accounting month.
void report_bbs_month();
// "BX": per-BBS table of the whole log.
void report_bbs_cumulative();
// "BGM": per-BBS bar graph of charges, current month.
void report_bbs_graph_month();
// "BGX": per-BBS bar graph of charges, whole log.
void report_bbs_graph_cumulative();
// "T0": the monthly table.
void report_month_table();
// "TGP": monthly bar graph of charges.
void report_month_graph_fee();
// "TGR": monthly bar graph of connect time.
void report_month_graph_time();
// "M": the month-end forecast.
void report_forecast();
// "X": the last ten accesses.
void report_recent();
// "F": one summary line per month.
void report_summary();

#endif
