// The table of report codes and the driver that runs a report list.
#ifndef DAVO_REPORT_REPORT_TABLE_H
#define DAVO_REPORT_REPORT_TABLE_H

#include <string>
#include <vector>

#include "report/settings.h"
#include "report/tally/accumulators.h"
#include "report/tally/line_handlers.h"
#include "report/tally/report_period.h"

// One row of the report table.
struct ReportMode {
  void (*handler)(const Totals&, const ReportPeriod&);  // prints the report
  const char* code;                                     // upper case
  bool need_bbs;                                        // reads the per-BBS tables
  bool need_recent;                                     // reads the recent list
  bool need_months;                                     // reads the month table
  bool need_days;                                       // reads the calls of each day
};

// The one accessor of the table: its row, or null outside it.
const ReportMode* report_mode(int row);

// Adds the need flags of every code in list to needs.
void add_list_needs(const char* list, LineNeeds* needs);

// The stretches of list that no code matches, each as one text.
std::vector<std::string> unknown_codes(const char* list);

// Runs the settings' report list over totals until it ends or the user
// stops it.
void run_reports(const Totals& totals, const Settings& settings);

#endif
