/*
 * Gives each distinct name a lasting index, found by linear probing in a table of hashes and entry
 * numbers. find_or_add appends an entry for a new name and lets grow() double the table when it
 * gets too full. Entries are not moved or removed singly, so an index holds until clear().
 */
#include "report/bbs_entries.h"

#include <cstring>

namespace {

// Must be a power of two, because probing uses size - 1 as a bit mask; doubling keeps it one.
const size_t kFirstSlots = 256;

static_assert(kNameBytes % 8 == 0, "names are compared a word at a time");
const size_t kNameWords = kNameBytes / 8;

// A name as words with NULs after it, as an entry keeps it.
struct NameWords {
  uint64_t word[kNameWords];
};

// The name must fit in kNameBytes, or the copy would run past the words. The zeroed rest makes
// equal names equal word for word.
NameWords words_of(std::string_view name) {
  NameWords words{};
  std::memcpy(words.word, name.data(), name.size());
  return words;
}

// Names are short and every line looks one up: a word at a time.
uint32_t name_hash(const NameWords& words, size_t length) {
  const uint64_t kMultiplier = 0xFF51AFD7ED558CCDULL;
  uint64_t h = 0x9E3779B97F4A7C15ULL ^ length;
  for (uint64_t word : words.word) {
    h = (h ^ word) * kMultiplier;
    h ^= h >> 29;
  }
  // Slots are picked by the low bits, so the upper half is folded into them.
  return static_cast<uint32_t>(h ^ (h >> 32));
}

bool same_name(const BbsEntry& entry, const NameWords& words, size_t length) {
  if (entry.length != length) return false;
  uint64_t differ = 0;
  for (size_t i = 0; i < kNameWords; ++i) {
    uint64_t word;
    // Copied because name starts at offset 2 of the entry, where a word is not aligned.
    std::memcpy(&word, entry.name + 8 * i, 8);
    differ |= word ^ words.word[i];
  }
  return differ == 0;
}

}  // namespace

BbsEntries::BbsEntries() : slots_(kFirstSlots, Slot{0, 0}) {}

size_t BbsEntries::find_or_add(std::string_view name) {
  NameWords words = words_of(name);
  uint32_t hash = name_hash(words, name.size());
  size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  // Ends because the table always has an empty slot; i is then where a new name belongs.
  for (; slots_[i].entry != 0; i = (i + 1) & mask) {
    if (slots_[i].hash == hash && same_name(entries_[slots_[i].entry - 1], words, name.size()))
      return slots_[i].entry - 1;
  }
  BbsEntry entry{};
  entry.length = static_cast<uint8_t>(name.size());  // names are cut to kNameBytes
  std::memcpy(entry.name, words.word, sizeof entry.name);
  entries_.push_back(entry);
  slots_[i] = Slot{hash, static_cast<uint32_t>(entries_.size())};
  // With 256 slots, 192 names still fit (768 is not above 768); the 193rd doubles the table.
  if (4 * entries_.size() > 3 * slots_.size()) grow();
  return entries_.size() - 1;
}

void BbsEntries::grow() {
  std::vector<Slot> old(2 * slots_.size(), Slot{0, 0});
  old.swap(slots_);
  size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.entry == 0) continue;
    // The stored hash suffices: names are already distinct, so none is read or compared, and entry
    // numbers stay as they were.
    size_t i = slot.hash & mask;
    while (slots_[i].entry != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void BbsEntries::clear() {
  slots_.assign(kFirstSlots, Slot{0, 0});
  entries_.clear();
  entries_.shrink_to_fit();
}
