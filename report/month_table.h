// The monthly table and what the other monthly reports share with it: the
// month sort with total and average, the row builder, and the table's
// margin, headings and rule.
#ifndef DAVO_REPORT_MONTH_TABLE_H
#define DAVO_REPORT_MONTH_TABLE_H

#include <cstddef>

#include "report/accumulators.h"

// Sums over the completed months that have a fee (key 0).
extern MonthTotal month_total;
// Their average, each field rounded half up (key 0).
extern MonthTotal month_average;

// The margin before every line of the monthly reports.
extern const char kMonthMargin[];

// Sorts months newest first and rebuilds month_total and month_average.
void prepare_months();

// Bytes of a month row with its terminator.
constexpr size_t kMonthRowSize = 60;

// One line of the monthly table, built where its caller keeps it.
struct MonthRow {
  char text[kMonthRowSize];
};

// The table line of one month.
MonthRow format_month_row(const MonthTotal& month);

// Writes the margin, then text with clear-to-end-of-line and CR LF.
void put_month_line(const char* text);

// The two heading lines and the rule, each after the margin.
void put_month_headings();

// The rule line after the margin.
void put_month_rule();

#endif
