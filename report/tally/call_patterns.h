// When and on what the calls were made, gathered in the same read when
// the run shows it (today only the exports do): the fees of each weekday
// and start hour, the costliest calls, and each name's fees in the latest
// accounting months. The days have an owner of their own (call_days.h).
#ifndef DAVO_REPORT_TALLY_CALL_PATTERNS_H
#define DAVO_REPORT_TALLY_CALL_PATTERNS_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/calendar.h"
#include "report/read/call_record.h"
#include "report/tally/name_table.h"
#include "report/tally/sums.h"

// Monday first.
constexpr int kWeekdays = 7;
constexpr int kHours = 24;
// The costliest calls kept.
constexpr int kTopCalls = 10;
// Accounting months, ending with the latest, whose fees are kept per name.
constexpr int kNameMonths = 12;

// The weekday of a real date, 0 = Monday; -1 for a date that is none.
int weekday_of(DosDate day);

// A month as a running number (year * 12 + month - 1); -1 for a key whose
// month field is not 1 to 12.
int month_number(MonthKey key);
// The key of a running month number.
MonthKey month_of_number(int number);

// One call of the costliest.
struct TopCall {
  DosDate day;            // date of the call
  uint16_t time;          // start minute after midnight
  uint16_t duration;      // connect minutes
  uint32_t pay;           // 10-yen units, unsigned like every fee
  uint8_t length;         // bytes of name
  char name[kNameBytes];  // as read, length bytes
};

// One name's sums in one month.
struct NameSums {
  std::string_view name;  // cut as the per-BBS tables cut it
  Sums sums;              // count: calls
};

// One name's fees of the latest months.
struct NameMonths {
  std::string_view name;  // cut as the per-BBS tables cut it
  uint32_t fee[kNameMonths];  // oldest first, the last the latest month
};

// The names by month are kept by entry of the per-BBS table the read
// fills anyway: no name table of their own, no second lookup per line.
class CallPatterns {
 public:
  // names: the table whose entries the names by month belong to.
  explicit CallPatterns(NameTable* names);
  CallPatterns(const CallPatterns&) = delete;
  CallPatterns& operator=(const CallPatterns&) = delete;
  // Adds record, whose accounting month is key, to every tally but the
  // names by month; returns the month (a running number) that its name
  // then adds to with add_name_sums, or -1 when it adds to none.
  int add(const CallRecord& record, MonthKey key);
  // Adds sums to entry, of the names' table, in month, as add() returned it.
  void add_name_sums(BbsEntry* entry, int month, const Sums& sums);
  // Adds the tallies of the stretch that follows, as if its lines had
  // been added here one by one after these; its names by month follow
  // with merge_name(), once this has taken the rest.
  void merge(const CallPatterns& next);
  // Adds the names by month of next's entry next_entry to entry.
  void merge_name(size_t entry, const CallPatterns& next, size_t next_entry);
  // Forgets everything and gives its memory back.
  void clear();
  // Shares the latest month with the other stretches of a read, in latest
  // (which outlives the read): a line older than the window of the latest
  // month any of them has met adds nothing to the names by month. The read
  // holds only where a month that counted is as late as latest.
  void share_latest_month(std::atomic<int>* latest) { shared_latest_ = latest; }

  // The calls started on weekday (0 = Monday) in hour.
  const CallSums& cell(int weekday, int hour) const { return cells_[weekday][hour]; }
  // Calls whose date or start is not a real one.
  const CallSums& unplaced() const { return unplaced_; }
  // Summary lines, which have no start.
  const CallSums& summaries() const { return summaries_; }
  // The costliest calls, by fee, ties in the order read.
  const std::vector<TopCall>& top_calls() const { return top_; }
  // The running number of the latest real month a call was in; -1 before any.
  int latest_month() const { return latest_; }
  // Every name with a fee in the kNameMonths months that end with last
  // (not before latest_month()), in no fixed order.
  std::vector<NameMonths> name_months(int last) const;
  // Every name with a call in month (not before latest_month(): only the
  // latest month's minutes and calls are kept), in no fixed order.
  std::vector<NameSums> names_in_month(int month) const;

 private:
  // True when a call of this fee enters the costliest calls.
  bool takes_top(uint32_t pay) const { return top_.size() < static_cast<size_t>(kTopCalls) || pay > top_.back().pay; }
  // True when month (a running number, -1 for none) is in the window of
  // the latest months.
  bool in_window(int month) const { return month >= 0 && month >= latest_ - (kNameMonths - 1); }
  void add_top(const TopCall& call);

  // A name's fees in the kNameMonths months that end with its latest one,
  // and the minutes and calls of that latest month: the only month whose
  // table the exports take from here. Every stretch of a read keeps a row
  // for each name it meets in the window, but a stretch meets a name in
  // few of its months (bench's log, 10,000 names: about 3 of 12), so a row
  // holds up to kRowPlaces fees by age and spills to a whole year of fees
  // only beyond that: 32 bytes where 12 fees in each row took 60. 10M
  // lines of 10,000 names on 8 CPUs, peak of --json and --html: 17.4-17.7
  // -> 15.6-15.9 MiB (Shift-JIS), 18.7-18.9 -> 16.9-17.3 (UTF-8).
  static const int kRowPlaces = 4;
  static const uint8_t kNoPlace = 0xFF;  // an age of a place unused
  static const uint8_t kSpilled = 0xFE;  // age[0] of a row whose fees are in spills_
  struct NameRow {
    int latest;  // running number, -1 before any
    uint32_t minutes;
    uint32_t count;
    uint8_t age[kRowPlaces];  // months before latest of fee[i], or kNoPlace
    uint32_t fee[kRowPlaces];  // fee[0] is the index into spills_ once spilled
  };
  // A whole window of fees, month m in fee[m % kNameMonths].
  struct YearFees {
    uint32_t fee[kNameMonths];
  };
  // Adds sums in month to row; a month older than the row's oldest has left
  // the window and is dropped.
  void add_to_row(NameRow* row, int month, const Sums& sums);
  // The fee row holds for month; 0 for a month outside its window.
  uint32_t fee_of(const NameRow& row, int month) const;
  NameRow& row_of(BbsEntry* entry);

  CallSums cells_[kWeekdays][kHours];
  CallSums unplaced_;
  CallSums summaries_;
  std::vector<TopCall> top_;
  int latest_;
  std::atomic<int>* shared_latest_ = nullptr;
  NameTable* names_;  // its entries keep each name's row
  // Rows in blocks that stay where they are made: a vector doubling as
  // names come holds up to three times its rows while it moves them, and
  // every stretch of a read has rows of its own.
  template <typename Row>
  class Blocks {
   public:
    size_t size() const { return size_; }
    Row& operator[](size_t i) { return blocks_[i / kBlockRows][i % kBlockRows]; }
    const Row& operator[](size_t i) const { return blocks_[i / kBlockRows][i % kBlockRows]; }
    void push_back(const Row& row) {
      if (size_ % kBlockRows == 0) blocks_.emplace_back(new Row[kBlockRows]);
      (*this)[size_++] = row;
    }

   private:
    static const size_t kBlockRows = 1024;  // 32 or 48 KiB
    std::vector<std::unique_ptr<Row[]>> blocks_;
    size_t size_ = 0;
  };
  Blocks<NameRow> rows_;
  Blocks<YearFees> spills_;
  // A log in date order repeats its days: the weekday of the last one
  // (-1 for a day that is none).
  DosDate last_day_;
  int last_weekday_;
};

#endif
