/*
 * Sorts each call as it is read into sums by weekday and hour, a short list of the dearest calls,
 * and fees by name and month. add() does the first two and returns the month that the caller then
 * hands to add_name_sums(). The name rows are found through pattern_row in the entries of names_,
 * so that table and this object belong together. Stretches read apart are joined with merge()
 * first and merge_name() after it, because the window merge_name() tests comes from the merged
 * latest_.
 */
#include "report/tally/call_patterns.h"

#include <algorithm>
#include <cstring>

#include "report/tally/call_days.h"

namespace {

// Day number 0 was a Wednesday.
const int kWeekdayOfDayZero = 2;

// The weekday of a day_number, 0 = Monday; -1 for -1.
int weekday_of_number(int number) { return number < 0 ? -1 : (number + kWeekdayOfDayZero) % 7; }

}  // namespace

int weekday_of(DosDate day) { return weekday_of_number(day_number(day)); }

int month_number(MonthKey key) {
  int month = date_month(key);
  if (month < 1 || month > 12) return -1;
  // December 1994 gives 1994 * 12 + 11 = 23939 and January 1995 gives 23940, so months can be
  // subtracted across a year's end.
  return date_year(key) * 12 + month - 1;
}

MonthKey month_of_number(int number) {
  return date_of(number / 12, number % 12 + 1, 0);
}

CallPatterns::CallPatterns(NameTable* names) : names_(names) { clear(); }

int CallPatterns::add(const CallRecord& record, MonthKey key) {
  uint32_t pay = static_cast<uint32_t>(record.pay);
  if (record.sum != 0) {
    add_sums(&summaries_, CallSums{pay, record.duration, 1});
    return -1;
  }
  if (record.day != last_day_) {
    last_day_ = record.day;
    last_weekday_ = weekday_of(record.day);
  }
  // Minute 1439 gives hour 23, but 1440 gives 24, which has no cell: that call goes to unplaced_,
  // like one without a weekday. It still competes for the top calls, and still reaches the names
  // if its key has a real month.
  int hour = record.time / 60;
  CallSums call_sums{pay, record.duration, 1};
  CallSums* sums = last_weekday_ < 0 || hour >= kHours ? &unplaced_ : &cells_[last_weekday_][hour];
  add_sums(sums, call_sums);
  if (takes_top(pay)) {
    TopCall call{record.day, record.time, record.duration, pay, static_cast<uint8_t>(record.bbs_length), {}};
    std::memcpy(call.name, record.bbs, record.bbs_length);
    add_top(call);
  }
  // Most lines of a long log are too old for the window: no row to reach.
  int month = month_number(key);
  if (!in_window(month)) return -1;
  if (month > latest_) {
    latest_ = month;
    if (shared_latest_ != nullptr) {
      int seen = shared_latest_->load(std::memory_order_relaxed);
      // A failed exchange reloads seen, so the loop ends once some stretch has stored a month at
      // least this late; the shared month never goes back.
      while (seen < month && !shared_latest_->compare_exchange_weak(seen, month, std::memory_order_relaxed)) {
      }
    }
  }
  // A stretch that starts years before the log's last month would give
  // rows to every name it meets until it got there: 2M lines of 10,000
  // names in date order, --json on 8 CPUs, took 1.56 times the CPU time
  // and 17.1 MB instead of 13.0 without this (20 alternated pairs).
  if (shared_latest_ != nullptr && month < shared_latest_->load(std::memory_order_relaxed) - (kNameMonths - 1))
    return -1;
  return month;
}

void CallPatterns::add_top(const TopCall& call) {
  // After every call of the same fee: those were read first.
  auto place = std::upper_bound(top_.begin(), top_.end(), call,
                                [](const TopCall& a, const TopCall& b) { return a.pay > b.pay; });
  top_.insert(place, call);
  if (top_.size() > static_cast<size_t>(kTopCalls)) top_.pop_back();
}

// pattern_row is the row's index plus one, so that 0 can mean no row yet.
CallPatterns::NameRow& CallPatterns::row_of(BbsEntry* entry) {
  uint32_t& row = entry->pattern_row;
  if (row == 0) {
    rows_.push_back(NameRow{-1, 0, 0, {kNoPlace, kNoPlace, kNoPlace, kNoPlace}, {}});
    row = static_cast<uint32_t>(rows_.size());
  }
  return rows_[row - 1];
}

