/*
 * Slots hold a hash and 1 + an entry's index, while the entries sit in blocks that stay put, so
 * growth moves slots alone and an index keeps its meaning until clear().
 */
#include "report/tally/name_table.h"

#include <cstring>

namespace {

// A power of two, and doubling keeps it one: hash & mask_ needs that to reach every slot.
const size_t kFirstSlots = 256;

}  // namespace

NameTable::NameTable() : slots_(kFirstSlots, Slot{0, 0}), mask_(kFirstSlots - 1) {}

BbsKey NameTable::key_of(const BbsEntry& entry) {
  BbsKey key;
  std::memcpy(key.words, entry.name, sizeof key.words);
  key.length = entry.length;
  key.hash = entry.hash;
  return key;
}

void NameTable::prefetch_slot(const BbsKey& key) const { __builtin_prefetch(&slots_[key.hash & mask_]); }

void NameTable::prefetch_entry(const BbsKey& key) const {
  // Looks at the first slot only; a name that a collision pushed further on just goes without the
  // prefetch.
  const Slot& slot = slots_[key.hash & mask_];
  if (slot.entry != 0 && slot.hash == key.hash) __builtin_prefetch(&(*this)[slot.entry - 1]);
}

size_t NameTable::add(const BbsKey& key, size_t i) {
  // Left uninitialised until used, so that unused entries cost no memory.
  if (size_ % kBlockEntries == 0) blocks_.push_back(std::unique_ptr<BbsEntry[]>(new BbsEntry[kBlockEntries]));
  BbsEntry& entry = (*this)[size_];
  entry = BbsEntry{};
  entry.length = key.length;
  entry.hash = key.hash;
  std::memcpy(entry.name, key.words, sizeof entry.name);
  slots_[i] = Slot{key.hash, static_cast<uint32_t>(++size_)};
  // Comes after the slot is filled, as growing makes i stale. The 129th name takes 256 slots to
  // 512.
  if (2 * size_ > slots_.size()) grow();
  return size_ - 1;
}

void NameTable::grow() {
  std::vector<Slot> old(2 * slots_.size(), Slot{0, 0});
  old.swap(slots_);
  mask_ = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.entry == 0) continue;
    // Names already differ, so the first empty slot will do without comparing them.
    size_t i = slot.hash & mask_;
    while (slots_[i].entry != 0) i = (i + 1) & mask_;
    slots_[i] = slot;
  }
}

void NameTable::clear() {
  // A new vector, as assign() would keep the grown capacity.
  slots_ = std::vector<Slot>(kFirstSlots, Slot{0, 0});
  mask_ = kFirstSlots - 1;
  blocks_.clear();
  blocks_.shrink_to_fit();
  size_ = 0;
}
