// "Y": the year table, a code of this build's own in the monthly table's
// manner, narrowed to 79 columns so that a bar of 50 cells fits beside
// the figures.
#include <cstring>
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
// The second heading is the bar's scale line too: half and full scale in
// yen, each label ending at the cell it stands over.
const char kHeading2[] = "Year|min  |TelFee|cnt |平均 |0                       0                        0";
static_assert(sizeof kHeading2 - 1 == 79, "the scale ends over the 50th cell");
const char kRule[] = "----+-----+------+----+-----+------------------------+------------------------+";

// Year, minutes, fee (before its fixed '0'), count, the average fee of
// a completed month (before its fixed '0'), then the bar's cells from
// the zero point at 28.
const char kRowTemplate[] = "0000|    0      0    0     0|                        |                        |";
static_assert(sizeof kRowTemplate - 1 == 79, "a year row fits 80 columns");
const DigitField kYearField = {0, 4};
const DigitField kMinutesField = {5, 5};
const DigitField kFeeField = {10, 6};
const DigitField kCountField = {17, 5};
const DigitField kMonthFeeField = {22, 5};

const char kTotalLabel[] = "合計";
const char kAverageLabel[] = "平均";

// One line of the year table.
struct YearRow {
  char text[sizeof kRowTemplate];
};

// The row of sums and of the fee of an average completed month; a bar of
// sums' fee when unit is not 0.
YearRow year_row(const Sums& sums, uint32_t month_fee, uint32_t unit) {
  YearRow row;
  char* line = row.text;
  std::memcpy(line, kRowTemplate, sizeof kRowTemplate);
  put_field(line, sums.minutes, kMinutesField);
  put_field(line, sums.fee, kFeeField);
  put_field(line, sums.count, kCountField);
  put_field(line, month_fee, kMonthFeeField);
  if (unit != 0) draw_bar(line + kTableBarFirstCell, sums.fee, unit);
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

// The total of the years listed and their average year; both show the fee
// of an average completed month over all of them.
void put_total_and_average(const std::vector<YearFigures>& years, uint32_t unit) {
  Sums total{0, 0, 0};
  uint32_t completed_fee = 0, completed_months = 0;
  for (const YearFigures& year : years) {
    add_sums(&total, year.sums);
    completed_fee += year.completed_fee;
    completed_months += year.completed_months;
  }
  uint32_t month_fee = month_fee_of(completed_fee, completed_months);
  YearRow row = year_row(total, month_fee, 0);
  std::memcpy(row.text, kTotalLabel, sizeof kTotalLabel - 1);
  con_putline_eol(row.text);
  uint32_t n = static_cast<uint32_t>(years.size());
  Sums average{rounded_quotient(total.fee, n), rounded_quotient(total.minutes, n), rounded_quotient(total.count, n)};
  row = year_row(average, month_fee, unit);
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
