// What the reports read: per-BBS totals, month totals, the recent list.
#ifndef DAVO_REPORT_ACCUMULATORS_H
#define DAVO_REPORT_ACCUMULATORS_H

#include <cstdint>
#include <vector>

#include "common/calendar.h"
#include "report/call_record.h"

// Totals of one BBS in one table.
// Fee sums are unsigned 32-bit and wrap, as the log's 32-bit fields do; a
// negative fee on a line adds its two's complement.
struct BbsTotal {
  uint32_t fee;      // 10-yen units
  const char* name;  // cut at the separator; shared by the BBS's two records
  uint32_t minutes;
  uint32_t count;  // log lines added
};

// Totals of one accounting month.
struct MonthTotal {
  MonthKey key;
  uint32_t minutes;
  uint32_t fee;    // 10-yen units
  uint32_t count;  // accesses, a summary line counting for its count
};

// One access of the recent list.
struct RecentAccess {
  DosDate day;
  uint16_t time;
  uint16_t duration;
  uint32_t pay;  // 10-yen units, read as unsigned like every fee
  char* bbs;    // one of the 24-byte name buffers
};

// Bytes of name text that a recent-list slot keeps.
constexpr int kRecentNameBytes = 23;
// Slot 0 takes a new access; slots 1..10 hold the ten latest, oldest first.
constexpr int kRecentSlots = 11;

// Per-BBS totals over the whole log, in order of first occurrence.
extern std::vector<BbsTotal*>& bbs_cumulative;
// Per-BBS totals of today's accounting month, index for index as above.
extern std::vector<BbsTotal*>& bbs_this_month;
// Month totals in order of first occurrence.
extern std::vector<MonthTotal*>& months;

// Entries in each per-BBS table.
inline int bbs_count() { return static_cast<int>(bbs_cumulative.size()); }
// Entries in months.
inline int month_count() { return static_cast<int>(months.size()); }
// The recent list.
extern RecentAccess recent[kRecentSlots];

// The accounting month of date under the closing-day offset.
MonthKey month_key(DosDate date);

// Adds record to the month table; returns month_count().
int add_month(const CallRecord& record);
// Adds record to both per-BBS tables, to the month's when its accounting
// month is this_month (month_key(today)); returns bbs_count(), or -1 for a
// summary line, which it ignores.
int add_bbs(const CallRecord& record, DosDate this_month);
// Inserts record into the recent list; returns 0.
int add_recent(const CallRecord& record);

// Empties every accumulator (for tests).
void reset_accumulators();

#endif
