// The columns of a call-log line: where the parser reads each field and
// where the summary writer, the recent list and the tests put them.
#ifndef DAVO_REPORT_READ_LOG_LAYOUT_H
#define DAVO_REPORT_READ_LOG_LAYOUT_H

#include <cstddef>
#include <cstring>

// Every layout: the date yyyy/mm/dd (any separators) from column 0.
constexpr size_t kDateColumn = 0;
constexpr size_t kDateLength = 10;
// A line of this many bytes or fewer is never a record.
constexpr size_t kShortLineLength = 50;

// Layout 1: date, two spaces, start time, connect time in brackets, fee in
// yen, a 14-byte field (the summary marker on a summary line), the name.
constexpr size_t kLayout1StartColumn = 12;
constexpr size_t kLayout1DurationColumn = 23;
constexpr size_t kLayout1FeeColumn = 33;
constexpr size_t kLayout1FeeWidth = 7;  // columns 33 to 39, then " 円 "
constexpr size_t kLayout1MarkerColumn = 44;
constexpr size_t kLayout1NameColumn = 59;

// A summary line is layout 1 with the marker in place of the 14-byte field
// and, where the start time stood, the access count and its unit.
inline constexpr char kSummaryMarker[] = "[0000-00-0000]";
constexpr size_t kSummaryMarkerLength = sizeof kSummaryMarker - 1;
// True when the n bytes of line carry the summary marker in its column.
inline bool is_summary_line(const char* line, size_t n) {
  return n >= kLayout1MarkerColumn + kSummaryMarkerLength &&
         std::memcmp(line + kLayout1MarkerColumn, kSummaryMarker, kSummaryMarkerLength) == 0;
}
constexpr size_t kSummaryCountColumn = 12;
constexpr size_t kSummaryCountWidth = 5;
inline constexpr char kCountUnit[] = " 回";
constexpr size_t kCountUnitColumn = 17;
constexpr size_t kCountUnitLength = sizeof kCountUnit - 1;

// The layout-1 template of a summary line: month (day 0), count, connect
// time, fee before a fixed '0', the marker, and the month again as name.
inline constexpr char kSummaryTemplate[] =
    "0000-00-00      0 回  [00:00:00]       0 円 [0000-00-0000] 0000-00-00 ";
// The layout-1 template of an ordinary record, up to its name.
inline constexpr char kRecordTemplate[] = "0000/00/00  00:00:00  [00:00:00]       0 円 [xxxx-xx-xxxx] ";

// Layout 2: date, start time, connect time, fee, the name, and 15 bytes
// at the end that are not the name.
constexpr size_t kLayout2StartColumn = 11;
constexpr size_t kLayout2DurationColumn = 20;
constexpr size_t kLayout2FeeColumn = 29;
constexpr size_t kLayout2FeeWidth = 8;  // columns 29 to 36, then a space
constexpr size_t kLayout2NameColumn = 38;
constexpr size_t kLayout2TailLength = 15;

namespace log_layout_check {
constexpr bool same(const char* a, const char* b, size_t n) { return n == 0 || (*a == *b && same(a + 1, b + 1, n - 1)); }
static_assert(sizeof kSummaryTemplate - 1 == 70, "a summary line is 70 bytes");
static_assert(sizeof kRecordTemplate - 1 == kLayout1NameColumn, "a record's name follows its template");
static_assert(same(kSummaryTemplate + kLayout1MarkerColumn, kSummaryMarker, kSummaryMarkerLength), "marker column");
static_assert(same(kSummaryTemplate + kCountUnitColumn, kCountUnit, kCountUnitLength), "count unit column");
static_assert(kSummaryTemplate[kLayout1DurationColumn - 1] == '[', "connect time column");
static_assert(kRecordTemplate[kLayout1DurationColumn - 1] == '[', "connect time column");
static_assert(kRecordTemplate[kLayout1StartColumn + 2] == ':', "start time column");
}  // namespace log_layout_check

#endif
