// What a person is shown of the Shift-JIS stream: the text in the
// character set of a terminal, or as plain text for a file or a pager,
// under the one rule by which data never commands the terminal.
#ifndef DAVO_COMMON_SHOWN_TEXT_H
#define DAVO_COMMON_SHOWN_TEXT_H

#include <cstddef>
#include <string>

#include "common/platform/charset.h"

// What a piece of the stream is.
enum class Piece {
  kOwn,   // the program's own Shift-JIS text: escape sequences, line ends
  kData,  // Shift-JIS from data (a log, what the user typed): no control byte passes
  kName,  // a file or directory name, an argument: UTF-8 when it is
          // well-formed UTF-8, else Shift-JIS data
  kUtf8,  // the program's own text in UTF-8 (an export): its line ends
          // and isolates stay, any C1 control or override goes
};

// Converts the Shift-JIS stream, which may arrive one byte at a time (a
// lead byte waits for its trail byte across calls), and names and UTF-8
// among it, for a terminal of one character set. What is no character
// there, and each control character of data (0x00-0x1F, 0x7F, the C1 and
// the bidirectional controls), shows as the set's replacement: U+FFFD in
// UTF-8, else '?'.
class ShownText {
 public:
  explicit ShownText(Charset terminal);

  // Appends what the terminal is sent for the n bytes of a piece.
  void convert(const char* bytes, size_t n, Piece piece, std::string* out);

  // Appends a replacement for a lead byte still waiting, if any.
  void finish(std::string* out);

 private:
  // Appends the terminal's form of the CP932 character of n bytes (the
  // replacement when the set lacks it); false, appending nothing, when
  // they form none.
  bool put_char(const unsigned char* cp932, size_t n, std::string* out);
  // Appends the terminal's form of n bytes of UTF-8, each C1 control and
  // bidirectional override as a replacement; unless own, the control bytes
  // and the isolates too (the program's own text sets names apart with
  // isolates).
  void put_utf8(const char* text, size_t n, bool own, std::string* out);

  Charset terminal_;
  const char* replacement_;
  SystemConverter to_utf8_;             // CP932 to UTF-8: which bytes are a character
  SystemConverter stream_to_terminal_;  // CP932 to an EUC-JP terminal's set
  SystemConverter names_to_terminal_;   // UTF-8 to the set of a terminal not in UTF-8
  std::string utf8_;             // one character on its way
  int pending_lead_ = -1;        // lead byte waiting for its trail byte, or -1
};

// Text for a file or a pager from the Shift-JIS stream that a terminal
// gets: UTF-8, without the program's escape sequences or carriage returns,
// without spaces at line ends, and with data and names as on a UTF-8
// terminal.
class PlainText {
 public:
  PlainText();
  // Appends the plain form of bytes to out; a sequence, a character or a
  // run of spaces may go on in the next call. Data is text through and
  // through.
  void convert(const char* bytes, size_t n, Piece piece, std::string* out);
  // Appends a replacement for a lead byte still waiting, if any; spaces
  // still held end the text and go.
  void finish(std::string* out);

 private:
  // Holds back each run of spaces that out gained from `from` on until
  // something other than a line end follows it.
  void hold_spaces(std::string* out, size_t from);

  ShownText utf8_;
  int escape_state_ = 0;  // 0 text, 1 after ESC, 2 inside ESC [ ... final byte
  std::string kept_;      // the text bytes of one call
  std::string appended_;  // what one call appended, before its spaces are held
  size_t held_spaces_ = 0;
};

#endif
