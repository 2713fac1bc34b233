// The month-end forecast's figures: how far the accounting month has run
// and its totals scaled to the whole month.
#ifndef DAVO_REPORT_FORECAST_H
#define DAVO_REPORT_FORECAST_H

#include <cstdint>

#include "report/accumulators.h"

// Days of the accounting month passed and its length, from today shifted
// by the closing-day offset.
struct MonthProgress {
  uint32_t passed;
  uint32_t length;
};

// How far today's accounting month has run.
MonthProgress month_progress();

// The record of today's accounting month, or null before its first call.
const MonthTotal* current_month();

// The month's figures scaled from the days passed to the whole month.
MonthTotal projected_month(const MonthTotal& month, const MonthProgress& progress);

#endif
