#include "report/accumulators.h"

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/sjis.h"
#include "report/options.h"

// The tables outlive every exit path: records are never freed, and a table
// destroyed at exit would leave them unreachable.
std::vector<BbsTotal*>& bbs_cumulative = *new std::vector<BbsTotal*>;
std::vector<BbsTotal*>& bbs_this_month = *new std::vector<BbsTotal*>;
std::vector<MonthTotal*>& months = *new std::vector<MonthTotal*>;
RecentAccess recent[kRecentSlots];

namespace {

const DosDate kMonthMask = 0xFFE0;

char recent_names[kRecentSlots][kRecentNameBytes + 1];

// Beside the ordered tables, so that a lookup costs no scan: names by the
// text each table shares, months by key / 32 (a key has 2,048 values).
std::unordered_map<std::string_view, int> bbs_index;
const int kMonthKeys = 0x10000 / 32;
int month_slot[kMonthKeys];  // 1 + the month's index, 0 while unseen

// Brings a month 13 or 0 left by the offset into the neighbouring year.
MonthKey normalise_month(MonthKey key) {
  int month = date_month(key);
  if (month == 13) return static_cast<DosDate>(key + 512 - 12 * 32);
  if (month == 0) return static_cast<DosDate>(key - 512 + 12 * 32);
  return key;
}

// A summary line stands for the month written in it, whatever the offset.
MonthKey key_of(const CallRecord& record) {
  if (record.sum != 0) return normalise_month(record.day & kMonthMask);
  return month_key(record.day);
}

void add_to(BbsTotal* total, const CallRecord& record) {
  total->fee += static_cast<uint32_t>(record.pay);
  total->minutes += record.duration;
  total->count += 1;
}

BbsTotal* new_bbs_total(const char* name) { return new BbsTotal{0, name, 0, 0}; }

void reset_recent() {
  for (int i = 0; i < kRecentSlots; ++i) {
    std::memset(recent_names[i], ' ', kRecentNameBytes);
    recent_names[i][kRecentNameBytes] = '\0';
    recent[i] = RecentAccess{0, 0, 0, 0, recent_names[i]};
  }
}

// The recent list starts with empty slots before main runs.
const bool recent_ready = (reset_recent(), true);

bool earlier(const RecentAccess& a, const RecentAccess& b) {
  return a.day < b.day || (a.day == b.day && a.time < b.time);
}

}  // namespace

MonthKey month_key(DosDate date) {
  return normalise_month(static_cast<DosDate>((date + closing_offset) & kMonthMask));
}

int add_month(const CallRecord& record) {
  MonthKey key = key_of(record);
  int& slot = month_slot[key >> 5];
  if (slot == 0) {
    months.push_back(new MonthTotal{key, 0, 0, 0});
    slot = month_count();
  }
  MonthTotal* total = months[static_cast<size_t>(slot - 1)];
  total->fee += static_cast<uint32_t>(record.pay);
  total->minutes += record.duration;
  total->count += record.sum_r;
  return month_count();
}

int add_bbs(const CallRecord& record, DosDate this_month) {
  if (record.sum != 0) return -1;
  std::string_view name(record.bbs, record.bbs_length);
  if (name_separator != nullptr) {
    size_t cut = name.find(std::string_view(name_separator, 2));
    if (cut != std::string_view::npos) name = name.substr(0, cut);
  }
  auto found = bbs_index.find(name);
  int index;
  if (found == bbs_index.end()) {
    char* text = new char[name.size() + 2];
    std::memcpy(text, name.data(), name.size());
    text[name.size()] = '\0';
    bbs_this_month.push_back(new_bbs_total(text));
    bbs_cumulative.push_back(new_bbs_total(text));
    index = bbs_count() - 1;
    bbs_index.emplace(std::string_view(text, name.size()), index);
  } else {
    index = found->second;
  }
  if (month_key(record.day) == this_month) add_to(bbs_this_month[static_cast<size_t>(index)], record);
  add_to(bbs_cumulative[static_cast<size_t>(index)], record);
  return bbs_count();
}

int add_recent(const CallRecord& record) {
  RecentAccess& entry = recent[0];
  entry.day = record.day;
  entry.time = record.time;
  entry.duration = record.duration;
  entry.pay = static_cast<uint32_t>(record.pay);
  size_t n = sj_fit_length(record.bbs, record.bbs_length, kRecentNameBytes);
  std::memcpy(entry.bbs, record.bbs, n);
  entry.bbs[n] = '\0';
  for (int i = 0; i < kRecentSlots - 1; ++i)
    if (earlier(recent[i + 1], recent[i])) std::swap(recent[i], recent[i + 1]);
  return 0;
}

void reset_accumulators() {
  for (BbsTotal* total : bbs_this_month) {
    delete[] total->name;
    delete total;
  }
  for (BbsTotal* total : bbs_cumulative) delete total;
  for (MonthTotal* total : months) delete total;
  bbs_this_month.clear();
  bbs_cumulative.clear();
  months.clear();
  bbs_index.clear();
  std::memset(month_slot, 0, sizeof month_slot);
  reset_recent();
  (void)recent_ready;
}
