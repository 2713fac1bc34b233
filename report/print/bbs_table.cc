#include "report/print/bbs_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/banner.h"
#include "common/calendar.h"
#include "common/console.h"
#include "common/digits.h"
#include "common/quotients.h"
#include "report/tally/figures.h"
#include "report/print/reports.h"

const char kBbsMargin[] = "  ";

namespace {

const size_t kMarginWidth = sizeof kBbsMargin - 1;
const int kLabelWidth = 24;
const int kRowColourSlot = 2;

const char kTitle[] = "ＢＢＳ別アクセス情報 ";
const char kMonthTitleFormat[] = "%s // 今月 (%-7.7s)\033[K\n";
const char kCumulativeTitleFormat[] = "%s / 累積\033[K\n";
const char kMonthTemplate[] = "0000/00         ";

const char kHeading1[] = "                                      |ｱｸｾｽ       .sec    |1 access    　| ";
const char kHeading2[] = "No.BBS NAME             |Tel Fee  | p.|  time|cnt |/10 yen|  min.|    yen| ";
const char kRule[] = "--.---------------------+---------+---+------+----+-------+------+-------+ ";
// A row's label, as "%2d.%s" gives it: the number in two columns or more, a dot, the name.
const int kRowNumberWidth = 2;
const char kRowNumberEnd = '.';
static_assert(kDecimalTextMax + 1 < kLabelWidth, "a number and its dot leave room for the name");
const char kAverageLabel[] = "     平  均";
const char kTotalLabelFormat[] = "     集計(%5d 件)";

// The figures of a row: fee, share, time, count, seconds per 10 yen,
// minutes and yen per access.
const char kRowTemplate[] = "|        0   0      0    0       0      0       0| ";
static_assert(sizeof kRowTemplate - 1 == 51, "a row is 51 bytes");
const DigitField kFeeField = {1, 8};
const DigitField kShareField = {11, 3};
const DigitField kMinutesField = {15, 6};
const DigitField kCountField = {22, 4};
const DigitField kSecondsPer10YenField = {27, 7};
const DigitField kMinutesPerAccessField = {35, 6};
const DigitField kYenPerAccessField = {42, 7};

void put_headings() {
  con_margin_line(kBbsMargin, kHeading1);
  con_margin_line(kBbsMargin, kHeading2);
  con_margin_line(kBbsMargin, kRule);
}

// Stores the margin and the label column of a numbered row; returns the
// byte after them.
char* numbered_label_into(char* line, int number, const char* name) {
  std::memcpy(line, kBbsMargin, kMarginWidth);
  char* label = line + kMarginWidth;
  int n = decimal_text(number, kRowNumberWidth, label);
  label[n++] = kRowNumberEnd;
  // The number and its dot are ASCII: the name cut to the rest of the
  // column is the label cut as a whole.
  return con_field_into(label + n, name, kLabelWidth - n);
}

// Stores the figures of a row, the row template filled, with its NUL.
void figures_into(char* row, const Sums& total, uint32_t table_fee) {
  std::memcpy(row, kRowTemplate, sizeof kRowTemplate);
  uint32_t fee = total.fee;
  put_field(row, fee, kFeeField);
  // With no fee in the whole table there is no share to show: the 0 stays.
  if (table_fee != 0) put_field(row, rounded_quotient(fee * 100, table_fee), kShareField);
  put_field(row, total.minutes, kMinutesField);
  put_field(row, total.count, kCountField);
  if (fee != 0) put_field(row, rounded_quotient(total.minutes * 60, fee), kSecondsPer10YenField);
  if (total.count != 0) {
    put_field(row, rounded_quotient(total.minutes, total.count), kMinutesPerAccessField);
    put_field(row, rounded_quotient(fee * 10, total.count), kYenPerAccessField);
  }
}

void put_rows(const std::vector<const BbsTotal*>& rows, const TableSums& sums) {
  // A row is built whole and goes out in one piece: there are thousands.
  char line[kMarginWidth + kLabelWidth + sizeof kRowTemplate];
  PageBudget budget;
  for (int i = 0; i < sums.called && budget.more(); ++i) {
    const BbsTotal& entry = *rows[static_cast<size_t>(i)];
    con_hwattr(kRowColourSlot);
    figures_into(numbered_label_into(line, i + 1, entry.name), entry.sums, sums.total.fee);
    con_putline_eol(line);
    con_attr(0);
    budget.row_printed();
  }
}

void put_average_and_total(const TableSums& sums) {
  con_margin_line(kBbsMargin, kRule);
  bbs_put_label_text(kAverageLabel);
  bbs_format_row(sums.average, sums.total.fee);
  char label[64];
  std::snprintf(label, sizeof label, kTotalLabelFormat, sums.called);
  bbs_put_label_text(label);
  bbs_format_row(sums.total, sums.total.fee);
}

void bbs_table(const std::vector<BbsTotal*>& table) {
  TableSums sums = bbs_sums(table);
  if (sums.called == 0) {
    show_no_data();
    return;
  }
  put_headings();
  put_rows(bbs_by_fee(table), sums);
  put_average_and_total(sums);
}

}  // namespace

void bbs_put_label_text(const char* label) {
  con_puts(kBbsMargin);
  con_putfield(label, kLabelWidth);
}

void bbs_put_label(int number, const char* name) {
  char line[kMarginWidth + kLabelWidth + 1];
  *numbered_label_into(line, number, name) = '\0';
  con_puts(line);
}

void bbs_format_row(const Sums& sums, uint32_t table_fee) {
  char row[sizeof kRowTemplate];
  figures_into(row, sums, table_fee);
  con_putline_eol(row);
}

void report_bbs_month(const Totals& totals, const ReportPeriod& period) {
  report_home();
  char month[sizeof kMonthTemplate];
  std::memcpy(month, kMonthTemplate, sizeof kMonthTemplate);
  date_format(period.this_month, month);
  out_printf(kMonthTitleFormat, kTitle, month);
  bbs_table(totals.bbs_this_month());
}

void report_bbs_cumulative(const Totals& totals, const ReportPeriod&) {
  report_home();
  out_printf(kCumulativeTitleFormat, kTitle);
  bbs_table(totals.bbs_cumulative());
}
