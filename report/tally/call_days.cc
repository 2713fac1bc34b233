/*
 * Sums calls per calendar day by turning each date into a running day number, which picks a small
 * slot in a block allocated on first use. A slot holds the low 16 bits of minutes and calls, and
 * whole multiples of 65536 go to a map under the same day number. Reading and merging both rejoin
 * the two parts through day_calls, and day numbers become dates again only when the list is built.
 */
#include "report/tally/call_days.h"

namespace {

// The number of the first day a date can hold, 1 January 1980.
const int kFirstDayNumber = day_number(date_of(1980, 1, 1));

}  // namespace

int day_number(DosDate day) {
  int year = date_year(day);
  int month = date_month(day);
  int d = date_day(day);
  if (month < 1 || month > 12 || d < 1 || d > days_in_month(year, month)) return -1;
  // The year runs from March, so that a leap day ends it.
  if (month < 3) --year;
  // March is 0 and February 11, so (153 * from_march + 2) / 5 gives the days before the month: 31
  // for April, 61 for May.
  int from_march = (month + 9) % 12;
  return year * 365 + year / 4 - year / 100 + year / 400 + (153 * from_march + 2) / 5 + d - 1;
}

DosDate date_of_number(int number) {
  // Whole 400-year eras from 1 March of year 0, then the years of the
  // era, each from 1 March.
  int era = number / 146097;
  int of_era = number - era * 146097;
  // The divisions take out leap days already passed, so that a year's last day stays in its year:
  // day 1460 gives (1460 - 1) / 365 = 3, not 4.
  int year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  int of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  int from_march = (5 * of_year + 2) / 153;
  int day = of_year - (153 * from_march + 2) / 5 + 1;
  int month = from_march < 10 ? from_march + 3 : from_march - 9;
  int year = era * 400 + year_of_era + (month <= 2 ? 1 : 0);
  return date_of(year, month, day);
}

void CallDays::add(const CallRecord& record) {
  if (record.sum != 0) return;
  // After clear() the pair is 0 and -1, which agrees with day_number, as 0 is no real date.
  if (record.day != last_day_) {
    last_day_ = record.day;
    last_day_number_ = day_number(record.day);
  }
  if (last_day_number_ >= 0) add_day(last_day_number_, CallSums{static_cast<uint32_t>(record.pay), record.duration, 1});
}

void CallDays::add_day(int number, const CallSums& sums) {
  // number must not lie before kFirstDayNumber, or the unsigned index would wrap.
  size_t index = static_cast<size_t>(number - kFirstDayNumber);
  size_t block = index / kBlockDays;
  if (block >= day_blocks_.size()) day_blocks_.resize(block + 1);
  if (!day_blocks_[block]) day_blocks_[block].reset(new DaySlot[kBlockDays]());
  DaySlot& slot = day_blocks_[block][index % kBlockDays];
  slot.fee += sums.fee;
  uint64_t minutes = uint64_t{slot.minutes} + sums.minutes;
  uint64_t count = uint64_t{slot.count} + sums.count;
  if ((minutes | count) >> 16 != 0) {
    CallSums& carry = day_carries_[number];
    // With 65535 calls in the slot, one more carries 65536 and leaves the slot at 0.
    carry.minutes += minutes & ~uint64_t{0xFFFF};
    carry.count += count & ~uint64_t{0xFFFF};
  }
  slot.minutes = static_cast<uint16_t>(minutes);
  slot.count = static_cast<uint16_t>(count);
}

void CallDays::merge(const CallDays& next) {
  for (size_t block = 0; block < next.day_blocks_.size(); ++block) {
    CallSums sums;
    for (int i = 0; i < kBlockDays; ++i)
      if (next.day_calls(block, i, &sums)) add_day(slot_day(block, i), sums);
  }
}

void CallDays::clear() {
  // Fresh containers are assigned because a vector's own clear() would keep its capacity.
  day_blocks_ = std::vector<std::unique_ptr<DaySlot[]>>();
  day_carries_ = std::map<int, CallSums>();
  last_day_ = 0;
  last_day_number_ = -1;
}

int CallDays::slot_day(size_t block, int i) { return kFirstDayNumber + static_cast<int>(block * kBlockDays) + i; }

bool CallDays::day_calls(size_t block, int i, CallSums* sums) const {
  if (!day_blocks_[block]) return false;
  const DaySlot& slot = day_blocks_[block][i];
  *sums = CallSums{slot.fee, slot.minutes, slot.count};
  // The carry is looked up before the count is judged, since a slot can stand at 0 after exactly
  // 65536 calls.
  auto carry = day_carries_.find(slot_day(block, i));
  // Every call counts one: a day without calls has none carried either.
  if (carry == day_carries_.end()) return slot.count != 0;
  sums->minutes += carry->second.minutes;
  sums->count += carry->second.count;
  return true;
}

std::vector<DayCalls> CallDays::days() const {
  std::vector<DayCalls> list;
  for (size_t block = 0; block < day_blocks_.size(); ++block) {
    CallSums sums;
    for (int i = 0; i < kBlockDays; ++i)
      if (day_calls(block, i, &sums)) list.push_back(DayCalls{date_of_number(slot_day(block, i)), sums});
  }
  return list;
}
