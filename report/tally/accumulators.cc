#include "report/tally/accumulators.h"

#include <algorithm>
#include <cstring>

#include "common/sjis.h"
#include "report/tally/report_period.h"

namespace {

const DosDate kMonthMask = 0xFFE0;
// Names are kept in blocks of this many bytes.
const size_t kNameBlockBytes = 16 * 1024;

// Brings a month 13 or 0 left by the offset into the neighbouring year.
MonthKey normalise_month(MonthKey key) {
  int month = date_month(key);
  if (month == 13) return static_cast<DosDate>(key + 512 - 12 * 32);
  if (month == 0) return static_cast<DosDate>(key - 512 + 12 * 32);
  return key;
}

// A summary line stands for the month written in it, whatever the offset.
MonthKey key_of(const CallRecord& record, int closing_offset) {
  if (record.sum != 0) return normalise_month(record.day & kMonthMask);
  return month_key(record.day, closing_offset);
}

// name up to its first separator.
std::string_view cut_name(std::string_view name, std::string_view separator) {
  size_t cut = name.find(separator);
  return cut == std::string_view::npos ? name : name.substr(0, cut);
}

// The name a call counts under in the per-BBS tables: cut at the separator.
inline std::string_view table_name(const CallRecord& record, std::string_view separator) {
  std::string_view name(record.bbs, record.bbs_length);
  return separator.empty() ? name : cut_name(name, separator);
}

template <typename A, typename B>
bool earlier(const A& a, const B& b) {
  return a.day < b.day || (a.day == b.day && a.time < b.time);
}

}  // namespace

MonthKey month_key(DosDate date, int closing_offset) {
  return normalise_month(static_cast<DosDate>((date + closing_offset) & kMonthMask));
}

Totals::Totals() : call_patterns_(&bbs_) { clear(); }

void Totals::add_month(const CallRecord& record, int closing_offset) {
  // The month of the last record is kept at hand: by its key, not its day,
  // so that a log whose day changes on every line still finds it (-F on
  // such a log, 1M lines: 0.95 of the time by day on one CPU, load 19).
  MonthKey key = key_of(record, closing_offset);
  if (key != last_month_key_) {
    last_month_ = month_entry(key);
    last_month_key_ = key;
  }
  add_sums(&last_month_->sums, Sums{static_cast<uint32_t>(record.pay), record.duration, record.sum_r});
}

void Totals::add_month_plain(const CallRecord& record, int closing_offset) {
  add_sums(&month_entry(key_of(record, closing_offset))->sums,
           Sums{static_cast<uint32_t>(record.pay), record.duration, record.sum_r});
}

// Every new entry is marked as soon as it is made, so the changed list
// meets new entries in their order.
void Totals::mark_changed(size_t index) {
  BbsEntry& entry = bbs_[index];
  if (entry.changed) return;
  entry.changed = true;
  changed_.push_back(static_cast<uint32_t>(index));
}

size_t Totals::apply_bbs(const BbsKey& key, const Sums& this_month, const Sums& cumulative) {
  size_t index = bbs_.find_or_add(key);
  BbsEntry& entry = bbs_[index];
  add_month_sums(&entry, this_month);
  add_sums(&entry.cumulative, cumulative);
  mark_changed(index);
  return index;
}

inline void Totals::apply_line(const PendingBbs& line) {
  size_t index = bbs_.find_or_add(line.key);
  BbsEntry& entry = bbs_[index];
  Sums add{line.fee, line.minutes, 1};
  add_sums(&entry.cumulative, add);
  if (line.in_month) add_month_sums(&entry, add);
  if (!entry.changed) mark_changed(index);
  if (line.pattern_month >= 0) call_patterns_.add_name_sums(&entry, line.pattern_month, add);
}

void Totals::add_aside(const PendingBbs& line, int month) {
  flush();  // in the log's order
  Sums add{line.fee, line.minutes, 1};
  size_t index = apply_bbs(line.key, Sums{0, 0, 0}, add);
  if (line.pattern_month >= 0) call_patterns_.add_name_sums(&bbs_[index], line.pattern_month, add);
  std::vector<Sums>& aside = aside_[month];
  if (aside.size() <= index) aside.resize(index + 1, Sums{0, 0, 0});
  add_sums(&aside[index], add);
}

