// The BBSes met while the log is read: each name with the sums of both
// per-BBS tables in one cache line, found through an open-addressed table,
// so that many names still cost little per line.
#ifndef DAVO_REPORT_TALLY_NAME_TABLE_H
#define DAVO_REPORT_TALLY_NAME_TABLE_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "report/read/call_record.h"
#include "report/tally/sums.h"

// One BBS: its name (at most kNameBytes bytes, NULs after it) and its sums.
struct alignas(64) BbsEntry {
  uint8_t length;
  bool changed;  // since the tables were last brought up to date
  uint32_t hash;
  char name[kNameBytes];  // a whole number of 8-byte words
  Sums this_month;        // counts while month_epoch is its Totals' epoch
  Sums cumulative;
  uint32_t month_epoch;
  // 1 + its row of the names by month (call_patterns.h), 0 none. In the
  // line's spare bytes, not a table of its own: --json on 10M UTF-8 lines
  // of 10,000 names on 8 CPUs peaked at 15,416-15,820 KiB against
  // 16,176-16,492, cpu 1.02 (--html 1.00; alternated pairs, load 4-6 on 15).
  uint32_t pattern_row;
  std::string_view text() const { return std::string_view(name, length); }
};

// A name made ready for a lookup: its bytes as words, NULs after them,
// and its hash.
struct BbsKey {
  uint64_t words[kNameWords];
  uint32_t hash;
  uint8_t length;
};

static_assert(sizeof(BbsEntry) == 64, "one cache line");

class NameTable {
 public:
  NameTable();
  // The key of name (at most kNameBytes bytes).
  static BbsKey key_of(std::string_view name) {
    BbsKey key;
    name_words(name.data(), name.size(), key.words);
    key.length = static_cast<uint8_t>(name.size());
    key.hash = name_hash(key.words, name.size());
    return key;
  }
  // The key of an entry's name, of this table or another.
  static BbsKey key_of(const BbsEntry& entry);
  // The index of the key's entry, a new one of zeros when the name is new.
  size_t find_or_add(const BbsKey& key) {
    for (size_t i = key.hash & mask_;; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.entry == 0) return add(key, i);
      if (slot.hash == key.hash && same_name((*this)[slot.entry - 1], key)) return slot.entry - 1;
    }
  }
  // Asks for the slot that a lookup of key reads first, so that a batch of
  // lookups waits for memory once, not once a line.
  void prefetch_slot(const BbsKey& key) const;
  // Asks for key's entry. Worth it only while its slot is in the cache:
  // the slot tells where the entry is, and reading it cold would wait.
  void prefetch_entry(const BbsKey& key) const;
  // Entry i, in order of first occurrence.
  BbsEntry& operator[](size_t i) { return blocks_[i / kBlockEntries][i % kBlockEntries]; }
  const BbsEntry& operator[](size_t i) const { return blocks_[i / kBlockEntries][i % kBlockEntries]; }
  size_t size() const { return size_; }
  // Forgets every name and gives their memory back.
  void clear();

 private:
  // The hash beside the entry, so that a probe past another name does not
  // touch that name's entry.
  struct Slot {
    uint32_t hash;
    uint32_t entry;  // 1 + the entry's index, 0 empty
  };
  // Names are short and every line looks one up: a word at a time.
  static uint32_t name_hash(const uint64_t* words, size_t length) {
    static_assert(kNameWords == 3, "one product for each word");
    uint64_t h = (words[0] + length) * 0x9E3779B97F4A7C15ULL ^ words[1] * 0xFF51AFD7ED558CCDULL ^
                 words[2] * 0xC4CEB9FE1A85EC53ULL;
    return static_cast<uint32_t>(h ^ (h >> 32));
  }
  static bool same_name(const BbsEntry& entry, const BbsKey& key) {
    uint64_t differ = entry.length ^ key.length;
    for (size_t i = 0; i < kNameWords; ++i) {
      uint64_t word;
      std::memcpy(&word, entry.name + 8 * i, 8);
      differ |= word ^ key.words[i];
    }
    return differ == 0;
  }
  // A new entry for key, whose probe ended at empty slot i.
  size_t add(const BbsKey& key, size_t i);
  void grow();

  // Entries come in blocks of 64 KiB: allocating them one small piece at a
  // time makes each reading thread's heap grow a page at a time.
  static const size_t kBlockEntries = 1024;

  std::vector<Slot> slots_;  // at most half full: short probes
  size_t mask_;              // slots_.size() - 1
  std::vector<std::unique_ptr<BbsEntry[]>> blocks_;  // never moved once made
  size_t size_ = 0;
};

#endif
