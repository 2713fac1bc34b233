// One log line: recognising its layout and reading its fields.
#ifndef DAVO_REPORT_CALL_RECORD_H
#define DAVO_REPORT_CALL_RECORD_H

#include <cstddef>
#include <cstdint>

#include "common/calendar.h"

// The fields of the log line being accumulated.
struct CallRecord {
  DosDate day;        // date of the call
  uint16_t time;      // start minute after midnight
  uint16_t duration;  // connect minutes
  int32_t pay;        // fee in 10-yen units
  uint16_t sum_r;     // accesses the line stands for
  uint16_t sum;       // 1 for a summary line
  char* bbs;          // the name as written, at most kNameBytes bytes
};

// Bytes of name text that a record keeps.
constexpr size_t kNameBytes = 24;
// A log line is read in pieces of at most this many bytes with the NUL.
constexpr size_t kLineLimit = 90;
// The log line, then the reports' work line.
constexpr size_t kLineBufferSize = 256;

extern char line_buffer[kLineBufferSize];
extern CallRecord current_call;

// 0 (not a record), 1 or 2: the layout of line_buffer.
int classify_line();
// Fills current_call from a layout-1 line, summary lines included.
void parse_layout1();
// Fills current_call from a layout-2 line; cuts line_buffer.
void parse_layout2();

#endif
