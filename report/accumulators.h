// What the reports read: per-BBS totals, month totals, the recent list.
#ifndef DAVO_REPORT_ACCUMULATORS_H
#define DAVO_REPORT_ACCUMULATORS_H

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "common/calendar.h"
#include "report/call_record.h"
#include "report/bbs_entries.h"
#include "report/export_tallies.h"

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

// What filled a slot of the recent list: its day cannot tell, an access
// may be dated 0.
enum class RecentKind : uint8_t { kEmpty, kCall, kSummary };

// One access of the recent list.
struct RecentAccess {
  DosDate day;
  uint16_t time;
  uint16_t duration;
  uint32_t pay;  // 10-yen units, read as unsigned like every fee
  char* bbs;    // one of the 24-byte name buffers
  RecentKind kind;
};

// Bytes of name text that a recent-list slot keeps.
constexpr int kRecentNameBytes = 23;
// Slot 0 takes a new access; slots 1..10 hold the ten latest, oldest first.
constexpr int kRecentSlots = 11;

// The accumulators of a stretch of the log: both per-BBS tables, the
// month table and the recent list. A stretch read on its own is merged
// into the totals of the stretches before it.
class Totals {
 public:
  Totals();
  Totals(const Totals&) = delete;
  Totals& operator=(const Totals&) = delete;

  // Adds record to the month table; returns the number of months.
  int add_month(const CallRecord& record);
  // Adds record to both per-BBS sums, to the month's when its accounting
  // month is this_month; a summary line is ignored. The sums follow at
  // flush() and the tables at publish().
  void add_bbs(const CallRecord& record, MonthKey this_month);
  // Adds the records that add_bbs still holds back.
  void flush();
  // Brings both per-BBS tables and the recent list up to date.
  void publish();
  // Inserts record into the recent list, which follows at publish();
  // returns 0.
  int add_recent(const CallRecord& record);
  // Adds record to the tallies that only the exports show.
  void add_export(const CallRecord& record);
  // Those tallies.
  const ExportTallies& export_tallies() const { return export_tallies_; }
  // Adds the totals of the stretch that follows, flushed, as if its lines
  // had been added here one by one after these.
  void merge(const Totals& next);
  // Empties every table.
  void clear();

  // Per-BBS totals over the stretch, in order of first occurrence, as of
  // the last publish().
  std::vector<BbsTotal*> bbs_cumulative;
  // Per-BBS totals of today's accounting month, index for index as above.
  std::vector<BbsTotal*> bbs_this_month;
  // Month totals in order of first occurrence.
  std::vector<MonthTotal*> months;
  // The recent list, as of the last publish().
  RecentAccess recent[kRecentSlots];

 private:
  MonthTotal* month_entry(MonthKey key);
  // One access of the recent list as it is filled: its name as read, at
  // most kNameBytes bytes, cut to the list's width only when published.
  struct RecentCall {
    DosDate day;
    uint16_t time;
    uint16_t duration;
    uint32_t pay;
    uint8_t length;
    RecentKind kind;
    uint64_t name[kNameWords];
  };
  void insert_recent(const RecentCall& call);
  const RecentCall& recent_call(int slot) const { return recent_calls_[recent_order_[slot]]; }
  void publish_recent();
  void clear_recent();
  char* keep_name(std::string_view name);
  void mark_changed(size_t index);

  // Sums on their way to a BBS's entry.
  struct PendingBbs {
    BbsKey key;
    BbsSums this_month;
    BbsSums cumulative;
  };
  void queue_bbs(const BbsKey& key, const BbsSums& this_month, const BbsSums& cumulative);
  void apply_bbs(const BbsKey& key, const BbsSums& this_month, const BbsSums& cumulative);

  static const int kMonthKeys = 0x10000 / 32;  // a key / 32 has 2,048 values
  // With many names a lookup waits for memory: sums wait this many
  // lookups, their slot and then their entry asked for ahead of them.
  static const size_t kPendingBbs = 16;
  // Fewer names than this are looked up at once.
  static const size_t kQueueFromEntries = 2048;
  PendingBbs pending_[kPendingBbs];
  size_t pending_first_ = 0;
  size_t pending_count_ = 0;
  BbsEntries bbs_;
  std::vector<uint32_t> changed_;  // entries changed since the last publish()
  int month_slot_[kMonthKeys];  // 1 + the month's index, 0 while unseen
  // The records, allocated as they are first needed, in blocks.
  std::deque<BbsTotal> bbs_records_;
  std::deque<MonthTotal> month_records_;
  std::vector<std::unique_ptr<char[]>> name_blocks_;
  size_t name_block_left_ = 0;
  // Slot s of the list as it is filled is recent_calls_[recent_order_[s]]:
  // an access that enters moves the slots below it a byte each.
  RecentCall recent_calls_[kRecentSlots];
  uint8_t recent_order_[kRecentSlots];
  char recent_names_[kRecentSlots][kRecentNameBytes + 1];
  ExportTallies export_tallies_;
};

// The totals of the whole log, which the reports read under the names below.
extern Totals& whole_log;
extern std::vector<BbsTotal*>& bbs_cumulative;
extern std::vector<BbsTotal*>& bbs_this_month;
extern std::vector<MonthTotal*>& months;
extern RecentAccess (&recent)[kRecentSlots];

// Entries in each per-BBS table.
inline int bbs_count() { return static_cast<int>(bbs_cumulative.size()); }
// Entries in months.
inline int month_count() { return static_cast<int>(months.size()); }

// The accounting month of date under the closing-day offset.
MonthKey month_key(DosDate date);

// Adds record to the whole log's month table; returns month_count().
inline int add_month(const CallRecord& record) { return whole_log.add_month(record); }
// Adds record to the whole log's per-BBS tables (see Totals::add_bbs).
// Returns the number of BBSes, or -1 for a summary line, which it ignores.
inline int add_bbs(const CallRecord& record, MonthKey this_month) {
  whole_log.add_bbs(record, this_month);
  whole_log.publish();
  return record.sum != 0 ? -1 : bbs_count();
}
// Inserts record into the whole log's recent list; returns 0.
inline int add_recent(const CallRecord& record) {
  whole_log.add_recent(record);
  whole_log.publish();
  return 0;
}

// Empties every accumulator (for tests).
void reset_accumulators();

#endif
