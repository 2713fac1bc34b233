/*
 * Prints the current accounting month twice in the monthly table's layout: its sums so far, then
 * the sums projected to the month's end. Both lines come from format_month_row, so their columns
 * agree.
 */
#include <cstring>

#include "common/banner.h"
#include "common/calendar.h"
#include "common/console.h"
#include "report/tally/figures.h"
#include "report/print/month_table.h"
#include "report/print/reports.h"

namespace {

const char kIntro[] = "今月のデータを基に今月末の予想をします";
const char kCaptionTemplate[] = "今月のデータ (0000-00-00 現在)";
const int kCaptionDateAt = 14;
static_assert(sizeof kCaptionTemplate - 1 == 30, "the caption is 30 bytes");
const char kProjectionCaption[] = "今月末予想";
const char kMonthEndMark[] = "末";
const int kMonthEndMarkAt = 8;

void put_caption(DosDate today) {
  char caption[sizeof kCaptionTemplate];
  std::memcpy(caption, kCaptionTemplate, sizeof kCaptionTemplate);
  date_format(today, caption + kCaptionDateAt);
  con_putline_eol(caption);
}

}  // namespace

void report_forecast(const Totals& totals, const ReportPeriod& period) {
  const MonthTotal* month = month_of(totals.months(), period.this_month);
  // Tested before report_home, so a log without this month gets the message and no headings.
  if (month == nullptr) {
    show_no_data();
    return;
  }
  MonthProgress progress = month_progress(period.today, period.closing_offset);
  report_home();
  con_putline_eol(kIntro);
  put_month_headings();
  put_caption(period.today);
  put_month_line(format_month_row(month->key, month->sums).text);
  MonthRow row = format_month_row(month->key, projected_sums(month->sums, progress));
  con_putline_eol(kProjectionCaption);
  // The mark's two bytes replace the day at 8 and 9, turning 1994/02/00 into 1994/02/末. This must
  // follow the formatting, which writes the date, and leaves out the NUL, which would end the row
  // there.
  std::memcpy(row.text + kMonthEndMarkAt, kMonthEndMark, sizeof kMonthEndMark - 1);
  put_month_line(row.text);
  put_month_rule();
}