void Totals::note_new_day(DosDate day, MonthKey this_month, int closing_offset, bool follow_archive) {
  noted_day_ = day;
  if (static_cast<int32_t>(day) > newest_day_) newest_day_ = day;
  // Without an archive to follow, that a day is kept is all that counts.
  if (!follow_archive) {
    noted_enough_ = true;
    return;
  }
  clock_month_ = this_month;
  if (!archived_) table_month_ = this_month;
  // Days 1 to 28 of months 1 to 12 need no look at the calendar.
  int month = date_month(day), day_of_month = date_day(day);
  bool real = month >= 1 && month <= 12 && day_of_month >= 1 &&
              (day_of_month <= 28 || day_of_month <= days_in_month(date_year(day), month));
  aside_day_ = !real;
  if (!real || static_cast<int32_t>(day) <= newest_real_day_) return;
  newest_real_day_ = day;
  // Whether the day is archived follows from its month and its key.
  MonthKey key = month_key(day, closing_offset);
  DosDate calendar_month = day & kMonthMask;
  if (key == newest_real_key_ && calendar_month == newest_real_month_) return;
  newest_real_key_ = key;
  newest_real_month_ = calendar_month;
  bool archived = is_archived_day(day, this_month, closing_offset);
  if (archived != archived_ || (archived && key != archived_month_)) change_month(archived, key);
  // A live day: no later one is archived, and the clock's today stands.
  if (!archived) {
    noted_enough_ = true;
    aside_day_ = false;
  }
}

void Totals::change_month(bool archived, MonthKey key) {
  flush();
  ++month_epoch_;  // every entry's month sums are gone at once
  archived_ = archived;
  archived_month_ = key;
  table_month_ = archived ? key : clock_month_;
  month_changed_ = true;
  auto aside = aside_.find(month_number(table_month_));
  if (aside == aside_.end()) return;
  for (size_t i = 0; i < aside->second.size(); ++i) add_month_sums(&bbs_[i], aside->second[i]);
}

void Totals::take_this_month(MonthKey key) {
  if (key != table_month_) change_month(key != clock_month_, key);
  publish();
}

void Totals::add_bbs(const CallRecord& record, MonthKey this_month, int closing_offset, std::string_view separator,
                     int pattern_month) {
  if (record.sum != 0) return;
  std::string_view name = table_name(record, separator);
  MonthKey key = month_key(record.day, closing_offset);
  // archived_ only while following an archive.
  bool in_month = key == (archived_ ? archived_month_ : this_month);
  if (aside_day_ && !in_month && month_number(key) >= 0) {
    // Its sums also wait aside for the month they may come to show.
    add_aside(PendingBbs{NameTable::key_of(name), static_cast<uint32_t>(record.pay), record.duration, false,
                         pattern_month},
              month_number(key));
    return;
  }
  if (pending_count_ == 0 && bbs_.size() < kBatchFromEntries) {
    // A small table stays in the cache: nothing to wait for.
    apply_line(PendingBbs{NameTable::key_of(name), static_cast<uint32_t>(record.pay), record.duration, in_month,
                          pattern_month});
    return;
  }
  // The line waits with others, its slot asked for now.
  PendingBbs& line = pending_[pending_count_];
  line = PendingBbs{NameTable::key_of(name), static_cast<uint32_t>(record.pay), record.duration, in_month,
                    pattern_month};
  bbs_.prefetch_slot(line.key);
  if (++pending_count_ == kPendingBbs) flush();
}

int Totals::add_call_patterns(const CallRecord& record, int closing_offset) {
  return call_patterns_.add(record, key_of(record, closing_offset));
}

void Totals::flush() {
  // The entries are asked for together while their slots are in the
  // cache, so that their misses overlap too; the lines then go in their
  // order, as one by one.
  for (size_t i = 0; i < pending_count_; ++i) bbs_.prefetch_entry(pending_[i].key);
  for (size_t i = 0; i < pending_count_; ++i) apply_line(pending_[i]);
  pending_count_ = 0;
}

