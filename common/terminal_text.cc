/*
 * Swaps control bytes for a substitute and checks or decodes UTF-8. utf8_sequence_length holds the
 * rules for one sequence, and is_well_formed_utf8 steps through a text by the lengths it returns.
 * utf8_code_point checks nothing, so its length must be one that utf8_sequence_length accepted.
 */
#include "common/terminal_text.h"

const char kControlSubstitute[] = u8"\uFFFD";

void substitute_controls(const char* bytes, size_t n, const char* substitute, std::string* out) {
  for (size_t i = 0; i < n; ++i) {
    if (is_control_byte(static_cast<unsigned char>(bytes[i])))
      out->append(substitute);
    else
      out->push_back(bytes[i]);
  }
}

int utf8_sequence_length(const unsigned char* p, size_t n) {
  unsigned char c = p[0];
  if (c < 0x80) return 1;
  int length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;   // no overlong form
    if (c == 0xED) high = 0x9F;  // no surrogate
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    // A lower second byte would give a value under U+10000, which fits three bytes.
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (int i = 1; i < length; ++i) {
    // Bytes are judged in order, so -1 means that those present could still begin a character.
    if (static_cast<size_t>(i) >= n) return -1;
    unsigned char b = p[i];
    if (i == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
  }
  return length;
}

uint32_t utf8_code_point(const unsigned char* p, int length) {
  static const unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  uint32_t code = p[0] & kLeadBits[length];
  // For E3 81 82 the code goes 0x3, 0xC1, 0x3042.
  for (int i = 1; i < length; ++i) code = code << 6 | (p[i] & 0x3Fu);
  return code;
}

bool is_well_formed_utf8(const char* text, size_t n, bool whole, bool* any_high) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  *any_high = false;
  for (size_t i = 0; i < n;) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    *any_high = true;
    int length = utf8_sequence_length(p + i, n - i);
    if (length < 0) return !whole;
    if (length == 0) return false;
    i += static_cast<size_t>(length);
  }
  return true;
}
