// The character set of a log: the Shift-JIS of the terminal program, or
// UTF-8 for a log that its user converted, read line by line as CP932.
#ifndef DAVO_REPORT_READ_LOG_ENCODING_H
#define DAVO_REPORT_READ_LOG_ENCODING_H

#include <cstddef>
#include <string>
#include <vector>

#include "common/cp932_utf8.h"

enum class LogEncoding {
  kDetect,  // by the log's first bytes
  kCp932,
  kUtf8,
};

// The first bytes of a log that decide whether it is UTF-8.
constexpr size_t kDetectBytes = 64 * 1024;

// The UTF-8 byte-order mark, as editors on other systems save it: at the
// start of a log it marks the log as UTF-8 and is no part of its first line.
constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

// kUtf8 when sample, the first bytes of a log (all of it when whole),
// starts with kByteOrderMark, or holds a byte of 0x80 or more and every
// such byte is in well-formed UTF-8, leaving out the summary lines, which
// are CP932 in any log; else kCp932.
LogEncoding detect_log_encoding(const char* sample, size_t n, bool whole);

// The step in front of the log reader for a UTF-8 log: its bytes in, its
// lines out in CP932, each converted on its own (a line that is not
// well-formed UTF-8, a summary line appended in CP932 say, as it stands),
// whatever its length.
class Utf8LogLines {
 public:
  // at_log_start: the first bytes handed in are the log's first, where a
  // kByteOrderMark is dropped.
  explicit Utf8LogLines(bool at_log_start);
  // The converter its lines go through, for the reader's lines read in place.
  Utf8ToSjis* converter() { return &converter_; }
  // The CP932 form of the lines that the bytes complete, *size bytes
  // (valid until the next call); the unfinished last one is held, or, once
  // it is too long to hold and known to be well-formed or not, handed out
  // in parts.
  char* convert(const char* bytes, size_t n, size_t* size);
  // The line still held, at the end of the log, as convert gives it.
  char* finish(size_t* size);
  // True while the held line is too long to hold and whether it is
  // well-formed waits on the bytes after those handed in: look_ahead takes
  // them, or hold_whole says that they cannot be had.
  bool undecided() const { return long_line_ == LongLine::kUndecided; }
  // The next n bytes after those handed in, while undecided(); end: the
  // log or the stretch ends after them.
  void look_ahead(const char* bytes, size_t n, bool end);
  // The held line is held to its end whatever its length (the log is a
  // pipe): memory then grows with it.
  void hold_whole();

 private:
  // What the held line is known to be.
  enum class LongLine { kShort, kUndecided, kWellFormed, kIllFormed, kHeldWhole };

  // The n bytes of the held line, or a part of it, as it goes out, into out.
  size_t line_out(const char* bytes, size_t n, char* out);
  // Room in out_ for this many bytes.
  void make_room(size_t n);
  // Forgets the held line, which went out.
  void line_done();

  Utf8ToSjis converter_;
  bool at_log_start_;  // until the bytes tell whether the log starts with the mark
  std::string held_;
  LongLine long_line_ = LongLine::kShort;
  std::string unchecked_;  // bytes of an undecided line that may begin a character
  // Room for a held line and the lines of the bytes handed in, grown as
  // they need: a reader that hands in a line at a time keeps it small.
  std::vector<char> out_;
};

#endif
