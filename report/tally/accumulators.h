// What the reports read: per-BBS totals, month totals, the recent list,
// and what only some reports and exports read: the call patterns and days.
#ifndef DAVO_REPORT_TALLY_ACCUMULATORS_H
#define DAVO_REPORT_TALLY_ACCUMULATORS_H

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "common/calendar.h"
#include "report/read/call_record.h"
#include "report/tally/call_days.h"
#include "report/tally/call_patterns.h"
#include "report/tally/name_table.h"
#include "report/tally/sums.h"

// Totals of one BBS in one table.
struct BbsTotal {
  const char* name;  // cut at the separator; shared by the BBS's two records
  Sums sums;         // count: log lines added
};

// Totals of one accounting month.
struct MonthTotal {
  MonthKey key;
  Sums sums;  // count: accesses, a summary line counting for its count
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

  // Adds record to the month table, its accounting month taken under
  // closing_offset.
  void add_month(const CallRecord& record, int closing_offset);
  // add_month without the last month kept at hand: its plain twin.
  void add_month_plain(const CallRecord& record, int closing_offset);
  // Adds record to both per-BBS sums, to the month's when its accounting
  // month is the table's month, and to its entry's names by month in
  // pattern_month (as add_call_patterns returned it); the name is cut at
  // separator (two bytes, or empty for no cut); a summary line is ignored.
  // The table's month is this_month, or, where note_day follows an
  // archive, the month it follows; the record's day must then be the day
  // noted last.
  void add_bbs(const CallRecord& record, MonthKey this_month, int closing_offset, std::string_view separator,
               int pattern_month = -1);
  // Inserts record into the recent list.
  void add_recent(const CallRecord& record);
  // Adds record to the call patterns (weekday and hour, dearest calls),
  // its accounting month taken as add_month takes it; returns the month
  // its name adds to in the names by month, which add_bbs then adds.
  int add_call_patterns(const CallRecord& record, int closing_offset);
  // Notes the day of a record that the tables take, for newest_day() and,
  // with follow_archive, for the month of the this-month table: while the
  // newest real day noted is archived (is_archived_day), that day's month,
  // the month the run shows if the log ends there (take_this_month), else
  // this_month. this_month and closing_offset as add_bbs takes them.
  void note_day(DosDate day, MonthKey this_month, int closing_offset, bool follow_archive) {
    // The records of one day come together.
    if (!noted_enough_ && day != noted_day_) note_new_day(day, this_month, closing_offset, follow_archive);
  }
  // The newest day noted, none before any: the day of the newest record
  // as the recent list orders them, until a live day (or, without an
  // archive to follow, the first day) ends the noting: then a day as
  // late as any that decides the rule.
  std::optional<DosDate> newest_day() const {
    return newest_day_ < 0 ? std::nullopt : std::optional<DosDate>(static_cast<DosDate>(newest_day_));
  }
  // The newest real day noted while following an archive, none before
  // any: today where the newest record has no day (as_of_last_call).
  std::optional<DosDate> newest_real_day() const {
    return newest_real_day_ < 0 ? std::nullopt : std::optional<DosDate>(static_cast<DosDate>(newest_real_day_));
  }
  // Makes the this-month table the one of key, as the noting with
  // follow_archive gathered it (key being this_month or the month of the
  // newest real day), and publishes.
  void take_this_month(MonthKey key);
  // Adds record to the calls of its day.
  void add_day(const CallRecord& record) { call_days_.add(record); }
  // Adds the totals of the stretch that follows, as if its lines had been
  // added here one by one after these.
  void merge(Totals& next);
  // Brings both per-BBS tables and the recent list up to date: they show
  // the records added before the last publish() (the month table shows
  // every record as soon as it is added).
  void publish();
  // Empties every table and gives its memory back.
  void clear();
  // Shares the call patterns' latest month with the other stretches of a
  // read (CallPatterns::share_latest_month).
  void share_latest_month(std::atomic<int>* latest) { call_patterns_.share_latest_month(latest); }

  // Per-BBS totals over the stretch, in order of first occurrence.
  const std::vector<BbsTotal*>& bbs_cumulative() const { return bbs_cumulative_; }
  // Per-BBS totals of today's accounting month, entry i the same BBS as
  // entry i of bbs_cumulative().
  const std::vector<BbsTotal*>& bbs_this_month() const { return bbs_this_month_; }
  // Month totals in order of first occurrence.
  const std::vector<MonthTotal*>& months() const { return months_; }
  // The recent list: slots 1..10 the ten latest, oldest first.
  const RecentAccess* recent() const { return recent_; }
  // When and on what the calls were made.
  const CallPatterns& call_patterns() const { return call_patterns_; }
  // The calls of each day.
  const CallDays& call_days() const { return call_days_; }
  // Counts a line that was a record or a summary line, whether or not a
  // table took it.
  void count_record() { ++records_; }
  // The lines counted so far, those of the stretches merged in included.
  uint64_t records() const { return records_; }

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

