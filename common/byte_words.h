// Bytes of a line taken 8 at a time, so that one step tests a word of them.
#ifndef DAVO_COMMON_BYTE_WORDS_H
#define DAVO_COMMON_BYTE_WORDS_H

#include <cstdint>
#include <cstring>

// 0x01 in every byte of a word.
constexpr uint64_t kEveryByte = 0x0101010101010101ULL;

// A word as memory holds it, and back: the first byte lowest on any machine.
inline uint64_t first_byte_lowest(uint64_t word) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return __builtin_bswap64(word);
#else
  return word;
#endif
}

// The 8 bytes at p, the first in the lowest byte.
inline uint64_t word_at(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  return first_byte_lowest(word);
}

// Writes word at p, its lowest byte first.
inline void store_word(char* p, uint64_t word) {
  word = first_byte_lowest(word);
  std::memcpy(p, &word, 8);
}

#endif