void Totals::publish() {
  flush();
  if (month_changed_) {
    month_changed_ = false;
    for (size_t i = 0; 2 * i < bbs_records_.size(); ++i) bbs_records_[2 * i].sums = month_sums(bbs_[i]);
  }
  for (uint32_t i : changed_) {
    BbsEntry& entry = bbs_[i];
    entry.changed = false;
    // Records pair up by entry: 2i this month, 2i + 1 cumulative.
    if (2 * i == bbs_records_.size()) {
      const char* text = keep_name(entry.text());
      bbs_records_.push_back(BbsTotal{text, month_sums(entry)});
      bbs_this_month_.push_back(&bbs_records_.back());
      bbs_records_.push_back(BbsTotal{text, entry.cumulative});
      bbs_cumulative_.push_back(&bbs_records_.back());
    }
    bbs_records_[2 * i].sums = month_sums(entry);
    bbs_records_[2 * i + 1].sums = entry.cumulative;
  }
  changed_.clear();
  publish_recent();
}

void Totals::add_recent(const CallRecord& record) {
  // No later than the oldest of the ten, it would only pass through slot
  // 0, which no report shows: it is not even copied.
  if (!earlier(recent_call(1), record)) return;
  RecentCall call;
  call.day = record.day;
  call.time = record.time;
  call.duration = record.duration;
  call.pay = static_cast<uint32_t>(record.pay);
  call.length = static_cast<uint8_t>(record.bbs_length);  // at most kNameBytes
  call.kind = record.sum != 0 ? RecentKind::kSummary : RecentKind::kCall;
  name_words(record.bbs, record.bbs_length, call.name);
  insert_recent(call);
}

void Totals::merge(Totals& next) {
  flush();
  next.flush();
  records_ += next.records_;
  if (next.newest_day_ > newest_day_) newest_day_ = next.newest_day_;
  // The later newest real day chooses the table's month; the sums of
  // next's month count only when that is the month chosen, and what next
  // kept aside stays aside.
  if (next.clock_month_ != 0) clock_month_ = next.clock_month_;  // no month key is 0
  if (!archived_) table_month_ = clock_month_;
  if (next.newest_real_day_ > newest_real_day_) {
    newest_real_day_ = next.newest_real_day_;
    newest_real_key_ = next.newest_real_key_;
    newest_real_month_ = next.newest_real_month_;
    if (!same_table_month(next)) change_month(next.archived_, next.archived_month_);
  }
  bool next_month_counts = same_table_month(next);
  const std::vector<Sums>* next_aside = nullptr;
  if (!next_month_counts) {
    auto found = next.aside_.find(month_number(table_month_));
    if (found != next.aside_.end()) next_aside = &found->second;
  }
  call_patterns_.merge(next.call_patterns_);
  call_days_.merge(next.call_days_);
  for (const MonthTotal* month : next.months_) add_sums(&month_entry(month->key)->sums, month->sums);
  for (size_t i = 0; i < next.bbs_.size(); ++i) {
    const BbsEntry& from = next.bbs_[i];
    Sums month = next_month_counts ? next.month_sums(from) : Sums{0, 0, 0};
    if (next_aside != nullptr && i < next_aside->size()) add_sums(&month, (*next_aside)[i]);
    size_t index = apply_bbs(NameTable::key_of(from), month, from.cumulative);
    call_patterns_.merge_name(index, next.call_patterns_, i);
    for (const auto& [number, sums] : next.aside_) {
      if (i >= sums.size()) continue;
      std::vector<Sums>& aside = aside_[number];
      if (aside.size() <= index) aside.resize(index + 1, Sums{0, 0, 0});
      add_sums(&aside[index], sums[i]);
    }
  }
  noted_day_ = kNoDay;  // the next day is noted afresh
  if (next.noted_enough_) noted_enough_ = true;
  if (noted_enough_) aside_day_ = false;
  // Latest first, so that of two equal accesses the one read first stays
  // the later.
  for (int slot = kRecentSlots - 1; slot >= 1; --slot) {
    const RecentCall& call = next.recent_call(slot);
    if (call.kind != RecentKind::kEmpty) insert_recent(call);
  }
}