// Moves the row's window forward if month is newer, then adds minutes and calls if month is the
// latest, then the fee. A free call therefore still counts in the latest month's table.
void CallPatterns::add_to_row(NameRow* row, int month, const Sums& sums) {
  bool spilled = row->age[0] == kSpilled;
  if (month > row->latest) {
    if (row->latest >= 0 && spilled) {
      // The slots of the months passed over now hold the months up to this one.
      YearFees& year = spills_[row->fee[0]];
      // From latest 100 to month 103, slots 5, 6 and 7 are cleared, which held months 89 to 91.
      // The lower bound keeps a long gap to one round of the twelve slots.
      for (int m = std::max(row->latest + 1, month - (kNameMonths - 1)); m <= month; ++m) year.fee[m % kNameMonths] = 0;
    } else if (row->latest >= 0) {
      int passed = month - row->latest;
      // Ages grow by the months passed: age 3 after a step of 9 would be 12, outside the window,
      // so its place is freed.
      for (uint8_t& age : row->age)
        if (age != kNoPlace) age = age + passed < kNameMonths ? static_cast<uint8_t>(age + passed) : kNoPlace;
    }
    row->latest = month;
    row->minutes = 0;
    row->count = 0;
  } else if (month <= row->latest - kNameMonths) {
    return;
  }
  if (month == row->latest) {
    row->minutes += sums.minutes;
    row->count += sums.count;
  }
  if (spilled) {
    spills_[row->fee[0]].fee[month % kNameMonths] += sums.fee;
    return;
  }
  if (sums.fee == 0) return;  // a place of no fee reads as none
  uint8_t age = static_cast<uint8_t>(row->latest - month);
  int unused = -1;
  // Freed places can lie before the one that has this age, so all are looked at before an unused
  // one is taken; otherwise a month could get two places.
  for (int i = 0; i < kRowPlaces; ++i) {
    if (row->age[i] == age) {
      row->fee[i] += sums.fee;
      return;
    }
    if (row->age[i] == kNoPlace && unused < 0) unused = i;
  }
  if (unused >= 0) {
    row->age[unused] = age;
    row->fee[unused] = sums.fee;
    return;
  }
  // A fifth month with a fee: all four places are in use, with different ages below 12, so no two
  // share a slot. With latest 100, ages 0 and 5 go to slots 4 and 11. fee[0] may become the index
  // only after its fee has been copied.
  YearFees year{};
  for (int i = 0; i < kRowPlaces; ++i) year.fee[(row->latest - row->age[i]) % kNameMonths] = row->fee[i];
  year.fee[month % kNameMonths] += sums.fee;
  spills_.push_back(year);
  row->age[0] = kSpilled;
  row->fee[0] = static_cast<uint32_t>(spills_.size() - 1);
}

uint32_t CallPatterns::fee_of(const NameRow& row, int month) const {
  // The range is checked first because a slot does not tell months twelve apart from each other.
  if (month < 0 || month > row.latest || month <= row.latest - kNameMonths) return 0;
  if (row.age[0] == kSpilled) return spills_[row.fee[0]].fee[month % kNameMonths];
  for (int i = 0; i < kRowPlaces; ++i)
    if (row.age[i] == row.latest - month) return row.fee[i];
  return 0;
}

void CallPatterns::add_name_sums(BbsEntry* entry, int month, const Sums& sums) { add_to_row(&row_of(entry), month, sums); }

void CallPatterns::merge(const CallPatterns& next) {
  for (int d = 0; d < kWeekdays; ++d)
    for (int h = 0; h < kHours; ++h) add_sums(&cells_[d][h], next.cells_[d][h]);
  add_sums(&unplaced_, next.unplaced_);
  add_sums(&summaries_, next.summaries_);
  // next's calls come dearest first, ties in reading order, and add_top() puts each after its
  // equals, so the order of a single pass is kept.
  for (const TopCall& call : next.top_)
    if (takes_top(call.pay)) add_top(call);
  latest_ = std::max(latest_, next.latest_);
}

void CallPatterns::merge_name(size_t entry, const CallPatterns& next, size_t next_entry) {
  uint32_t from_row = next_entry < next.names_->size() ? (*next.names_)[next_entry].pattern_row : 0;
  if (from_row == 0) return;
  const NameRow& from = next.rows_[from_row - 1];
  if (!in_window(from.latest)) return;  // and so every month before it
  NameRow& row = row_of(&(*names_)[entry]);
  // Oldest first, so that the row reaches the latest month last.
  for (int m = std::max(0, from.latest - (kNameMonths - 1)); m <= from.latest; ++m) {
    if (!in_window(m)) continue;
    uint32_t fee = next.fee_of(from, m);
    // The source row has minutes and calls for its latest month only. That month is passed on even
    // without a fee, so that free calls are not lost.
    if (m == from.latest)
      add_to_row(&row, m, Sums{fee, from.minutes, from.count});
    else if (fee != 0)
      add_to_row(&row, m, Sums{fee, 0, 0});
  }
}

// Assigning new containers frees the memory. The entries of names_ keep their pattern_row, so the
// table has to be emptied too before it is used with this again.
void CallPatterns::clear() {
  std::memset(cells_, 0, sizeof cells_);
  unplaced_ = CallSums{0, 0, 0};
  summaries_ = CallSums{0, 0, 0};
  top_ = std::vector<TopCall>();
  latest_ = -1;
  rows_ = Blocks<NameRow>();
  spills_ = Blocks<YearFees>();
  last_day_ = 0;
  // Day 0 and its weekday are stored as a pair, so add() can trust the cache from the first
  // record.
  last_weekday_ = weekday_of(0);
}

std::vector<NameMonths> CallPatterns::name_months(int last) const {
  std::vector<NameMonths> list;
  for (size_t e = 0; e < names_->size(); ++e) {
    uint32_t at = (*names_)[e].pattern_row;
    if (at == 0) continue;
    const NameRow& fees = rows_[at - 1];
    NameMonths row{(*names_)[e].text(), {}};
    bool any = false;
    for (int k = 0; k < kNameMonths; ++k) {
      row.fee[k] = fee_of(fees, last - (kNameMonths - 1) + k);
      any = any || row.fee[k] != 0;
    }
    if (any) list.push_back(row);
  }
  return list;
}

std::vector<NameSums> CallPatterns::names_in_month(int month) const {
  std::vector<NameSums> list;
  if (month < 0) return list;
  for (size_t e = 0; e < names_->size(); ++e) {
    uint32_t at = (*names_)[e].pattern_row;
    if (at == 0) continue;
    const NameRow& row = rows_[at - 1];
    // Tests the count, not the fee, so that names with only free calls are listed.
    if (row.latest == month && row.count != 0)
      list.push_back(NameSums{(*names_)[e].text(), Sums{fee_of(row, month), row.minutes, row.count}});
  }
  return list;
}