  // A line's sums on their way to its BBS's entry.
  struct PendingBbs {
    BbsKey key;
    uint32_t fee;
    uint32_t minutes;
    bool in_month;  // the line counts in this month's table too
    int pattern_month;  // the names by month's month, -1 none
  };
  inline void apply_line(const PendingBbs& line);
  // Adds line at once, its sums also to what its entry keeps aside for
  // month (a running number).
  void add_aside(const PendingBbs& line, int month);
  // note_day for a day other than the last noted.
  void note_new_day(DosDate day, MonthKey this_month, int closing_offset, bool follow_archive);
  // Makes the table's month the archived month key (archived true) or the
  // clock's: the sums of the old month go, those kept aside for the new
  // one come in.
  void change_month(bool archived, MonthKey key);
  // An entry's sums of the table's month.
  Sums month_sums(const BbsEntry& entry) const {
    return entry.month_epoch == month_epoch_ ? entry.this_month : Sums{0, 0, 0};
  }
  // Adds sums to an entry's sums of the table's month.
  void add_month_sums(BbsEntry* entry, const Sums& sums) {
    if (entry->month_epoch != month_epoch_) {
      entry->this_month = Sums{0, 0, 0};
      entry->month_epoch = month_epoch_;
    }
    add_sums(&entry->this_month, sums);
  }
  // True when other's this-month table is of this one's month.
  bool same_table_month(const Totals& other) const {
    return archived_ == other.archived_ && (!archived_ || archived_month_ == other.archived_month_);
  }
  // Adds to the entry of key, a new one when the name is new; returns its index.
  size_t apply_bbs(const BbsKey& key, const Sums& this_month, const Sums& cumulative);
  // Adds the lines that still wait in pending_.
  void flush();

  static const int kMonthKeys = 0x10000 / 32;  // a key / 32 has 2,048 values
  // With many names a lookup misses the cache twice, on its slot and then
  // on its entry; lines wait in batches of this many so that the misses of
  // a batch overlap instead of following each other, and are then added
  // in their order. Batches of 8 and of 128 measure within 4 % of 32 (10M
  // lines of 10,000 names, -MBX, 1 and 5 CPUs: 1.00 and 1.04, 1.00 and
  // 0.96).
  static const size_t kPendingBbs = 32;
  // Fewer names than this are looked up at once: their table stays in the
  // cache. The batches pay where the cache is shared: without them, 10M
  // lines of 10,000 names cost 1.04-1.06 times the CPU time (-MBX, 8 CPUs;
  // 1.01 with 150 names, where no batch is made), 1M lines on 1 CPU
  // 1.02-1.04 (150 names 1.01-1.02); 60 alternated pairs in each order,
  // the machine shared, load 20-50 on 15 CPUs. From 256 names it is the
  // same as from 2,048 (1.00); from 16,384, 10,000 names go unbatched
  // again: 1.23 and 1.53 under load.
  static const size_t kBatchFromEntries = 2048;
  PendingBbs pending_[kPendingBbs];
  size_t pending_count_ = 0;  // lines waiting in pending_
  NameTable bbs_;
  std::vector<BbsTotal*> bbs_cumulative_;
  std::vector<BbsTotal*> bbs_this_month_;
  std::vector<MonthTotal*> months_;
  RecentAccess recent_[kRecentSlots];
  uint64_t records_ = 0;
  std::vector<uint32_t> changed_;  // entries changed since the last publish()
  int month_slot_[kMonthKeys];  // 1 + the month's index, 0 while unseen
  // The key of the month last added to and its entry; no key is 0, its
  // month bits being 1 to 12.
  static const MonthKey kNoMonth = 0;
  MonthKey last_month_key_ = kNoMonth;
  MonthTotal* last_month_ = nullptr;
  int32_t newest_day_ = -1;  // none
  // The month of the this-month sums while note_day follows an archive: the
  // clock's (this_month), or the archived month of the newest real day.
  // A line of a day that is none (1994/02/30) may count in a month that a
  // later real day makes the table's: its sums wait aside, by month number
  // and entry, until then.
  MonthKey clock_month_ = 0;
  bool archived_ = false;
  MonthKey archived_month_ = 0;
  MonthKey table_month_ = 0;  // archived_ ? archived_month_ : clock_month_
  int32_t newest_real_day_ = -1;  // none
  MonthKey newest_real_key_ = 0;   // its accounting month, 0 for none
  DosDate newest_real_month_ = 0;  // its calendar month
  static const uint32_t kNoDay = 0x10000;
  uint32_t noted_day_ = kNoDay;
  bool aside_day_ = false;  // the day noted is none, and the table follows an archive
  bool noted_enough_ = false;  // no later day can change what the noting found
  bool month_changed_ = false;  // every entry's this-month sums to publish
  // Entries whose month_epoch differs hold no sums of the table's month: a
  // change of month forgets them all without a pass over the names.
  uint32_t month_epoch_ = 0;
  std::map<int, std::vector<Sums>> aside_;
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
  CallPatterns call_patterns_;
  CallDays call_days_;
};

// The accounting month of date under the closing-day offset.
MonthKey month_key(DosDate date, int closing_offset);

#endif
