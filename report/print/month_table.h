// The monthly table and what the other monthly reports share with it: the
// row builder, and the table's margin, headings and rule.
#ifndef DAVO_REPORT_PRINT_MONTH_TABLE_H
#define DAVO_REPORT_PRINT_MONTH_TABLE_H

#include <cstddef>

#include "common/calendar.h"
#include "report/tally/sums.h"

// The margin before every line of the monthly reports.
extern const char kMonthMargin[];

// Bytes of a month row with its terminator.
constexpr size_t kMonthRowSize = 60;

// One line of the monthly table, built where its caller keeps it.
struct MonthRow {
  char text[kMonthRowSize];
};

// The table line of the sums of one month.
MonthRow format_month_row(MonthKey key, const Sums& sums);

// Writes the margin, then text with clear-to-end-of-line and CR LF.
void put_month_line(const char* text);

// The two heading lines and the rule, each after the margin.
void put_month_headings();

// The rule line after the margin.
void put_month_rule();

#endif
