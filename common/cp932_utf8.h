// Shift-JIS (CP932) to UTF-8, for the exports, and UTF-8 to CP932, for a
// log saved as UTF-8.
#ifndef DAVO_COMMON_CP932_UTF8_H
#define DAVO_COMMON_CP932_UTF8_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/platform/charset.h"

// The UTF-8 form of a whole Shift-JIS text; a byte sequence that is not
// CP932 becomes U+FFFD.
std::string sjis_to_utf8(const std::string& sjis);

// The UTF-8 form of a file name: the name itself when it is well-formed
// UTF-8, as every Linux name is, else its sjis_to_utf8.
std::string name_as_utf8(const std::string& name);

// Converts lines of UTF-8 to CP932 by the system's converter, a whole
// line at a time: the plain twin that Utf8ToSjis is held to.
class PlainUtf8ToSjis {
 public:
  PlainUtf8ToSjis();

  // Appends the CP932 form of a line of n bytes to out, each character
  // that CP932 lacks becoming '?'; a line that is not well-formed UTF-8 is
  // appended as it stands. Throws where the system cannot open its
  // converter (see SystemConverter).
  void convert_line(const char* line, size_t n, std::string* out);

 private:
  SystemConverter system_;
};

// Converts lines of UTF-8 to CP932 as PlainUtf8ToSjis does, byte for byte,
// but each character through a table that the plain converter fills, one
// character the first time any converter meets it.
class Utf8ToSjis {
 public:
  // Writes the CP932 form of the lines of text, n bytes, each ending after
  // its line feed, to dest, which holds n bytes and does not overlap text;
  // the bytes written, at most n. Unless whole (the bytes are all there
  // is), the last line stops at the last line feed: *used is then where
  // the unfinished rest begins, else n.
  size_t convert_lines(const char* text, size_t n, bool whole, char* dest, size_t* used);
  // Writes the CP932 form of one line of n bytes to dest, which holds n
  // bytes and does not overlap it; the bytes written.
  size_t convert_line(const char* line, size_t n, char* dest);
  // Appends the CP932 form of the n-byte line at line to out.
  void convert_line(const char* line, size_t n, std::string* out);

 private:
  // The line through the plain converter, into dest.
  size_t convert_plainly(const char* line, size_t n, char* dest);
  // What the plain converter makes of the one character of sequence, as
  // the table keeps it; 0 when the table cannot.
  uint16_t look_up(const char* sequence, int length);
  // The table's entry for the character of sequence, filled if need be;
  // 0 when the table cannot hold it.
  uint16_t cp932_of(const char* sequence, int length, uint32_t code);
  // The bytes that the well-formed characters of text from from to to
  // became.
  size_t converted_length(const char* text, size_t from, size_t to);

  PlainUtf8ToSjis plain_;
  std::string plain_out_;  // a line or a character from plain_
};

#endif
