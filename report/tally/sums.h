// Fee, minutes and count: what every table adds up for a BBS or a month.
#ifndef DAVO_REPORT_TALLY_SUMS_H
#define DAVO_REPORT_TALLY_SUMS_H

#include <cstdint>

// The one sums type, in the width a table keeps its fields in.
template <typename Field>
struct SumsOf {
  Field fee;      // 10-yen units
  Field minutes;  // connect minutes
  Field count;    // accesses, or lines
};

// Adds add to sums, field by field.
template <typename Field>
inline void add_sums(SumsOf<Field>* sums, const SumsOf<Field>& add) {
  sums->fee += add.fee;
  sums->minutes += add.minutes;
  sums->count += add.count;
}

// The design's 32-bit wrap is kept here: the per-BBS and month tables sum
// in unsigned 32 bits, as the log's 32-bit fields do, and a negative fee
// on a line adds its two's complement.
using Sums = SumsOf<uint32_t>;
// The call patterns, which only the exports show, sum in 64 bits.
using CallSums = SumsOf<uint64_t>;

// The sums of a table's rows that the total and average lines show.
struct TableSums {
  Sums total;
  Sums average;  // per row counted, each field rounded half up
  int called;    // rows counted
};

#endif