void Totals::clear() {
  records_ = 0;
  // Assigned afresh, not cleared: clearing keeps the memory.
  bbs_cumulative_ = std::vector<BbsTotal*>();
  bbs_this_month_ = std::vector<BbsTotal*>();
  months_ = std::vector<MonthTotal*>();
  bbs_.clear();
  pending_count_ = 0;
  changed_ = std::vector<uint32_t>();
  std::memset(month_slot_, 0, sizeof month_slot_);
  bbs_records_ = std::deque<BbsTotal>();
  month_records_ = std::deque<MonthTotal>();
  last_month_key_ = kNoMonth;
  newest_day_ = -1;
  clock_month_ = table_month_ = 0;
  archived_ = false;
  archived_month_ = 0;
  newest_real_day_ = -1;
  newest_real_key_ = newest_real_month_ = 0;
  noted_day_ = kNoDay;
  aside_day_ = false;
  noted_enough_ = false;
  month_changed_ = false;
  month_epoch_ = 0;
  aside_ = std::map<int, std::vector<Sums>>();
  last_month_ = nullptr;
  name_blocks_ = std::vector<std::unique_ptr<char[]>>();
  name_block_left_ = 0;
  clear_recent();
  call_patterns_.clear();
  call_days_.clear();
}

MonthTotal* Totals::month_entry(MonthKey key) {
  int& slot = month_slot_[key >> 5];
  if (slot == 0) {
    month_records_.push_back(MonthTotal{key, {0, 0, 0}});
    months_.push_back(&month_records_.back());
    slot = static_cast<int>(months_.size());
  }
  return months_[static_cast<size_t>(slot - 1)];
}

// Slot 0 takes the access, then moves up past every slot strictly earlier
// than it, as one bubble pass over the ordered slots 1..10 would move it;
// searched from the latest end, where a log in date order puts it.
void Totals::insert_recent(const RecentCall& call) {
  int place = kRecentSlots - 1;
  while (place > 0 && !earlier(recent_call(place), call)) --place;
  // The access takes the place of the one that dropped out last.
  uint8_t taken = recent_order_[0];
  recent_calls_[taken] = call;
  std::memmove(recent_order_, recent_order_ + 1, static_cast<size_t>(place));
  recent_order_[place] = taken;
}

void Totals::publish_recent() {
  for (int slot = 0; slot < kRecentSlots; ++slot) {
    const RecentCall& call = recent_call(slot);
    char* name = recent_names_[slot];
    recent_[slot] = RecentAccess{call.day, call.time, call.duration, call.pay, name, call.kind};
    const char* bytes = reinterpret_cast<const char*>(call.name);
    size_t n = sj_fit_length(bytes, call.length, kRecentNameBytes);
    std::memcpy(name, bytes, n);
    name[n] = '\0';
  }
}

void Totals::clear_recent() {
  // An empty slot shows as blanks.
  RecentCall empty{0, 0, 0, 0, kRecentNameBytes, RecentKind::kEmpty, {}};
  std::memset(empty.name, ' ', kRecentNameBytes);
  for (int slot = 0; slot < kRecentSlots; ++slot) {
    recent_calls_[slot] = empty;
    recent_order_[slot] = static_cast<uint8_t>(slot);
  }
  publish_recent();
}

// A lasting copy of name with its NUL.
char* Totals::keep_name(std::string_view name) {
  size_t need = name.size() + 1;
  if (need > name_block_left_) {
    name_blocks_.push_back(std::unique_ptr<char[]>(new char[kNameBlockBytes]));
    name_block_left_ = kNameBlockBytes;
  }
  char* text = name_blocks_.back().get() + (kNameBlockBytes - name_block_left_);
  name_block_left_ -= need;
  std::memcpy(text, name.data(), name.size());
  text[name.size()] = '\0';
  return text;
}
