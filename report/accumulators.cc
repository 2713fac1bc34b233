#include "report/accumulators.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>

#include "common/sjis.h"
#include "report/call_record.h"
#include "report/options.h"

// The tables outlive every exit path: records are never freed, and a table
// destroyed at exit would leave them unreachable.
std::vector<BbsTotal*>& bbs_cumulative = *new std::vector<BbsTotal*>;
std::vector<BbsTotal*>& bbs_this_month = *new std::vector<BbsTotal*>;
int bbs_count = 0;
std::vector<MonthTotal*>& months = *new std::vector<MonthTotal*>;
int month_count = 0;
RecentAccess recent[kRecentSlots];

namespace {

const DosDate kMonthMask = 0xFFE0;

char recent_names[kRecentSlots][kRecentNameBytes + 1];

// Beside the ordered tables, so that a lookup costs no scan.
std::unordered_map<std::string, int> bbs_index;
std::unordered_map<DosDate, int> month_index;

// Brings a month 13 or 0 left by the offset into the neighbouring year.
MonthKey normalise_month(MonthKey key) {
  int month = date_month(key);
  if (month == 13) return static_cast<DosDate>(key + 512 - 12 * 32);
  if (month == 0) return static_cast<DosDate>(key - 512 + 12 * 32);
  return key;
}

// A summary line stands for the month written in it, whatever the offset.
DosDate key_of_current_call() {
  if (current_call.sum != 0) return normalise_month(current_call.day & kMonthMask);
  return month_key(current_call.day);
}

void add_to(BbsTotal* total) {
  total->fee += static_cast<uint32_t>(current_call.pay);
  total->minutes += current_call.duration;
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

int add_month() {
  DosDate key = key_of_current_call();
  auto found = month_index.find(key);
  MonthTotal* total;
  if (found == month_index.end()) {
    total = new MonthTotal{key, 0, 0, 0};
    month_index.emplace(key, month_count);
    months.push_back(total);
    ++month_count;
  } else {
    total = months[static_cast<size_t>(found->second)];
  }
  total->fee += static_cast<uint32_t>(current_call.pay);
  total->minutes += current_call.duration;
  total->count += current_call.sum_r;
  return month_count;
}

int add_bbs() {
  if (current_call.sum != 0) return -1;
  std::strcpy(line_buffer, current_call.bbs);
  if (name_separator != nullptr) {
    if (char* cut = std::strstr(line_buffer, name_separator)) *cut = '\0';
  }
  auto found = bbs_index.find(line_buffer);
  int index;
  if (found == bbs_index.end()) {
    size_t length = std::strlen(line_buffer);
    char* name = new char[length + 2];
    std::memcpy(name, line_buffer, length + 1);
    bbs_this_month.push_back(new_bbs_total(name));
    bbs_cumulative.push_back(new_bbs_total(name));
    index = bbs_count++;
    bbs_index.emplace(name, index);
  } else {
    index = found->second;
  }
  if (month_key(today) == month_key(current_call.day)) add_to(bbs_this_month[static_cast<size_t>(index)]);
  add_to(bbs_cumulative[static_cast<size_t>(index)]);
  return bbs_count;
}

int add_recent() {
  RecentAccess& entry = recent[0];
  entry.day = current_call.day;
  entry.time = current_call.time;
  entry.duration = current_call.duration;
  entry.pay = static_cast<uint32_t>(current_call.pay);
  size_t n = sj_fit_length(current_call.bbs, kRecentNameBytes);
  std::memcpy(entry.bbs, current_call.bbs, n);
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
  month_index.clear();
  bbs_count = 0;
  month_count = 0;
  reset_recent();
  (void)recent_ready;
}
