/*
 * Prints the recent accesses between two rules, highest slot first and slot 0 left out, building
 * each row in the shared line_buffer by writing its fields over a copy of a fixed template.
 */
#include <cstring>

#include "common/calendar.h"
#include "common/console.h"
#include "common/digits.h"
#include "report/accumulators.h"
#include "report/call_record.h"
#include "report/reports.h"

namespace {

const char kTitle[] = " Last 10 access ";
const int kRuleLength = 79;
const int kIndent = 8;

// Date, start time, bracketed connect time, fee before its fixed '0'.
const char kLineTemplate[] = "0000-00-00  00:00:00  [00:00:00]      0 円  ";
// The yen character counts as two bytes, as in CP932; encoded in UTF-8 it takes three, and this
// check stops the build.
static_assert(sizeof kLineTemplate - 1 == 44, "a recent-access line is 44 bytes");
const int kTimeAt = 12;
const int kDurationAt = 23;
// The five digits fill bytes 33 to 37, right before the '0' at 38: a pay of 12345 reads as 123450.
const int kPayAt = 33;
const int kPayWidth = 5;

// A line of dashes and CR LF above and below the list.
void recent_rule() {
  con_repeat(kRuleLength, '-');
  con_newline();
}

void put_access(const RecentAccess& access) {
  // The copy includes the NUL that ends the text for con_puts.
  std::memcpy(line_buffer, kLineTemplate, sizeof kLineTemplate);
  date_format(access.day, line_buffer);
  minutes_format(access.time, line_buffer + kTimeAt);
  minutes_format(access.duration, line_buffer + kDurationAt);
  long_digits_into(access.pay, line_buffer + kPayAt, kPayWidth);
  con_repeat(kIndent, ' ');
  con_puts(line_buffer);
  con_putline_eol(access.bbs);
}

}  // namespace

void report_recent() {
  report_home();
  con_putline_eol(kTitle);
  recent_rule();
  for (int slot = kRecentSlots - 1; slot >= 1; --slot) put_access(recent[slot]);
  recent_rule();
}
