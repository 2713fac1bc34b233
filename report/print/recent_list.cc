#include <cstring>

#include "common/calendar.h"
#include "common/console.h"
#include "common/digits.h"
#include "report/read/log_layout.h"
#include "report/print/reports.h"

namespace {

const char kTitle[] = " Last 10 access ";
const int kRuleLength = 79;
const int kIndent = 8;

// Date, start time, bracketed connect time, fee before its fixed '0': in
// the columns of a layout-1 line, the fee one place further left.
constexpr char kLineTemplate[] = "0000-00-00  00:00:00  [00:00:00]      0 円  ";
static_assert(sizeof kLineTemplate - 1 == 44, "a recent-access line is 44 bytes");
static_assert(kLineTemplate[kLayout1DurationColumn - 1] == '[', "connect time column");
const int kPayWidth = 5;

// A line of dashes and CR LF above and below the list.
void recent_rule() {
  con_repeat(kRuleLength, '-');
  con_newline();
}

void put_access(const RecentAccess& access) {
  char line[sizeof kLineTemplate];
  std::memcpy(line, kLineTemplate, sizeof kLineTemplate);
  date_format(access.day, line + kDateColumn);
  minutes_format(access.time, line + kLayout1StartColumn);
  minutes_format(access.duration, line + kLayout1DurationColumn);
  long_digits_into(access.pay, line + kLayout1FeeColumn, kPayWidth);
  con_repeat(kIndent, ' ');
  con_puts(line);
  con_putline_eol(access.bbs);
}

}  // namespace

void report_recent(const Totals& totals, const ReportPeriod&) {
  report_home();
  con_putline_eol(kTitle);
  recent_rule();
  for (int slot = kRecentSlots - 1; slot >= 1; --slot) put_access(totals.recent()[slot]);
  recent_rule();
}
