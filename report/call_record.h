// One log line: recognising its layout and reading its fields.
#ifndef DAVO_REPORT_CALL_RECORD_H
#define DAVO_REPORT_CALL_RECORD_H

#include <cstddef>
#include <cstdint>

#include "common/calendar.h"

// The fields of one log line.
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

#endif
