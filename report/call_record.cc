#include "report/call_record.h"

#include <cstring>

#include "common/digits.h"
#include "common/sjis.h"

namespace {

const char kSummaryMarker[] = "[0000-00-0000]";
const char kCountUnit[] = " 回";

char call_name[kNameBytes + 1];

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Copies text into the record's name, cut without splitting a character.
void take_name(const char* text) {
  size_t n = sj_fit_length(text, kNameBytes);
  std::memcpy(current_call.bbs, text, n);
  current_call.bbs[n] = '\0';
}

int32_t fee_units(const char* text) {
  int64_t yen = static_cast<int32_t>(static_cast<uint32_t>(read_decimal(text)));
  return static_cast<int32_t>((yen + 5) / 10);
}

// The text from column, or the empty text when the line ends before it.
const char* from_column(size_t column) {
  return std::strlen(line_buffer) > column ? line_buffer + column : "";
}

}  // namespace

char line_buffer[kLineBufferSize];
CallRecord current_call = {0, 0, 0, 0, 0, 0, call_name};

int classify_line() {
  const char* s = line_buffer;
  if (std::strlen(s) < 50) return 0;
  if (s[10] != ' ') return 0;
  if (!is_digit(s[3]) || !is_digit(s[6]) || !is_digit(s[9])) return 0;
  if (is_digit(s[4]) || is_digit(s[7])) return 0;
  if (is_digit(s[11])) return 2;
  if (s[11] == ' ') return 1;
  return 0;
}

void parse_layout1() {
  current_call.day = date_parse(line_buffer);
  current_call.time = hms_to_minutes(line_buffer + 12);
  current_call.duration = hms_to_minutes(line_buffer + 23);
  current_call.pay = fee_units(line_buffer + 33);
  take_name(from_column(59));
  if (std::strncmp(line_buffer + 44, kSummaryMarker, 14) == 0) {
    current_call.sum = 1;
    current_call.sum_r = 1;
    if (std::strncmp(line_buffer + 17, kCountUnit, 3) == 0)
      current_call.sum_r = static_cast<uint16_t>(read_decimal(line_buffer + 12));
    if (current_call.sum_r == 0) current_call.sum_r = 1;
  } else {
    current_call.sum = 0;
    current_call.sum_r = 1;
  }
}

void parse_layout2() {
  current_call.day = date_parse(line_buffer);
  current_call.time = hms_to_minutes(line_buffer + 11);
  current_call.duration = hms_to_minutes(line_buffer + 20);
  current_call.pay = fee_units(line_buffer + 29);
  size_t length = std::strlen(line_buffer);
  line_buffer[length - 15] = '\0';  // the last 15 characters are not the name
  take_name(line_buffer + 38);      // a line under 53 bytes keeps its end
  current_call.sum = 0;
  current_call.sum_r = 1;
}
