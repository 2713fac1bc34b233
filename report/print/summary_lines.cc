#include <cstring>

#include "common/banner.h"
#include "common/calendar.h"
#include "common/console.h"
#include "common/digits.h"
#include "common/platform/output.h"
#include "common/quotients.h"
#include "report/read/log_layout.h"
#include "report/tally/figures.h"
#include "report/print/reports.h"

namespace {

// A summary line of the log, in the columns the parser reads back; the fee
// goes before the template's fixed '0'.
const size_t kFeeWidth = kLayout1FeeWidth - 1;

// The most that one line holds: 99:59 connect, the 16 bits of a read-back
// count, 6 fee digits before the fixed '0'.
const uint32_t kMaxMinutes = 99 * 60 + 59;
const uint32_t kMaxCount = 65535;
const uint32_t kMaxFee = 999999;

void put_line(MonthKey key, uint32_t minutes, uint32_t count, uint32_t fee) {
  char line[sizeof kSummaryTemplate];
  std::memcpy(line, kSummaryTemplate, sizeof kSummaryTemplate);
  date_format(key, line + kDateColumn);
  long_digits_into(count, line + kSummaryCountColumn, kSummaryCountWidth);
  minutes_format(static_cast<uint16_t>(minutes), line + kLayout1DurationColumn);
  long_digits_into(fee, line + kLayout1FeeColumn, kFeeWidth);
  date_format(key, line + kLayout1NameColumn);
  con_putline(line);
}

// Piece i of k: the first value % k pieces get one more than the rest.
uint32_t piece(uint32_t value, uint32_t i, uint32_t k) { return value / k + (i < value % k ? 1 : 0); }

// A month too big for one line's fields goes out as several lines of
// that month whose sums are its figures; reading them back adds them up.
void put_month(const MonthTotal& month) {
  const Sums& sums = month.sums;
  uint32_t k = 1;
  for (uint32_t need : {pieces_for(sums.minutes, kMaxMinutes), pieces_for(sums.count, kMaxCount),
                        pieces_for(sums.fee, kMaxFee)})
    if (need > k) k = need;
  if (k == 1) {
    put_line(month.key, sums.minutes, sums.count, sums.fee);
    return;
  }
  for (uint32_t i = 0; i < k; ++i)
    put_line(month.key, piece(sums.minutes, i, k), piece(sums.count, i, k), piece(sums.fee, i, k));
}

}  // namespace

void report_summary(const Totals& totals, const ReportPeriod&) {
  if (totals.months().empty()) {
    show_no_data();
    return;
  }
  for (const MonthTotal* month : months_newest_first(totals.months())) {
    if (out_failed()) return;  // the lines after a failed write are lost
    put_month(*month);
  }
}
