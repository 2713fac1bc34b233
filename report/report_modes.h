// The table of report codes and the driver that runs a report list.
#ifndef DAVO_REPORT_REPORT_MODES_H
#define DAVO_REPORT_REPORT_MODES_H

#include <cstdint>
#include <string>
#include <vector>

// One row of the report table.
struct ReportMode {
  void (*handler)();  // prints the report
  const char* code;   // upper case
  int need_bbs;       // reads the per-BBS tables
  int need_recent;    // reads the recent list
  int need_months;    // reads the month table
};

// The one accessor of the table: 'R' the code (as a pointer), 'B', 'L',
// 'T' the need flags, 'X' runs the handler; 0 outside the table.
intptr_t mode_query(int row, int selector);

// Adds the need flags of every code in report_list to the counters.
void compute_needs(int* need_bbs, int* need_recent, int* need_months);

// The stretches of list that no code matches, each as one text.
std::vector<std::string> unknown_codes(const char* list);

// Runs report_list until it ends or the user stops it.
void run_reports();

#endif
