// Bytes of a line taken 8 at a time, so that one step tests a word of them.
#ifndef DAVO_COMMON_BYTE_WORDS_H
#define DAVO_COMMON_BYTE_WORDS_H

#include <cstdint>
#include <cstring>

// Every word read from a line takes its first byte as the lowest: a
// big-endian build would need a byte swap in word_at, store_word and
// name_words, and none is compiled or tested.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "davo reads lines as little-endian words");

// 0x01 in every byte of a word.
constexpr uint64_t kEveryByte = 0x0101010101010101ULL;

// The 8 bytes at p, the first in the lowest byte.
inline uint64_t word_at(const char* p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

// Writes word at p, its lowest byte first.
inline void store_word(char* p, uint64_t word) { std::memcpy(p, &word, 8); }

#endif
