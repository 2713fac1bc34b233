#include "report/read/call_record.h"

#include <cstring>

#include "common/digits.h"
#include "common/sjis.h"
#include "common/byte_words.h"
#include "report/read/log_layout.h"

namespace {

// The record's name: the bytes from..to of line, cut without splitting a
// character.
void fill_name(const char* line, size_t from, size_t to, CallRecord* record) {
  record->bbs = line + from;
  size_t length = from < to ? to - from : 0;
  record->bbs_length = length <= kNameBytes ? length : sj_fit_length(line + from, length, kNameBytes);
}

int32_t fee_units(const char* text) {
  int64_t yen = static_cast<int32_t>(read_wrapping<uint32_t>(text));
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

// Marks a summary line of layout 1 and reads its count.
inline void fill_summary_fields(const char* line, size_t length, CallRecord* record) {
  if (is_summary_line(line, length)) {
    record->sum = 1;
    if (std::memcmp(line + kCountUnitColumn, kCountUnit, kCountUnitLength) == 0)
      record->sum_r = read_wrapping<uint16_t>(line + kSummaryCountColumn);
    if (record->sum_r == 0) record->sum_r = 1;
  }
}

// The end of a layout-2 name: the last bytes are not the name, but a line
// too short to lose them keeps its end.
size_t layout2_name_end(size_t length) {
  return length >= kLayout2NameColumn + kLayout2TailLength ? length - kLayout2TailLength : length;
}

// The fields as nearly every line writes them, read a word of 8 bytes at
// a time: the date yyyy/mm/dd (or with '-'), times hh:mm:ss, the fee
// right-aligned in spaces, each with the byte that the log's own lines put
// after it. Any other line is read by the plain readers above.

const uint64_t kLowNibbles = 0x0F * kEveryByte;

// What the 8 bytes of a word must hold.
struct WordPattern {
  uint64_t mask;    // the bits compared...
  uint64_t value;   // ...with these
  uint64_t digits;  // 0x0F in each byte that must be a digit
};

// The pattern written as text: 'd' a digit, '-' a '-' or a '/', '?' any
// byte, any other character that byte.
constexpr WordPattern word_pattern(const char (&text)[9]) {
  WordPattern pattern{0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    uint64_t mask = 0xFF;
    uint64_t value = static_cast<unsigned char>(text[i]);
    uint64_t digit = 0;
    if (text[i] == 'd') {
      mask = 0xF0;
      value = 0x30;
      digit = 0x0F;
    } else if (text[i] == '-') {
      mask = 0xFD;  // '-' is 0x2D and '/' 0x2F
    } else if (text[i] == '?') {
      mask = value = 0;
    }
    pattern.mask |= mask << (8 * i);
    pattern.value |= value << (8 * i);
    pattern.digits |= digit << (8 * i);
  }
  return pattern;
}

constexpr WordPattern kDateHead = word_pattern("dddd-dd-");
constexpr WordPattern kDateTail = word_pattern("dd ?????");
constexpr WordPattern kTime = word_pattern("dd:dd:dd");

inline bool matches(uint64_t word, const WordPattern& pattern) {
  // Above 0x39, a digit byte's high nibble or, with 6 added, its low one
  // shows it.
  uint64_t nibbles = word & pattern.digits;
  return (((word & pattern.mask) ^ pattern.value) | ((nibbles + (pattern.digits & 6 * kEveryByte)) & ~kLowNibbles)) == 0;
}

// The values of the digit pairs of word's low nibbles: the pair that
// starts at byte i in byte i, for every i whose pair is two digits.
inline uint64_t digit_pairs(uint64_t nibbles) { return nibbles * 10 + (nibbles >> 8); }

// The minutes of a word that matches kTime, as hms_to_minutes reads them.
inline uint16_t minutes_of_word(uint64_t word) {
  uint64_t pairs = digit_pairs(word & kTime.digits);
  unsigned hours = static_cast<unsigned>(pairs & 0xFF);
  unsigned minutes = static_cast<unsigned>((pairs >> 24) & 0xFF);
  unsigned seconds = static_cast<unsigned>((pairs >> 48) & 0xFF);
  return static_cast<uint16_t>(hours * 60 + minutes + (seconds + 30) / 60);
}

// True when word is a fee right-aligned in its first 7 bytes, and then a
// space: spaces, then digits up to the seventh byte.
inline bool usual_fee(uint64_t word) {
  // Each byte 0x20 to 0x3F, the last a space; 0xFF in each byte 0x30 or up.
  if ((word & 0xFFE0E0E0E0E0E0E0ULL) != 0x2020202020202020ULL) return false;
  uint64_t high = ((word >> 4) & kEveryByte) * 0xFF;
  uint64_t nibbles = word & kLowNibbles;
  // Those bytes one run up to the seventh, below them only spaces, in them
  // only digits.
  return high + (high & (0 - high)) == 1ULL << 56 && (nibbles & ~high) == 0 &&
         ((nibbles + (high & 6 * kEveryByte)) & ~kLowNibbles) == 0;
}

// The fee of a word for which usual_fee holds, as fee_units reads it.
inline int32_t fee_of_word(uint64_t word) {
  // The field as 8 digits, a space's low nibble being 0 as a leading 0 would be.
  uint64_t pairs = digit_pairs((word & kLowNibbles) << 8);
  uint64_t yen = ((pairs & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)) +
                  ((pairs >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))) >>
                 32;
  return static_cast<int32_t>((yen + 5) / 10);
}

// Where a usual line of each layout holds its fields, and what follows
// each time field. The fee word is its field's last 7 bytes and a space;
// a byte before them in the field must be a space.
struct UsualColumns {
  size_t start;
  char after_start;
  size_t duration;
  char after_duration;
  size_t fee_word;
  size_t fee_space;  // == fee_word where there is none
};
constexpr UsualColumns kUsual1 = {kLayout1StartColumn, ' ', kLayout1DurationColumn, ']', kLayout1FeeColumn,
                                  kLayout1FeeColumn};
constexpr UsualColumns kUsual2 = {kLayout2StartColumn, ' ', kLayout2DurationColumn, ' ', kLayout2FeeColumn + 1,
                                  kLayout2FeeColumn};
static_assert(kLayout1FeeWidth == 7 && kLayout2FeeWidth == 8, "fee words");

// Reads a record of layout kLayout whose date is usual: false, with
// nothing read, when another field is not.
template <int kLayout, ParseDetail kDetail>
bool read_usual_fields(const char* line, size_t length, CallRecord* record) {
  constexpr const UsualColumns& at = kLayout == 1 ? kUsual1 : kUsual2;
  constexpr const LayoutColumns& columns = kLayout == 1 ? kLayout1Columns : kLayout2Columns;
  uint64_t duration = word_at(line + at.duration);
  uint64_t fee = word_at(line + at.fee_word);
  uint64_t start = word_at(line + at.start);
  bool usual = matches(duration, kTime) && line[at.duration + 8] == at.after_duration && usual_fee(fee) &&
               line[at.fee_space] == ' ';
  if (kDetail == ParseDetail::kFull) usual = usual && matches(start, kTime) && line[at.start + 8] == at.after_start;
  if (!usual) return false;
  record->duration = minutes_of_word(duration);
  record->pay = fee_of_word(fee);
  if (kDetail == ParseDetail::kFull) {
    record->time = minutes_of_word(start);
    fill_name(line, columns.name, kLayout == 1 ? length : layout2_name_end(length), record);
  } else {
    no_detail(record);
  }
  record->sum = 0;
  record->sum_r = 1;
  if (kLayout == 1) fill_summary_fields(line, length, record);
  return true;
}

// The layout of a line whose date is usual, 0 when it is none, and then
// its fields as read_record reads them; -1 when a field is not usual.
template <ParseDetail kDetail>
int read_usual_record(const char* line, size_t length, CallRecord* record) {
  uint64_t head = word_at(line);
  uint64_t tail = word_at(line + 8);
  if (!matches(head, kDateHead) || !matches(tail, kDateTail)) return -1;
  // classify_line's tests, passed or failed by the date as it stands.
  int layout = line[11] == ' ' ? 1 : is_decimal_digit(line[11]) ? 2 : 0;
  if (layout == 0) return 0;
  bool usual = layout == 1 ? read_usual_fields<1, kDetail>(line, length, record)
                           : read_usual_fields<2, kDetail>(line, length, record);
  if (!usual) return -1;
  uint64_t pairs = digit_pairs(head & kDateHead.digits);
  unsigned year = static_cast<unsigned>(pairs & 0xFF) * 100 + static_cast<unsigned>((pairs >> 16) & 0xFF);
  unsigned month = static_cast<unsigned>((pairs >> 40) & 0xFF);
  unsigned day = static_cast<unsigned>(digit_pairs(tail & kDateTail.digits) & 0xFF);
  record->day = date_of(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
  return layout;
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
  fill_summary_fields(line, length, record);
}

void parse_layout2(const char* line, size_t length, CallRecord* record, ParseDetail detail) {
  parse_fields(line, kLayout2Columns, layout2_name_end(length), record, detail);
}

int read_plain_record(const char* line, size_t length, CallRecord* record, ParseDetail detail) {
  int layout = classify_line(line, length);
  if (layout == 1) parse_layout1(line, length, record, detail);
  if (layout == 2) parse_layout2(line, length, record, detail);
  return layout;
}

template <ParseDetail kDetail>
int read_record(const char* line, size_t length, CallRecord* record) {
  if (length <= kShortLineLength) return 0;
  int layout = read_usual_record<kDetail>(line, length, record);
  return layout >= 0 ? layout : read_plain_record(line, length, record, kDetail);
}

template int read_record<ParseDetail::kMonthSums>(const char* line, size_t length, CallRecord* record);
template int read_record<ParseDetail::kFull>(const char* line, size_t length, CallRecord* record);
