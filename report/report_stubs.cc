/*
 * Empty bodies for the report handlers, so that code naming them links and prints no report.
 */
#include "report/reports.h"

void report_bbs_month() {}
void report_bbs_cumulative() {}
void report_bbs_graph_month() {}
void report_bbs_graph_cumulative() {}
void report_month_table() {}
void report_month_graph_fee() {}
void report_month_graph_time() {}
void report_forecast() {}
void report_recent() {}
void report_summary() {}
