/*
 * Prints the monthly table, newest month first, closed by a total and an average line, and
 * supplies the row builder, margin, headings and rule to the other monthly reports. Every row,
 * summary lines included, is a copy of one template that format_month_row fills; the summary lines
 * then lay a label over the date.
 */
#include "report/print/month_table.h"

#include <cstring>
#include <vector>

#include "common/banner.h"
#include "common/console.h"
#include "common/digits.h"
#include "common/quotients.h"
#include "report/tally/figures.h"
#include "report/print/reports.h"

// The extern declaration in month_table.h gives this const external linkage; without that include
// it would be local here and the other monthly reports would not link.
const char kMonthMargin[] = "    ";

namespace {

const char kTitle[] = "月別アクセス情報";
const char kHeading1[] = "                                   |1ｱｸｾｽ毎の     |ｱｸｾｽsec|";
const char kHeading2[] = "Year/mon   |ｱｸｾｽmin |Tel Fee |cnt  |min.  |Tel Fee| /10yen|";
const char kRule[] = "-----------+--------+--------+-----+------+-------+-------+";

// Month, minutes, fee (before its fixed '0'), count, minutes and yen per
// access, seconds per 10 yen.
const char kRowTemplate[] = "0000/00/00 |       0        0     0      0       0       0|";
// Ties the template to the size in the header, since format_month_row copies the whole template,
// NUL included, into MonthRow.
static_assert(sizeof kRowTemplate == kMonthRowSize, "a month row is 59 bytes");
const DigitField kMinutesField = {12, 8};
const DigitField kFeeField = {21, 7};
const DigitField kCountField = {30, 5};
const DigitField kMinutesPerAccessField = {36, 6};
const DigitField kYenPerAccessField = {43, 7};
const DigitField kSecondsPer10YenField = {51, 7};

const char kTotalLabel[] = " 合計(    )";
const DigitField kTotalMonthsField = {6, 4};
const char kAverageLabel[] = "   平  均 ";

void put_rows(const std::vector<const MonthTotal*>& rows) {
  PageBudget budget;
  for (size_t i = 0; i < rows.size() && budget.more(); ++i) {
    // The temporary row lives until the full expression ends, so its text stays valid during the
    // call.
    put_month_line(format_month_row(rows[i]->key, rows[i]->sums).text);
    budget.row_printed();
  }
}

void put_total_and_average(const TableSums& sums, size_t months) {
  // Key 0 still prints a date, 1980/00/00, which the label must cover.
  MonthRow total = format_month_row(0, sums.total);
  std::memcpy(total.text, kTotalLabel, sizeof kTotalLabel - 1);
  // Goes after the label, whose blanks between the parentheses would erase the number. It counts
  // all months, even those the page budget kept from being listed.
  digits_into(static_cast<uint16_t>(months), total.text + kTotalMonthsField.at, kTotalMonthsField.width);
  put_month_line(total.text);
  MonthRow average = format_month_row(0, sums.average);
  std::memcpy(average.text, kAverageLabel, sizeof kAverageLabel - 1);
  put_month_line(average.text);
}

}  // namespace

MonthRow format_month_row(MonthKey key, const Sums& sums) {
  MonthRow row;
  char* line = row.text;
  std::memcpy(line, kRowTemplate, sizeof kRowTemplate);
  date_format(key, line);
  put_field(line, sums.minutes, kMinutesField);
  if (sums.count != 0) {
    put_field(line, sums.count, kCountField);
    put_field(line, rounded_quotient(sums.minutes, sums.count), kMinutesPerAccessField);
    // Fees count in 10 yen; multiplying before the division keeps single yen, so a fee of 7 over 4
    // accesses gives 70 / 4 and not 10 times a rounded 2.
    put_field(line, rounded_quotient(sums.fee * 10, sums.count), kYenPerAccessField);
  }
  uint32_t fee = sums.fee;
  // Without a fee the field stays blank and the fixed '0' alone reads as 0, and the division by
  // fee is avoided. A fee of 200 prints as 2000; with 80000 minutes it gives 80000 * 60 / 200 =
  // 24000 seconds.
  if (fee != 0) {
    put_field(line, fee, kFeeField);
    put_field(line, rounded_quotient(sums.minutes * 60, fee), kSecondsPer10YenField);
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

void report_month_table(const Totals& totals, const ReportPeriod& period) {
  const std::vector<MonthTotal*>& months = totals.months();
  if (months.empty()) {
    show_no_data();
    return;
  }
  report_home();
  put_month_line(kTitle);
  put_month_headings();
  put_rows(months_newest_first(months));
  put_month_rule();
  put_total_and_average(month_sums(months, period.this_month), months.size());
}
