/*
 * Prints the months' call charges as a table, newest first, with a total line and an average line
 * below. prepare_months must run before month_total, month_average or the order of months is used:
 * it sorts the shared list in place and rebuilds both summaries. format_month_row then lays a
 * record, summaries included, over one fixed-width template, and the summary lines write their
 * labels over its date columns.
 */
#include "report/month_table.h"

#include <algorithm>
#include <cstring>

#include "common/banner.h"
#include "common/console.h"
#include "common/digits.h"
#include "common/quotients.h"
#include "report/options.h"
#include "report/reports.h"

MonthTotal month_total;
MonthTotal month_average;
const char kMonthMargin[] = "    ";

namespace {

const char kTitle[] = "月別アクセス情報";
const char kHeading1[] = "                                   |1ｱｸｾｽ毎の     |ｱｸｾｽsec|";
const char kHeading2[] = "Year/mon   |ｱｸｾｽmin |Tel Fee |cnt  |min.  |Tel Fee| /10yen|";
const char kRule[] = "-----------+--------+--------+-----+------+-------+-------+";

// Month, minutes, fee (before its fixed '0'), count, minutes and yen per
// access, seconds per 10 yen.
const char kRowTemplate[] = "0000/00/00 |       0        0     0      0       0       0|";
static_assert(sizeof kRowTemplate == kMonthRowSize, "a month row is 59 bytes");
const DigitField kMinutesField = {12, 8};
// Fees are held in units of ten yen. The digits end at byte 27 and the template's '0' at byte 28
// turns them into yen, so 200 reads 2000.
const DigitField kFeeField = {21, 7};
const DigitField kCountField = {30, 5};
const DigitField kMinutesPerAccessField = {36, 6};
const DigitField kYenPerAccessField = {43, 7};
const DigitField kSecondsPer10YenField = {51, 7};

const char kTotalLabel[] = " 合計(    )";
// Positions count bytes, two for each kanji: the blank, four bytes and '(' put the first digit at
// 6.
const DigitField kTotalMonthsField = {6, 4};
const char kAverageLabel[] = "   平  均 ";

// Keys are unique, so the order is the same whatever the sort.
void sort_newest_first() {
  std::stable_sort(months.begin(), months.end(), [](const MonthTotal* a, const MonthTotal* b) { return a->key > b->key; });
}

// The page budget cuts only the rows; the total and average still cover months that were not
// printed.
void put_rows() {
  PageBudget budget;
  for (int i = 0; i < month_count() && budget.more(); ++i) {
    put_month_line(format_month_row(*months[static_cast<size_t>(i)]).text);
    budget.row_printed();
  }
}

void put_total_and_average() {
  MonthRow total = format_month_row(month_total);
  std::memcpy(total.text, kTotalLabel, sizeof kTotalLabel - 1);
  // Counts the listed months, including those that prepare_months leaves out of the sums.
  digits_into(static_cast<uint16_t>(month_count()), total.text + kTotalMonthsField.at, kTotalMonthsField.width);
  put_month_line(total.text);
  MonthRow average = format_month_row(month_average);
  std::memcpy(average.text, kAverageLabel, sizeof kAverageLabel - 1);
  put_month_line(average.text);
}

}  // namespace

void prepare_months() {
  if (month_count() == 0) return;
  sort_newest_first();
  month_total = MonthTotal{0, 0, 0, 0};
  month_average = MonthTotal{0, 0, 0, 0};
  MonthKey current = month_key(today);
  uint32_t fee = 0;
  uint32_t n = 0;
  for (int i = 0; i < month_count(); ++i) {
    const MonthTotal& month = *months[static_cast<size_t>(i)];
    // The current month is not complete and a month without a fee would pull the average down, so
    // neither enters the sums or n.
    if (month.key == current || month.fee == 0) continue;
    fee += month.fee;
    month_total.minutes += month.minutes;
    month_total.count += month.count;
    ++n;
  }
  month_total.fee = fee;
  // The average is already zeroed, and n is about to be the divisor.
  if (n == 0) return;
  month_average.fee = rounded_quotient(fee, n);
  month_average.minutes = rounded_quotient(month_total.minutes, n);
  month_average.count = rounded_quotient(month_total.count, n);
}

MonthRow format_month_row(const MonthTotal& month) {
  MonthRow row;
  char* line = row.text;
  std::memcpy(line, kRowTemplate, sizeof kRowTemplate);
  date_format(month.key, line);
  put_field(line, month.minutes, kMinutesField);
  // Count and fee each guard the quotients they divide; where one is 0, the template's own '0'
  // stays.
  if (month.count != 0) {
    put_field(line, month.count, kCountField);
    put_field(line, rounded_quotient(month.minutes, month.count), kMinutesPerAccessField);
    put_field(line, rounded_quotient(month.fee * 10, month.count), kYenPerAccessField);
  }
  uint32_t fee = month.fee;
  if (fee != 0) {
    put_field(line, fee, kFeeField);
    // 80000 minutes at a fee of 200 give 4800000 / 200 = 24000 seconds.
    put_field(line, rounded_quotient(month.minutes * 60, fee), kSecondsPer10YenField);
  }
  return row;
}

void put_month_line(const char* text) { con_margin_line(kMonthMargin, text); }

void put_month_headings() {
  put_month_line(kHeading1);
  put_month_line(kHeading2);
  put_month_rule();
}

void put_month_rule() { put_month_line(kRule); }

void report_month_table() {
  if (month_count() < 1) {
    show_no_data();
    return;
  }
  prepare_months();
  report_home();
  put_month_line(kTitle);
  put_month_headings();
  put_rows();
  put_month_rule();
  put_total_and_average();
}
