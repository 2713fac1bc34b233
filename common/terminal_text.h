// Shift-JIS (CP932) to UTF-8, for a terminal whose character set is UTF-8.
#ifndef DAVO_COMMON_TERMINAL_TEXT_H
#define DAVO_COMMON_TERMINAL_TEXT_H

#include <cstddef>
#include <string>

// Converts a Shift-JIS byte stream that may arrive one byte at a time: a
// lead byte waits for its trail byte across calls.
class SjisToUtf8 {
 public:
  SjisToUtf8();
  ~SjisToUtf8();
  SjisToUtf8(const SjisToUtf8&) = delete;
  SjisToUtf8& operator=(const SjisToUtf8&) = delete;

  // Appends the UTF-8 form of bytes to out; an unfinished lead byte is kept.
  void convert(const char* bytes, size_t n, std::string* out);

  // Appends a replacement character for a lead byte still waiting, if any.
  void finish(std::string* out);

 private:
  // Appends the character of n bytes; false, appending nothing, when they
  // form none.
  bool convert_char(const unsigned char* sjis, size_t n, std::string* out);

  void* cd_;          // iconv descriptor, or (void*)-1 when unavailable
  int pending_lead_;  // lead byte waiting for its trail byte, or -1
};

// The UTF-8 form of a whole Shift-JIS text; a byte sequence that is not
// CP932 becomes U+FFFD.
std::string sjis_to_utf8(const std::string& sjis);

#endif
