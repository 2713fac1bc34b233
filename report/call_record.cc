/*
 * Recognises a log line by its first bytes and reads its fields from the fixed columns of its
 * layout. classify_line gives the layout's number, and the parser of that number then fills every
 * field of the record. The parsers do not test the layout again, so a line has to be classified
 * first. A name that is read is not copied: the record points into the line and is good only as
 * long as the line's buffer.
 */
#include "report/call_record.h"

#include <cstring>

#include "common/digits.h"
#include "common/sjis.h"
#include "report/log_layout.h"

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The record's name: the bytes from..to of line, cut without splitting a
// character.
void take_name(const char* line, size_t from, size_t to, CallRecord* record) {
  record->bbs = line + from;
  // Both offsets are unsigned, so the test has to come before the subtraction, which would wrap
  // for a line that ends before its name column.
  record->bbs_length = from < to ? sj_fit_length(line + from, to - from, kNameBytes) : 0;
}

int32_t fee_units(const char* text) {
  int64_t yen = static_cast<int32_t>(static_cast<uint32_t>(read_decimal(text)));
  // Rounds to the nearest ten yen, in 64 bits so that adding 5 cannot overflow: 124 gives 12 and
  // 125 gives 13.
  return static_cast<int32_t>((yen + 5) / 10);
}

void no_detail(CallRecord* record) {
  record->time = 0;
  record->bbs = "";
  record->bbs_length = 0;
}

}  // namespace

int classify_line(const char* s, size_t length) {
  if (length < kShortLineLength) return 0;
  if (s[10] != ' ') return 0;
  // In 1990/06/01 these are the last digits of year, month and day; the bytes after the year and
  // the month must not be digits.
  if (!is_digit(s[3]) || !is_digit(s[6]) || !is_digit(s[9])) return 0;
  if (is_digit(s[4]) || is_digit(s[7])) return 0;
  if (is_digit(s[11])) return 2;
  if (s[11] == ' ') return 1;
  return 0;
}

void parse_layout1(const char* line, size_t length, CallRecord* record, ParseDetail detail) {
  record->day = date_parse(line + kDateColumn);
  record->duration = hms_to_minutes(line + kLayout1DurationColumn);
  record->pay = fee_units(line + kLayout1FeeColumn);
  if (detail == ParseDetail::kFull) {
    record->time = hms_to_minutes(line + kLayout1StartColumn);
    take_name(line, kLayout1NameColumn, length, record);
  } else {
    no_detail(record);
  }
  record->sum = 0;
  record->sum_r = 1;
  if (length >= kLayout1MarkerColumn + kSummaryMarkerLength &&
      std::memcmp(line + kLayout1MarkerColumn, kSummaryMarker, kSummaryMarkerLength) == 0) {
    record->sum = 1;
    if (std::memcmp(line + kCountUnitColumn, kCountUnit, kCountUnitLength) == 0)
      record->sum_r = static_cast<uint16_t>(read_decimal(line + kSummaryCountColumn));
    // A count of 0, or one whose low 16 bits are 0 such as 65536, still stands for one access.
    if (record->sum_r == 0) record->sum_r = 1;
  }
}

void parse_layout2(const char* line, size_t length, CallRecord* record, ParseDetail detail) {
  record->day = date_parse(line + kDateColumn);
  record->duration = hms_to_minutes(line + kLayout2DurationColumn);
  record->pay = fee_units(line + kLayout2FeeColumn);
  if (detail == ParseDetail::kFull) {
    record->time = hms_to_minutes(line + kLayout2StartColumn);
    // The last bytes are not the name; a line too short to lose them keeps its end.
    size_t end = length - kLayout2TailLength;
    take_name(line, kLayout2NameColumn, end >= kLayout2NameColumn ? end : length, record);
  } else {
    no_detail(record);
  }
  record->sum = 0;
  record->sum_r = 1;
}
