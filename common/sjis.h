// Shift-JIS aware text routines, counted in bytes.
#ifndef DAVO_COMMON_SJIS_H
#define DAVO_COMMON_SJIS_H

#include <cstddef>

// An ASCII lower-case letter in upper case; any other value unchanged.
inline int ascii_upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// True for a byte that starts a two-byte character (0x80..0x9F, 0xE0..0xFE).
bool sj_is_lead_byte(unsigned char c);

// First occurrence of byte c in text, skipping two-byte characters whole;
// null when absent (searching for the terminator finds nothing).
char* sj_strchr(char* text, int c);
const char* sj_strchr(const char* text, int c);

// Upper-cases ASCII letters in place, skipping two-byte characters (0xFF
// counts as a lead byte here); returns the terminator's position.
char* sj_strupr(char* text);

// The length of text cut to at most max bytes without splitting a
// two-byte character.
size_t sj_fit_length(const char* text, size_t max);
// The same for the length bytes of text, which need no NUL.
size_t sj_fit_length(const char* text, size_t length, size_t max);

#endif
