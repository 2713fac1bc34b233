// One log line: recognising its layout and reading its fields.
#ifndef DAVO_REPORT_READ_CALL_RECORD_H
#define DAVO_REPORT_READ_CALL_RECORD_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/calendar.h"
#include "common/byte_words.h"

// The fields of one log line. Four other structs hold a call's day,
// start, minutes, fee and name, each for one use and no other:
// - Totals::RecentCall (accumulators.h): a slot of the recent list while
//   it is filled, its name in words so that slots move cheaply;
// - RecentAccess (accumulators.h): that slot as the reports read it, its
//   name cut to the list's width;
// - TopCall (call_patterns.h): one of the dearest calls, its name copied
//   out of the line;
// - AccessFigures (export_tables.h): a recent or dearest call as the
//   exports write it, its name in UTF-8.
struct CallRecord {
  DosDate day;        // date of the call
  uint16_t time;      // start minute after midnight
  uint16_t duration;  // connect minutes
  int32_t pay;        // fee in 10-yen units
  uint16_t sum_r;     // accesses the line stands for
  uint16_t sum;       // 1 for a summary line
  const char* bbs;    // the name as written, in the line it was read from
  size_t bbs_length;  // at most kNameBytes
};

// Bytes of name text that a record keeps.
constexpr size_t kNameBytes = 24;
// The words that hold a name of at most kNameBytes bytes.
constexpr size_t kNameWords = kNameBytes / 8;
static_assert(kNameBytes % 8 == 0, "names are compared a word at a time");

// Fills words with the length bytes of name, as memcpy would, and NULs
// after them; without a call, as it is done for every line.
inline void name_words(const char* name, size_t length, uint64_t words[kNameWords]) {
  for (size_t i = 0; i < kNameWords; ++i) words[i] = 0;
  size_t whole = length / 8;
  size_t rest = length % 8;
  // Word by word: as a loop it would become a call to memcpy.
  static_assert(kNameWords == 3, "one load for each word");
  if (whole > 0) std::memcpy(&words[0], name, 8);
  if (whole > 1) std::memcpy(&words[1], name + 8, 8);
  if (whole > 2) std::memcpy(&words[2], name + 16, 8);
  if (rest == 0) return;
  uint64_t last = 0;
  if (length >= 8) {
    // The 8 bytes that end the name, shifted down past those already taken.
    std::memcpy(&last, name + length - 8, 8);
    last >>= 8 * (8 - rest);
  } else {
    for (size_t i = rest; i-- > 0;) last = (last << 8) | static_cast<unsigned char>(name[i]);
  }
  words[whole] = last;
}
// What a parse reads besides date, connect time, fee and the summary fields.
enum class ParseDetail {
  kMonthSums,  // no start time (0) and no name (empty): the month table needs neither
  kFull,
};

// The line is the length bytes at line, none of them NUL or LF; the byte
// line[length] is readable and ends a number (the reader's LF or NUL).

// 0 (not a record), 1 or 2: the layout of the line.
int classify_line(const char* line, size_t length);
// Reads a layout-1 line, summary lines included, into record.
void parse_layout1(const char* line, size_t length, CallRecord* record,
                   ParseDetail detail = ParseDetail::kFull);
// Reads a layout-2 line into record.
void parse_layout2(const char* line, size_t length, CallRecord* record,
                   ParseDetail detail = ParseDetail::kFull);

// The layout of a log line as classify_line gives it, 0 for a line of
// kShortLineLength bytes or fewer, and for a record its fields as
// parse_layout1 or parse_layout2 reads them.
int read_plain_record(const char* line, size_t length, CallRecord* record, ParseDetail detail);
// The same in fewer steps for a line written as nearly every line is,
// its fields tested and read eight bytes at a time: the reader of every
// line of a log, tested against the one above. Reading every line with
// read_plain_record costs 1.48 times the CPU time on 10M lines for -F,
// 1.36 for the default list (1 CPU, alternated pairs, load 2-8 on 15;
// 1.58 and 1.44 under a load of 55).
template <ParseDetail kDetail>
int read_record(const char* line, size_t length, CallRecord* record);
// The same with the detail chosen at run time.
inline int read_record(const char* line, size_t length, CallRecord* record, ParseDetail detail) {
  return detail == ParseDetail::kFull ? read_record<ParseDetail::kFull>(line, length, record)
                                      : read_record<ParseDetail::kMonthSums>(line, length, record);
}

#endif
