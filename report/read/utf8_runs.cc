#include "report/read/utf8_runs.h"

#include <cstring>

#include "common/byte_words.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The bytes of a line that the reader treats specially.
bool is_special(char c) { return c == '\n' || c == '\r' || c == '\0' || c == '\x1a'; }

// The bytes of a run, kept in 32: for each length, the bytes that count.
struct RunMask {
  alignas(16) unsigned char bytes[Utf8Runs::kLongestRun];
};
struct RunMasks {
  RunMask of[Utf8Runs::kLongestRun + 1];
  RunMasks() {
    for (size_t n = 0; n <= Utf8Runs::kLongestRun; ++n)
      for (size_t k = 0; k < Utf8Runs::kLongestRun; ++k) of[n].bytes[k] = k < n ? 0xFF : 0;
  }
};
const RunMasks kRunMasks;

// Copies kBytes bytes from from to to, 16 at a time: a fixed copy, no
// branch on how many of them count.
template <size_t kBytes>
inline void copy_blocks(char* to, const char* from) {
  static_assert(kBytes % 16 == 0, "whole blocks");
#if defined(__SSE2__)
#pragma GCC unroll 8
  for (size_t k = 0; k < kBytes; k += 16)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)));
#else
  std::memcpy(to, from, kBytes);
#endif
}

}  // namespace

Utf8Runs::Utf8Runs(Utf8ToSjis* converter) : converter_(converter) { std::memset(slots_, 0, sizeof slots_); }

size_t Utf8Runs::to_cp932(const char* line, size_t n, LineMask highs, char* out) {
  // The whole line, then at each run its CP932 form and again all that
  // follows it, each a fixed copy that the next one writes over in part.
  copy_blocks<kLineCopy>(out, line);
  size_t to = 0;
  size_t from = 0;
  // Each run's first byte and its last, found once for the whole line;
  // with the one-word look-up below, davo -F on bench's UTF-8 log took
  // 0.96 of the time of a shift of the mask at each run and a three-word
  // hash (1M lines, 1 CPU, alternated pairs, load 3.5 on 15).
  LineMask firsts = highs & ~(highs << 1);
  LineMask lasts = highs & ~(highs >> 1);
  for (; firsts != 0; firsts &= firsts - 1, lasts &= lasts - 1) {
    size_t first = lowest_bit(firsts);
    size_t size = lowest_bit(lasts) + 1 - first;
    if (size > kLongestRun) return kNotInPlace;
    const Slot& slot = look_up(line + first, size);
    if (slot.kind != RunKind::kConverted) return slot.kind == RunKind::kIllFormed ? kAsItStands : kNotInPlace;
    to += first - from;
    copy_blocks<kLongestRun>(out + to, slot.cp932);
    to += slot.cp932_length;
    from = first + size;
    copy_blocks<kLineCopy>(out + to, line + from);
  }
  return to + (n - from);
}

const Utf8Runs::Slot& Utf8Runs::look_up(const char* run, size_t length) {
  if (length <= 8) {
    // A short run ("円", most names' kanji) is one word: the same hash with
    // its other words 0, and a slot of the same length holds 0 past it.
    uint64_t word = word_at(run) & (~uint64_t{0} >> (64 - 8 * length));
    Slot& slot = slots_[(word + length) * 0x9E3779B97F4A7C15ULL >> kHashShift];
    if (word_at(slot.utf8) != word || slot.length != length) {
      std::memset(slot.utf8, 0, kLongestRun);
      store_word(slot.utf8, word);
      fill(&slot, run, length);
    }
    return slot;
  }
#if defined(__SSE2__)
  // The run's 32 bytes, those past its end 0, compared with the slot's in two steps.
  const __m128i* mask = reinterpret_cast<const __m128i*>(kRunMasks.of[length].bytes);
  __m128i low = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(run)), mask[0]);
  __m128i high = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(run + 16)), mask[1]);
  uint64_t first = static_cast<uint64_t>(_mm_cvtsi128_si64(low));
  uint64_t second = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(low, low)));
  uint64_t third = static_cast<uint64_t>(_mm_cvtsi128_si64(high));
  Slot& slot = slots_[(first + second * 0xC2B2AE3D27D4EB4FULL + third * 0x165667B19E3779F9ULL + length) *
                          0x9E3779B97F4A7C15ULL >>
                      kHashShift];
  __m128i slot_low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot.utf8));
  __m128i slot_high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(slot.utf8 + 16));
  unsigned same = static_cast<unsigned>(
      _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(low, slot_low), _mm_cmpeq_epi8(high, slot_high))));
  if (same != 0xFFFF || slot.length != length) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(slot.utf8), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(slot.utf8 + 16), high);
    fill(&slot, run, length);
  }
#else
  unsigned char bytes[kLongestRun];
  for (size_t k = 0; k < kLongestRun; ++k) bytes[k] = static_cast<unsigned char>(run[k]) & kRunMasks.of[length].bytes[k];
  uint64_t words[kLongestRun / 8];
  std::memcpy(words, bytes, sizeof words);
  Slot& slot = slots_[(words[0] + words[1] * 0xC2B2AE3D27D4EB4FULL + words[2] * 0x165667B19E3779F9ULL + length) *
                          0x9E3779B97F4A7C15ULL >>
                      kHashShift];
  if (std::memcmp(slot.utf8, bytes, kLongestRun) != 0 || slot.length != length) {
    std::memcpy(slot.utf8, bytes, kLongestRun);
    fill(&slot, run, length);
  }
#endif
  return slot;
}

// The slot's utf8 is the run's already.
void Utf8Runs::fill(Slot* slot, const char* run, size_t length) {
  slot->length = static_cast<uint8_t>(length);
  size_t cp932 = converter_->convert_line(run, length, slot->cp932);
  slot->cp932_length = static_cast<uint8_t>(cp932);
  // A run of characters never stays as it is: one that does is not
  // well-formed (or no converter could be opened), and neither is its line.
  if (cp932 == length && std::memcmp(slot->cp932, slot->utf8, length) == 0) {
    slot->kind = RunKind::kIllFormed;
    return;
  }
  slot->kind = RunKind::kConverted;
  for (size_t k = 0; k < cp932; ++k)
    if (is_special(slot->cp932[k])) slot->kind = RunKind::kNotInPlace;
}
