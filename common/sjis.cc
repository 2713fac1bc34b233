#include "common/sjis.h"

#include <cstdint>
#include <cstring>

bool sj_is_lead_byte(unsigned char c) {
  return (c >= 0x80 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFE);
}

const char* sj_strchr(const char* text, int c) {
  unsigned char wanted = static_cast<unsigned char>(c);
  for (const char* p = text; *p != '\0'; ++p) {
    unsigned char b = static_cast<unsigned char>(*p);
    if (sj_is_lead_byte(b)) {
      if (p[1] == '\0') return nullptr;
      ++p;
      continue;
    }
    if (b == wanted) return p;
  }
  return nullptr;
}

char* sj_strchr(char* text, int c) {
  return const_cast<char*>(sj_strchr(static_cast<const char*>(text), c));
}

char* sj_strupr(char* text) {
  char* p = text;
  while (*p != '\0') {
    unsigned char b = static_cast<unsigned char>(*p);
    if ((b >= 0x80 && b <= 0x9F) || b >= 0xE0) {
      if (p[1] == '\0') return p + 1;
      p += 2;
      continue;
    }
    *p = static_cast<char>(ascii_upper(b));
    ++p;
  }
  return p;
}

size_t sj_fit_length(const char* text, size_t max) {
  // One byte past max tells a text that must be cut from one that fits.
  return sj_fit_length(text, strnlen(text, max < SIZE_MAX ? max + 1 : max), max);
}

size_t sj_fit_length(const char* text, size_t length, size_t max) {
  // A text within max fits whole: a lead byte at its end counts as one.
  if (length <= max) return length;
  size_t i = 0;
  while (i < length && i < max) {
    size_t width = sj_is_lead_byte(static_cast<unsigned char>(text[i])) && i + 1 < length ? 2 : 1;
    if (i + width > max) break;
    i += width;
  }
  return i;
}
