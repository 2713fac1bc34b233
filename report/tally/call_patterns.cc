#include "report/tally/call_patterns.h"

#include <algorithm>
#include <cstring>

namespace {

// Days from a weekday's start to each month's in a year that starts on
// it, March to February, so that a leap day ends the year.
const int kMonthOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};

void add_sums(CallSums* sums, const CallSums& add) {
  sums->fee += add.fee;
  sums->minutes += add.minutes;
  sums->calls += add.calls;
}

}  // namespace

int weekday_of(DosDate day) {
  int year = date_year(day);
  int month = date_month(day);
  int d = date_day(day);
  if (month < 1 || month > 12 || d < 1 || d > days_in_month(year, month)) return -1;
  if (month < 3) --year;
  int sunday_first = (year + year / 4 - year / 100 + year / 400 + kMonthOffsets[month - 1] + d) % 7;
  return (sunday_first + 6) % 7;
}

int month_number(MonthKey key) {
  int month = date_month(key);
  if (month < 1 || month > 12) return -1;
  return date_year(key) * 12 + month - 1;
}

MonthKey month_of_number(int number) {
  return static_cast<MonthKey>((number / 12 - 1980) * 512 + (number % 12 + 1) * 32);
}

CallPatterns::CallPatterns() { clear(); }

void CallPatterns::add(const CallRecord& record, MonthKey key, std::string_view name) {
  uint32_t pay = static_cast<uint32_t>(record.pay);
  if (record.sum != 0) {
    add_sums(&summaries_, CallSums{pay, record.duration, 1});
    return;
  }
  if (record.day != last_day_) {
    last_day_ = record.day;
    last_weekday_ = weekday_of(record.day);
  }
  int hour = record.time / 60;
  CallSums* sums = last_weekday_ < 0 || hour >= kHours ? &unplaced_ : &cells_[last_weekday_][hour];
  add_sums(sums, CallSums{pay, record.duration, 1});
  if (takes_top(pay)) {
    TopCall call{record.day, record.time, record.duration, pay, static_cast<uint8_t>(record.bbs_length), {}};
    std::memcpy(call.name, record.bbs, record.bbs_length);
    add_top(call);
  }
  // Most lines of a long log are too old for the window: no lookup.
  int month = month_number(key);
  if (pay == 0 || !in_window(month)) return;
  if (month > latest_) latest_ = month;
  add_name_fee(NameTable::key_of(name), month, pay);
}

void CallPatterns::add_top(const TopCall& call) {
  // After every call of the same fee: those were read first.
  auto place = std::upper_bound(top_.begin(), top_.end(), call,
                                [](const TopCall& a, const TopCall& b) { return a.pay > b.pay; });
  top_.insert(place, call);
  if (top_.size() > static_cast<size_t>(kTopCalls)) top_.pop_back();
}

void CallPatterns::add_name_fee(const BbsKey& key, int month, uint32_t fee) {
  size_t i = names_.find_or_add(key);
  if (i == rows_.size()) {
    NameRow row;
    for (MonthFee& slot : row.slots) slot = MonthFee{-1, 0};
    rows_.push_back(row);
  }
  // A slot still holding a month of the same remainder holds one that has
  // left the window.
  MonthFee& slot = rows_[i].slots[month % kNameMonths];
  if (slot.month != month) slot = MonthFee{month, 0};
  slot.fee += fee;
}

void CallPatterns::merge(const CallPatterns& next) {
  for (int d = 0; d < kWeekdays; ++d)
    for (int h = 0; h < kHours; ++h) add_sums(&cells_[d][h], next.cells_[d][h]);
  add_sums(&unplaced_, next.unplaced_);
  add_sums(&summaries_, next.summaries_);
  for (const TopCall& call : next.top_)
    if (takes_top(call.pay)) add_top(call);
  latest_ = std::max(latest_, next.latest_);
  for (size_t i = 0; i < next.rows_.size(); ++i) {
    for (const MonthFee& slot : next.rows_[i].slots)
      if (in_window(slot.month))
        add_name_fee(NameTable::key_of(next.names_[i]), slot.month, slot.fee);
  }
}

void CallPatterns::clear() {
  std::memset(cells_, 0, sizeof cells_);
  unplaced_ = CallSums{0, 0, 0};
  summaries_ = CallSums{0, 0, 0};
  top_.clear();
  latest_ = -1;
  names_.clear();
  rows_.clear();
  last_day_ = 0;
  last_weekday_ = weekday_of(0);
}

std::vector<NameMonths> CallPatterns::name_months(int last) const {
  std::vector<NameMonths> list;
  for (size_t i = 0; i < rows_.size(); ++i) {
    NameMonths row{names_[i].text(), {}};
    bool any = false;
    for (int k = 0; k < kNameMonths; ++k) {
      int month = last - (kNameMonths - 1) + k;
      row.fee[k] = month >= 0 && rows_[i].slots[month % kNameMonths].month == month
                       ? rows_[i].slots[month % kNameMonths].fee
                       : 0;
      any = any || row.fee[k] != 0;
    }
    if (any) list.push_back(row);
  }
  return list;
}
