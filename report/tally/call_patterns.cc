#include "report/tally/call_patterns.h"

#include <algorithm>
#include <cstring>

namespace {

// Days from 1 March of year 0 to a real day: a running number that steps
// by one from any day to the next; -1 for a date that is none.
int day_number(DosDate day) {
  int year = date_year(day);
  int month = date_month(day);
  int d = date_day(day);
  if (month < 1 || month > 12 || d < 1 || d > days_in_month(year, month)) return -1;
  // The year runs from March, so that a leap day ends it.
  if (month < 3) --year;
  int from_march = (month + 9) % 12;
  return year * 365 + year / 4 - year / 100 + year / 400 + (153 * from_march + 2) / 5 + d - 1;
}

// Day number 0 was a Wednesday.
const int kWeekdayOfDayZero = 2;

}  // namespace

int weekday_of(DosDate day) {
  int number = day_number(day);
  return number < 0 ? -1 : (number + kWeekdayOfDayZero) % 7;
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
    last_day_number_ = day_number(record.day);
    last_weekday_ = last_day_number_ < 0 ? -1 : (last_day_number_ + kWeekdayOfDayZero) % 7;
  }
  int hour = record.time / 60;
  CallSums call_sums{pay, record.duration, 1};
  CallSums* sums = last_weekday_ < 0 || hour >= kHours ? &unplaced_ : &cells_[last_weekday_][hour];
  add_sums(sums, call_sums);
  if (last_day_number_ >= 0) add_day(record.day, last_day_number_, call_sums);
  if (takes_top(pay)) {
    TopCall call{record.day, record.time, record.duration, pay, static_cast<uint8_t>(record.bbs_length), {}};
    std::memcpy(call.name, record.bbs, record.bbs_length);
    add_top(call);
  }
  // Most lines of a long log are too old for the window: no lookup.
  int month = month_number(key);
  if (!in_window(month)) return;
  if (month > latest_) latest_ = month;
  add_name_sums(NameTable::key_of(name), month, Sums{pay, record.duration, 1});
}

void CallPatterns::add_day(DosDate day, int number, const CallSums& sums) {
  if (days_.empty()) {
    first_day_ = number;
  } else if (number < first_day_) {
    // Room before the first day, as much as there is after it: a log read
    // backwards still moves each day a few times only.
    size_t room = std::max(static_cast<size_t>(first_day_ - number), days_.size());
    days_.insert(days_.begin(), room, DayCalls{0, {0, 0, 0}});
    first_day_ -= static_cast<int>(room);
  }
  size_t i = static_cast<size_t>(number - first_day_);
  if (i >= days_.size()) days_.resize(i + 1, DayCalls{0, {0, 0, 0}});
  days_[i].day = day;
  add_sums(&days_[i].sums, sums);
}

void CallPatterns::add_top(const TopCall& call) {
  // After every call of the same fee: those were read first.
  auto place = std::upper_bound(top_.begin(), top_.end(), call,
                                [](const TopCall& a, const TopCall& b) { return a.pay > b.pay; });
  top_.insert(place, call);
  if (top_.size() > static_cast<size_t>(kTopCalls)) top_.pop_back();
}

void CallPatterns::add_name_sums(const BbsKey& key, int month, const Sums& sums) {
  size_t i = names_.find_or_add(key);
  if (i == rows_.size()) {
    NameRow row;
    for (MonthFee& slot : row.slots) slot = MonthFee{-1, {0, 0, 0}};
    rows_.push_back(row);
  }
  // A slot still holding a month of the same remainder holds one that has
  // left the window.
  MonthFee& slot = rows_[i].slots[month % kNameMonths];
  if (slot.month != month) slot = MonthFee{month, {0, 0, 0}};
  add_sums(&slot.sums, sums);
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
        add_name_sums(NameTable::key_of(next.names_[i]), slot.month, slot.sums);
  }
  for (size_t i = 0; i < next.days_.size(); ++i)
    if (next.days_[i].day != 0) add_day(next.days_[i].day, next.first_day_ + static_cast<int>(i), next.days_[i].sums);
}

void CallPatterns::clear() {
  std::memset(cells_, 0, sizeof cells_);
  unplaced_ = CallSums{0, 0, 0};
  summaries_ = CallSums{0, 0, 0};
  top_ = std::vector<TopCall>();
  latest_ = -1;
  names_.clear();
  rows_ = Rows();
  days_ = std::vector<DayCalls>();
  first_day_ = 0;
  last_day_ = 0;
  last_weekday_ = weekday_of(0);
  last_day_number_ = -1;
}

std::vector<NameMonths> CallPatterns::name_months(int last) const {
  std::vector<NameMonths> list;
  for (size_t i = 0; i < rows_.size(); ++i) {
    NameMonths row{names_[i].text(), {}};
    bool any = false;
    for (int k = 0; k < kNameMonths; ++k) {
      int month = last - (kNameMonths - 1) + k;
      row.fee[k] = month >= 0 && rows_[i].slots[month % kNameMonths].month == month
                       ? rows_[i].slots[month % kNameMonths].sums.fee
                       : 0;
      any = any || row.fee[k] != 0;
    }
    if (any) list.push_back(row);
  }
  return list;
}

std::vector<NameSums> CallPatterns::names_in_month(int month) const {
  std::vector<NameSums> list;
  if (month < 0) return list;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const MonthFee& slot = rows_[i].slots[month % kNameMonths];
    if (slot.month == month && slot.sums.count != 0) list.push_back(NameSums{names_[i].text(), slot.sums});
  }
  return list;
}

std::vector<DayCalls> CallPatterns::days() const {
  std::vector<DayCalls> list;
  for (const DayCalls& day : days_)
    if (day.day != 0) list.push_back(day);
  return list;
}
