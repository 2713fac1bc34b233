// When and on what the calls were made, gathered in the same read when
// the run shows it (today only the exports do): the fees of each weekday
// and start hour, the costliest calls, and each name's fees in the latest
// accounting months.
#ifndef DAVO_REPORT_TALLY_CALL_PATTERNS_H
#define DAVO_REPORT_TALLY_CALL_PATTERNS_H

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
  DosDate day;
  uint16_t time;
  uint16_t duration;
  uint32_t pay;  // 10-yen units, unsigned like every fee
  uint8_t length;
  char name[kNameBytes];  // as read, length bytes
};

// The calls of one calendar day.
struct DayCalls {
  DosDate day;  // 0 for a slot no call has reached
  CallSums sums;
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

class CallPatterns {
 public:
  CallPatterns();
  // Adds record, whose accounting month is key and whose per-BBS name is
  // name (unused for a summary line).
  void add(const CallRecord& record, MonthKey key, std::string_view name);
  // Adds the tallies of the stretch that follows, as if its lines had
  // been added here one by one after these.
  void merge(const CallPatterns& next);
  // Forgets everything and gives its memory back.
  void clear();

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
  // Every name with a call in month (one of the kNameMonths months that
  // end with latest_month()), in no fixed order.
  std::vector<NameSums> names_in_month(int month) const;
  // Every real day with a call, oldest first.
  std::vector<DayCalls> days() const;

 private:
  // True when a call of this fee enters the costliest calls.
  bool takes_top(uint32_t pay) const { return top_.size() < static_cast<size_t>(kTopCalls) || pay > top_.back().pay; }
  // True when month (a running number, -1 for none) is in the window of
  // the latest months.
  bool in_window(int month) const { return month >= 0 && month >= latest_ - (kNameMonths - 1); }
  void add_top(const TopCall& call);
  void add_name_sums(const BbsKey& key, int month, const Sums& sums);
  // Adds to the day of running number, a day of the log's span.
  void add_day(DosDate day, int number, const CallSums& sums);

  // The sums of a name in one month of the window, in slot month % kNameMonths.
  struct MonthFee {
    int month;  // running number, -1 unused
    Sums sums;
  };
  struct NameRow {
    MonthFee slots[kNameMonths];
  };

  CallSums cells_[kWeekdays][kHours];
  CallSums unplaced_;
  CallSums summaries_;
  std::vector<TopCall> top_;
  int latest_;
  NameTable names_;
  // Rows in blocks that stay where they are made: a vector doubling as
  // names come holds up to three times its rows while it moves them, and
  // every stretch of a read has rows of its own.
  class Rows {
   public:
    size_t size() const { return size_; }
    NameRow& operator[](size_t i) { return blocks_[i / kBlockRows][i % kBlockRows]; }
    const NameRow& operator[](size_t i) const { return blocks_[i / kBlockRows][i % kBlockRows]; }
    void push_back(const NameRow& row) {
      if (size_ % kBlockRows == 0) blocks_.emplace_back(new NameRow[kBlockRows]);
      (*this)[size_++] = row;
    }

   private:
    static const size_t kBlockRows = 512;  // 96 KiB
    std::vector<std::unique_ptr<NameRow[]>> blocks_;
    size_t size_ = 0;
  };
  Rows rows_;  // index for index with names_
  // Slot i the day of running number first_day_ + i: the days from the
  // first to the last call, and as many again before the first at most.
  std::vector<DayCalls> days_;
  int first_day_;
  // A log in date order repeats its days: the weekday and running number
  // of the last one (-1 for a day that is none).
  DosDate last_day_;
  int last_weekday_;
  int last_day_number_;
};

#endif
