/*
 * Scales today's accounting month to its end and prints the current and the projected row.
 * month_progress says how much of the month has run, current_month finds its record and
 * projected_month combines the two; the export uses the same three functions. The month table must
 * be filled first.
 */
#include "report/forecast.h"

#include <cstring>

#include "common/banner.h"
#include "common/calendar.h"
#include "common/console.h"
#include "common/quotients.h"
#include "report/month_table.h"
#include "report/options.h"
#include "report/reports.h"

namespace {

const char kIntro[] = "今月のデータを基に今月末の予想をします";
const char kCaptionTemplate[] = "今月のデータ (0000-00-00 現在)";
const int kCaptionDateAt = 14;
// Six two-byte characters, a space and a parenthesis put the date at byte 14; literals in a wider
// encoding would move it, and the build stops here.
static_assert(sizeof kCaptionTemplate - 1 == 30, "the caption is 30 bytes");
const char kProjectionCaption[] = "今月末予想";
const char kMonthEndMark[] = "末";
const int kMonthEndMarkAt = 8;

// value scaled from the days passed to the whole month, rounded half up.
uint32_t projected(uint32_t value, const MonthProgress& progress) {
  // 7 with 2 of 31 days passed is 217 / 2 = 108.5, which gives 109. passed must not be 0, which
  // month_progress ensures.
  return static_cast<uint32_t>(wide_rounded_quotient(static_cast<uint64_t>(value) * progress.length, progress.passed));
}

void put_caption() {
  char caption[sizeof kCaptionTemplate];
  std::memcpy(caption, kCaptionTemplate, sizeof kCaptionTemplate);
  date_format(today, caption + kCaptionDateAt);
  con_putline_eol(caption);
}

}  // namespace

MonthProgress month_progress() {
  // The sum carries past day 31 into the month: with offset 12 the 25th becomes 37, day 5 of the
  // next month.
  DosDate shifted = static_cast<DosDate>(today + closing_offset);
  int year = date_year(shifted);
  int month = date_month(shifted);
  uint32_t passed = static_cast<uint32_t>(date_day(shifted));
  // The one day of a month whose shifted day field is 0 counts as its first.
  if (passed == 0) passed = 1;
  return MonthProgress{passed, static_cast<uint32_t>(days_in_month(year, month))};
}

const MonthTotal* current_month() {
  MonthKey key = month_key(today);
  for (int i = 0; i < month_count(); ++i)
    if (months[static_cast<size_t>(i)]->key == key) return months[static_cast<size_t>(i)];
  return nullptr;
}

MonthTotal projected_month(const MonthTotal& month, const MonthProgress& progress) {
  return MonthTotal{month.key, projected(month.minutes, progress), projected(month.fee, progress),
                    projected(month.count, progress)};
}

void report_forecast() {
  if (month_count() < 1) {
    show_no_data();
    return;
  }
  MonthProgress progress = month_progress();
  const MonthTotal* month = current_month();
  if (month == nullptr) {
    show_no_data();
    return;
  }
  report_home();
  con_putline_eol(kIntro);
  put_month_headings();
  put_caption();
  put_month_line(format_month_row(*month).text);
  MonthRow row = format_month_row(projected_month(*month, progress));
  con_putline_eol(kProjectionCaption);
  // Both rows have the same month key, so the mark tells them apart; its terminator is left out,
  // as it would cut the row.
  std::memcpy(row.text + kMonthEndMarkAt, kMonthEndMark, sizeof kMonthEndMark - 1);
  put_month_line(row.text);
  put_month_rule();
}
