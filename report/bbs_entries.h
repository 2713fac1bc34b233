// The BBSes met while the log is read: each name with the sums of both
// per-BBS tables in one cache line, found through an open-addressed table,
// so that many names still cost little per line.
#ifndef DAVO_REPORT_BBS_ENTRIES_H
#define DAVO_REPORT_BBS_ENTRIES_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "report/call_record.h"

// Fee, minutes and count of one BBS in one table.
struct BbsSums {
  uint32_t fee;  // 10-yen units
  uint32_t minutes;
  uint32_t count;
};

// One BBS: its name (at most kNameBytes bytes, NULs after it) and its sums.
struct alignas(64) BbsEntry {
  uint8_t length;
  bool changed;  // since the tables were last brought up to date
  char name[kNameBytes];  // a whole number of 8-byte words
  BbsSums this_month;
  BbsSums cumulative;
  std::string_view text() const { return std::string_view(name, length); }
};

class BbsEntries {
 public:
  BbsEntries();
  // The index of name's entry, a new one of zeros when the name is new.
  size_t find_or_add(std::string_view name);
  // Entry i, in order of first occurrence.
  BbsEntry& operator[](size_t i) { return entries_[i]; }
  const BbsEntry& operator[](size_t i) const { return entries_[i]; }
  size_t size() const { return entries_.size(); }
  // Forgets every name.
  void clear();

 private:
  // The hash beside the entry, so that a probe past another name does not
  // touch that name's entry.
  struct Slot {
    uint32_t hash;
    uint32_t entry;  // 1 + the entry's index, 0 empty
  };
  void grow();

  std::vector<Slot> slots_;  // at most three quarters full
  std::deque<BbsEntry> entries_;  // grows without copying or spare room
};

#endif
