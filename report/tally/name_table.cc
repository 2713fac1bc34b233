#include "report/tally/name_table.h"

#include <cstring>

namespace {

const size_t kFirstSlots = 256;

// Names are short and every line looks one up: a word at a time.
uint32_t name_hash(const uint64_t* words, size_t length) {
  const uint64_t kMultiplier = 0xFF51AFD7ED558CCDULL;
  uint64_t h = 0x9E3779B97F4A7C15ULL ^ length;
  for (size_t i = 0; i < kNameWords; ++i) {
    h = (h ^ words[i]) * kMultiplier;
    h ^= h >> 29;
  }
  return static_cast<uint32_t>(h ^ (h >> 32));
}

bool same_name(const BbsEntry& entry, const BbsKey& key) {
  if (entry.length != key.length) return false;
  uint64_t differ = 0;
  for (size_t i = 0; i < kNameWords; ++i) {
    uint64_t word;
    std::memcpy(&word, entry.name + 8 * i, 8);
    differ |= word ^ key.words[i];
  }
  return differ == 0;
}

}  // namespace

NameTable::NameTable() : slots_(kFirstSlots, Slot{0, 0}) {}

BbsKey NameTable::key_of(std::string_view name) {
  BbsKey key;
  name_words(name.data(), name.size(), key.words);
  key.length = static_cast<uint8_t>(name.size());  // names are cut to kNameBytes
  key.hash = name_hash(key.words, name.size());
  return key;
}

BbsKey NameTable::key_of(const BbsEntry& entry) {
  BbsKey key;
  std::memcpy(key.words, entry.name, sizeof key.words);
  key.length = entry.length;
  key.hash = entry.hash;
  return key;
}

void NameTable::prefetch_slot(const BbsKey& key) const {
  __builtin_prefetch(&slots_[key.hash & (slots_.size() - 1)]);
}

void NameTable::prefetch_entry(const BbsKey& key) const {
  const Slot& slot = slots_[key.hash & (slots_.size() - 1)];
  if (slot.entry != 0 && slot.hash == key.hash) __builtin_prefetch(&(*this)[slot.entry - 1]);
}

size_t NameTable::find_or_add(const BbsKey& key) {
  size_t mask = slots_.size() - 1;
  size_t i = key.hash & mask;
  for (; slots_[i].entry != 0; i = (i + 1) & mask) {
    if (slots_[i].hash == key.hash && same_name((*this)[slots_[i].entry - 1], key)) return slots_[i].entry - 1;
  }
  // Left uninitialised until used, so that unused entries cost no memory.
  if (size_ % kBlockEntries == 0) blocks_.push_back(std::unique_ptr<BbsEntry[]>(new BbsEntry[kBlockEntries]));
  BbsEntry& entry = (*this)[size_];
  entry = BbsEntry{};
  entry.length = key.length;
  entry.hash = key.hash;
  std::memcpy(entry.name, key.words, sizeof entry.name);
  slots_[i] = Slot{key.hash, static_cast<uint32_t>(++size_)};
  if (2 * size_ > slots_.size()) grow();
  return size_ - 1;
}

void NameTable::grow() {
  std::vector<Slot> old(2 * slots_.size(), Slot{0, 0});
  old.swap(slots_);
  size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.entry == 0) continue;
    size_t i = slot.hash & mask;
    while (slots_[i].entry != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void NameTable::clear() {
  slots_.assign(kFirstSlots, Slot{0, 0});
  blocks_.clear();
  blocks_.shrink_to_fit();
  size_ = 0;
}
