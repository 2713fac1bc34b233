// Fee, minutes and count: what every table adds up for a BBS or a month.
#ifndef DAVO_REPORT_TALLY_SUMS_H
#define DAVO_REPORT_TALLY_SUMS_H

#include <cstdint>

// Fee sums are unsigned 32-bit and wrap, as the log's 32-bit fields do; a
// negative fee on a line adds its two's complement.
struct Sums {
  uint32_t fee;      // 10-yen units
  uint32_t minutes;  // connect minutes
  uint32_t count;    // accesses
};

// Adds add to sums, field by field.
inline void add_sums(Sums* sums, const Sums& add) {
  sums->fee += add.fee;
  sums->minutes += add.minutes;
  sums->count += add.count;
}

// The sums of a table's rows that the total and average lines show.
struct TableSums {
  Sums total;
  Sums average;  // per row counted, each field rounded half up
  int called;    // rows counted
};

#endif
