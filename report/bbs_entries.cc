#include "report/bbs_entries.h"

#include <cstring>

namespace {

const size_t kFirstSlots = 256;

// A word at a time: names are short, and every line looks one up.
uint32_t name_hash(std::string_view name) {
  const uint64_t kMultiplier = 0xFF51AFD7ED558CCDULL;
  uint64_t h = 0x9E3779B97F4A7C15ULL ^ name.size();
  size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, name.data() + i, 8);
    h = (h ^ word) * kMultiplier;
    h ^= h >> 29;
  }
  uint64_t rest = 0;
  std::memcpy(&rest, name.data() + i, name.size() - i);
  h = (h ^ rest) * kMultiplier;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

}  // namespace

BbsEntries::BbsEntries() : slots_(kFirstSlots, 0) {}

BbsEntry& BbsEntries::find_or_add(std::string_view name) {
  uint32_t hash = name_hash(name);
  size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  for (; slots_[i] != 0; i = (i + 1) & mask) {
    BbsEntry& entry = entries_[slots_[i] - 1];
    if (entry.hash == hash && entry.text() == name) return entry;
  }
  BbsEntry entry{};
  entry.hash = hash;
  entry.length = static_cast<uint8_t>(name.size());  // names are cut to kNameBytes
  std::memcpy(entry.name, name.data(), name.size());
  entries_.push_back(entry);
  slots_[i] = static_cast<uint32_t>(entries_.size());
  if (2 * entries_.size() > slots_.size()) grow();
  return entries_.back();
}

void BbsEntries::grow() {
  std::vector<uint32_t> old(2 * slots_.size(), 0);
  old.swap(slots_);
  size_t mask = slots_.size() - 1;
  for (uint32_t slot : old) {
    if (slot == 0) continue;
    size_t i = entries_[slot - 1].hash & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void BbsEntries::clear() {
  slots_.assign(kFirstSlots, 0);
  entries_.clear();
}
