#include "report/read/call_record.h"

#include <cstring>

#include "common/digits.h"
#include "common/sjis.h"
#include "report/read/log_layout.h"

namespace {

// The record's name: the bytes from..to of line, cut without splitting a
// character.
void fill_name(const char* line, size_t from, size_t to, CallRecord* record) {
  record->bbs = line + from;
  record->bbs_length = from < to ? sj_fit_length(line + from, to - from, kNameBytes) : 0;
}

int32_t fee_units(const char* text) {
  int64_t yen = static_cast<int32_t>(static_cast<uint32_t>(read_decimal(text)));
  return static_cast<int32_t>((yen + 5) / 10);
}

void no_detail(CallRecord* record) {
  record->time = 0;
  record->bbs = "";
  record->bbs_length = 0;
}

// Where one layout keeps the fields that both layouts hold.
struct LayoutColumns {
  size_t start;
  size_t duration;
  size_t fee;
  size_t name;
};
constexpr LayoutColumns kLayout1Columns = {kLayout1StartColumn, kLayout1DurationColumn, kLayout1FeeColumn,
                                           kLayout1NameColumn};
constexpr LayoutColumns kLayout2Columns = {kLayout2StartColumn, kLayout2DurationColumn, kLayout2FeeColumn,
                                           kLayout2NameColumn};

// Fills record from the columns of a line whose name ends at name_end, as
// an ordinary record; a summary line is told apart by its caller.
void parse_fields(const char* line, const LayoutColumns& at, size_t name_end, CallRecord* record,
                  ParseDetail detail) {
  record->day = date_parse(line + kDateColumn);
  record->duration = hms_to_minutes(line + at.duration);
  record->pay = fee_units(line + at.fee);
  if (detail == ParseDetail::kFull) {
    record->time = hms_to_minutes(line + at.start);
    fill_name(line, at.name, name_end, record);
  } else {
    no_detail(record);
  }
  record->sum = 0;
  record->sum_r = 1;
}

}  // namespace

int classify_line(const char* s, size_t length) {
  if (length <= kShortLineLength) return 0;
  if (s[10] != ' ') return 0;
  if (!is_decimal_digit(s[3]) || !is_decimal_digit(s[6]) || !is_decimal_digit(s[9])) return 0;
  if (is_decimal_digit(s[4]) || is_decimal_digit(s[7])) return 0;
  if (is_decimal_digit(s[11])) return 2;
  if (s[11] == ' ') return 1;
  return 0;
}

void parse_layout1(const char* line, size_t length, CallRecord* record, ParseDetail detail) {
  parse_fields(line, kLayout1Columns, length, record, detail);
  if (length >= kLayout1MarkerColumn + kSummaryMarkerLength &&
      std::memcmp(line + kLayout1MarkerColumn, kSummaryMarker, kSummaryMarkerLength) == 0) {
    record->sum = 1;
    if (std::memcmp(line + kCountUnitColumn, kCountUnit, kCountUnitLength) == 0)
      record->sum_r = static_cast<uint16_t>(read_decimal(line + kSummaryCountColumn));
    if (record->sum_r == 0) record->sum_r = 1;
  }
}

void parse_layout2(const char* line, size_t length, CallRecord* record, ParseDetail detail) {
  // The last bytes are not the name; a line too short to lose them keeps its end.
  size_t end = length >= kLayout2NameColumn + kLayout2TailLength ? length - kLayout2TailLength : length;
  parse_fields(line, kLayout2Columns, end, record, detail);
}
