// "Y": the year table, a code of this build's own in the monthly table's
// manner, narrowed to 79 columns so that a bar of 50 cells fits beside
// the figures.
#include <cstring>
#include <limits>
#include <vector>

#include "common/banner.h"
#include "common/console.h"
#include "common/digits.h"
#include "common/quotients.h"
#include "report/print/bar_graph.h"
#include "report/print/reports.h"
#include "report/tally/figures.h"

namespace {

const char kTitle[] = "年別アクセス情報";
const char kHeading1[] = "    |ｱｸｾｽ             |1ヶ月|電話料金";
// The second heading is the bar's scale line too: 0 over the zero point,
// as the month graphs have it, then half and full scale in yen, each
// label ending at the cell it stands over.
constexpr char kHeading2[] = "Year|min  |TelFee|cnt |平均 0                        0                        0";
static_assert(sizeof kHeading2 - 1 == 79, "the scale ends over the 50th cell");
static_assert(kHeading2[kTableBarFirstCell - 1] == '0', "0 stands over the zero point");
const char kRule[] = "----+-----+------+----+-----+------------------------+------------------------+";

// Year, minutes, fee (before its fixed '0'), count, the average fee of
// a completed month (before its fixed '0'), then the bar's cells from
// the zero point at 28. Beside the bar the four figures have 23 columns:
// a year of up to 99,999 minutes, 999,990 yen, 9,999 calls and 99,990 yen
// a month reads with a space between them.
const char kRowTemplate[] = "0000|    0      0    0     0|                        |                        |";
static_assert(sizeof kRowTemplate - 1 == 79, "a year row fits 80 columns");
const DigitField kYearField = {0, 4};
const DigitField kMinutesField = {5, 5};
const DigitField kFeeField = {10, 6};
const DigitField kCountField = {17, 5};
const DigitField kMonthFeeField = {22, 5};

// The total line has no bar, and an archive's sums outgrow the row's
// fields: its figures run over the bar's columns, each in a field that
// holds any 32-bit sum whole, after the heading's word for it. The fee of
// an average completed month is the average line's.
constexpr char kTotalTemplate[] = "合計|ｱｸｾｽmin          0  TelFee           0  cnt          0";
constexpr int kWholeWidth = std::numeric_limits<uint32_t>::digits10 + 1;
constexpr DigitField kTotalMinutesField = {13, kWholeWidth};
constexpr DigitField kTotalFeeField = {32, kWholeWidth};
constexpr DigitField kTotalCountField = {49, kWholeWidth};
// Blanks from the space before field up to its '0' at zero_at.
constexpr bool spaced_field(const DigitField& field, int zero_at) {
  for (int i = field.at - 1; i <= zero_at; ++i)
    if (kTotalTemplate[i] != (i == zero_at ? '0' : ' ')) return false;
  return true;
}
static_assert(spaced_field(kTotalMinutesField, 22) && spaced_field(kTotalFeeField, 42) &&
                  spaced_field(kTotalCountField, 58) && sizeof kTotalTemplate - 1 == 59,
              "each total field has a space before it and ends at its '0'");

const char kAverageLabel[] = "平均";

// One line of the year table.
struct YearRow {
  char text[sizeof kRowTemplate];
};

// The row of sums and of the fee of an average completed month, with a
// bar of sums' fee.
YearRow year_row(const Sums& sums, uint32_t month_fee, uint32_t unit) {
  YearRow row;
  char* line = row.text;
  std::memcpy(line, kRowTemplate, sizeof kRowTemplate);
  put_field(line, sums.minutes, kMinutesField);
  put_field(line, sums.fee, kFeeField);
  put_field(line, sums.count, kCountField);
  put_field(line, month_fee, kMonthFeeField);
  draw_bar(line + kTableBarFirstCell, sums.fee, unit);
  return row;
}

uint32_t month_fee_of(uint32_t fee, uint32_t months) { return months == 0 ? 0 : rounded_quotient(fee, months); }

void put_rows(const std::vector<YearFigures>& years, uint32_t unit) {
  PageBudget budget;
  for (size_t i = 0; i < years.size() && budget.more(); ++i) {
    const YearFigures& year = years[i];
    YearRow row = year_row(year.sums, month_fee_of(year.completed_fee, year.completed_months), unit);
    put_field(row.text, static_cast<uint32_t>(year.year), kYearField);
    con_putline_eol(row.text);
    budget.row_printed();
  }
}

// The total of the years listed and their average year, which shows the
// fee of an average completed month over all of them.
void put_total_and_average(const std::vector<YearFigures>& years, uint32_t unit) {
  Sums total{0, 0, 0};
  uint32_t completed_fee = 0, completed_months = 0;
  for (const YearFigures& year : years) {
    add_sums(&total, year.sums);
    completed_fee += year.completed_fee;
    completed_months += year.completed_months;
  }
  char line[sizeof kTotalTemplate];
  std::memcpy(line, kTotalTemplate, sizeof kTotalTemplate);
  put_field(line, total.minutes, kTotalMinutesField);
  put_field(line, total.fee, kTotalFeeField);
  put_field(line, total.count, kTotalCountField);
  con_putline_eol(line);
  uint32_t n = static_cast<uint32_t>(years.size());
  Sums average{rounded_quotient(total.fee, n), rounded_quotient(total.minutes, n), rounded_quotient(total.count, n)};
  YearRow row = year_row(average, month_fee_of(completed_fee, completed_months), unit);
  std::memcpy(row.text, kAverageLabel, sizeof kAverageLabel - 1);
  con_putline_eol(row.text);
}

}  // namespace

void report_year_table(const Totals& totals, const ReportPeriod& period) {
  const std::vector<MonthTotal*>& months = totals.months();
  if (months.empty()) {
    show_no_data();
    return;
  }
  std::vector<YearFigures> years = years_newest_first(months, period.this_month);
  uint32_t largest = 0;
  for (const YearFigures& year : years) largest = std::max(largest, year.sums.fee);
  uint32_t unit = bar_unit(largest, kFeeScaleStep);
  report_home();
  con_putline_eol(kTitle);
  con_putline_eol(kHeading1);
  put_scale_line("", kHeading2, kTableBarLabels, unit);
  con_putline_eol(kRule);
  put_rows(years, unit);
  con_putline_eol(kRule);
  put_total_and_average(years, unit);
}
