// A UTF-8 log line made CP932 where it stands. The bytes of a line below
// 0x80 are ASCII and stay what they are in CP932, which keeps no state
// between characters; so a line's CP932 form is its ASCII bytes as they
// stand and, in place of each run of bytes of 0x80 or more, what the
// converter makes of that run taken alone, the whole line staying as it
// stands when a run is not well-formed UTF-8. The few distinct runs of a
// log ("円", the kanji of each name) are kept in a table.
#ifndef DAVO_REPORT_READ_UTF8_RUNS_H
#define DAVO_REPORT_READ_UTF8_RUNS_H

#include <cstddef>
#include <cstdint>

#include "common/cp932_utf8.h"

// One bit a byte of a line, the first byte lowest.
using LineMask = unsigned __int128;

// The index of the lowest bit set in mask, which is not 0.
inline size_t lowest_bit(LineMask mask) {
  // Both halves counted, one chosen: no branch on where the bit is.
  const uint64_t top = uint64_t{1} << 63;
  uint64_t low = static_cast<uint64_t>(mask);
  size_t in_low = static_cast<size_t>(__builtin_ctzll(low | top));
  size_t in_high = 64 + static_cast<size_t>(__builtin_ctzll(static_cast<uint64_t>(mask >> 64) | top));
  return low != 0 ? in_low : in_high;
}

// The longest line to_cp932 takes: one bit of a LineMask a byte.
constexpr size_t kLongestMaskedLine = 96;

// The runs met so far and their CP932 forms: one table a reader.
class Utf8Runs {
 public:
  // converter: what makes a run CP932 the first time it is met; it
  // outlives the table.
  explicit Utf8Runs(Utf8ToSjis* converter);
  // What to_cp932 returns for a line it does not write.
  static constexpr size_t kNotInPlace = ~size_t{0};  // the converted path takes it
  static constexpr size_t kAsItStands = kNotInPlace - 1;  // it is its own CP932 form
  // Writes the CP932 form of the line of n bytes (at most
  // kLongestMaskedLine, and
  // kReadPast more readable after them), whose bytes of 0x80 or more are
  // the bits of highs, to out (room for kOutBytes); its
  // length. kAsItStands when a run is not well-formed UTF-8; kNotInPlace
  // when a run is longer than the table keeps or its CP932 form holds an
  // LF, CR, NUL or 0x1A.
  size_t to_cp932(const char* line, size_t n, LineMask highs, char* out);

  // The longest run the table keeps: a name's kanji, 10 of them.
  static constexpr size_t kLongestRun = 32;
  // What to_cp932 may read past a line's end, and the room it writes in.
  static constexpr size_t kReadPast = kLongestMaskedLine;
  static constexpr size_t kOutBytes = 2 * kLongestMaskedLine + kLongestRun;
  // The table's slots: a run takes the slot of its hash. 512 slots of 67
  // bytes (34 KB a reader): with 2,048, davo --json on 10M UTF-8 lines of
  // 10,000 names on 8 CPUs peaked at 16.8-17.2 MiB, with 512 at 16.2-16.4,
  // cpu 0.99 of 2,048's (-MBX 0.98, 1M lines on 1 CPU 0.98-1.00; 256 slots
  // gave no lower peak; alternated pairs, load 4-8 on 15).
  static constexpr int kSlotBits = 9;
  static constexpr size_t kSlots = size_t{1} << kSlotBits;

 private:
  enum class RunKind : uint8_t { kEmpty, kConverted, kIllFormed, kNotInPlace };
  struct Slot {
    char utf8[kLongestRun];   // the run, 0 past its end
    char cp932[kLongestRun];  // copied whole
    uint8_t length;
    uint8_t cp932_length;
    RunKind kind;
  };
  // The slot that holds the run of length bytes at run, filled on a miss.
  const Slot& look_up(const char* run, size_t length);
  void fill(Slot* slot, const char* run, size_t length);
  // What each copy of a line's bytes takes: all a line read in place can hold.
  static constexpr size_t kLineCopy = kLongestMaskedLine;

  static constexpr int kHashShift = 64 - kSlotBits;
  Slot slots_[kSlots];
  Utf8ToSjis* converter_;
};

#endif
