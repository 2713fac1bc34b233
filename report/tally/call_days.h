// The calls of each real day, gathered in the same read when a report or
// an export shows them: the one owner of the days.
#ifndef DAVO_REPORT_TALLY_CALL_DAYS_H
#define DAVO_REPORT_TALLY_CALL_DAYS_H

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "common/calendar.h"
#include "report/read/call_record.h"
#include "report/tally/sums.h"

// Days from 1 March of year 0 to a real day: a running number that steps
// by one from any day to the next; -1 for a date that is none.
int day_number(DosDate day);
// The real day of a running number of day_number's.
DosDate date_of_number(int number);

// The calls of one calendar day.
struct DayCalls {
  DosDate day;  // 0 for a slot no call has reached
  CallSums sums;
};

class CallDays {
 public:
  CallDays() { clear(); }
  CallDays(const CallDays&) = delete;
  CallDays& operator=(const CallDays&) = delete;
  // Adds record to its day; a summary line, or a date that is no real
  // day, adds nothing.
  void add(const CallRecord& record);
  // Adds the days of the stretch that follows, as if its lines had been
  // added here one by one after these.
  void merge(const CallDays& next);
  // Forgets everything and gives its memory back.
  void clear();
  // Every real day with a call, oldest first.
  std::vector<DayCalls> days() const;

 private:
  // Adds to the real day of running number (day_number's).
  void add_day(int number, const CallSums& sums);
  // The calls of slot i of day block block, what was carried included;
  // false when no call has reached it.
  bool day_calls(size_t block, int i, CallSums* sums) const;
  // The day number of slot i of day block block.
  static int slot_day(size_t block, int i);

  // A day's calls as they are added: 8 bytes where a DayCalls takes 32,
  // and a log of many years has a slot for each of its days in every
  // stretch (10M lines of 10,000 names over 15 years, --json, 8 CPUs:
  // peak 17.8 MiB, 20.3 with slots of 32 bytes in the same blocks; with
  // the rows by month packed, 15.6-15.9 (Shift-JIS) and 16.9-17.3
  // (UTF-8) with slots of 12 bytes, 15.4-15.6 and 16.3-16.8 with these,
  // --json and --html). Minutes and calls past 16 bits are carried in
  // day_carries_; a slot that no call has reached counts none.
  struct DaySlot {
    uint32_t fee;
    uint16_t minutes;
    uint16_t count;
  };
  static const int kBlockDays = 256;  // 2 KiB
  // Block b holds the days numbered kBlockDays * b on from the first a
  // date can hold, made as a call first reaches one of them: no day
  // ever moves, however the log is ordered, and none is kept twice while
  // a vector grows (the run above: 19.0-19.2 MiB with these slots in one
  // vector from the first day met, grown as days come).
  std::vector<std::unique_ptr<DaySlot[]>> day_blocks_;
  std::map<int, CallSums> day_carries_;  // by day number
  // A log in date order repeats its days: the running number of the last
  // one (-1 for a day that is none).
  DosDate last_day_;
  int last_day_number_;
};

#endif
