// Fee, minutes and count: what every table adds up for a BBS or a month.
#ifndef DAVO_REPORT_TALLY_SUMS_H
#define DAVO_REPORT_TALLY_SUMS_H

#include <cstdint>

// The one sums type: a fee, in the width every fee sum keeps, and minutes
// and a count in the width of the table's own.
template <typename Count>
struct SumsOf {
  uint32_t fee;   // 10-yen units
  Count minutes;  // connect minutes
  Count count;    // accesses, or lines
};

// Adds add to sums, field by field.
template <typename Count>
inline void add_sums(SumsOf<Count>* sums, const SumsOf<Count>& add) {
  sums->fee += add.fee;
  sums->minutes += add.minutes;
  sums->count += add.count;
}

// The design's 32-bit wrap is kept here: every fee sums in unsigned 32
// bits, as the log's 32-bit fields do, and a negative fee on a line adds
// its two's complement; so the cells of a month add up to its month
// total on any log. The per-BBS and month tables keep their minutes and
// counts in 32 bits as well.
using Sums = SumsOf<uint32_t>;
// The call patterns, which only the exports show, count minutes and calls
// in 64 bits.
using CallSums = SumsOf<uint64_t>;

// The sums of a table's rows that the total and average lines show.
struct TableSums {
  Sums total;
  Sums average;  // per row counted, each field rounded half up
  int called;    // rows counted
};

#endif
