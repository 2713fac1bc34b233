// "TD": the days of today's accounting month, a code of this build's own
// in the manner of the monthly table, in 79 columns so that a bar of 50
// cells fits beside the figures.
#include <algorithm>
#include <cstring>
#include <vector>

#include "common/calendar.h"
#include "common/console.h"
#include "common/digits.h"
#include "report/print/bar_graph.h"
#include "report/print/reports.h"
#include "report/tally/figures.h"

namespace {

// The month as BM's heading names it.
const char kTitle[] = "日別アクセス情報 // 今月 (0000/00)";
const size_t kTitleMonthAt = sizeof "日別アクセス情報 // 今月 (" - 1;
const size_t kMonthLength = 7;  // yyyy/mm
const char kSummaryNote[] = "日付の無い集計行は含みません";
const char kHeading1[] = "          |ｱｸｾｽ             |電話料金";
// The second heading is the bar's scale line too: half and full scale in
// yen, each label ending at the cell it stands over.
const char kHeading2[] = "Year/mm/dd|min  |Tel Fee|cnt|0                       0                        0";
static_assert(sizeof kHeading2 - 1 == 79, "the scale ends over the 50th cell");
const char kRule[] = "----------+-----+-------+---+------------------------+------------------------+";

// Date, minutes, fee (before its fixed '0'), count, then the bar's cells
// from the zero point at 28.
const char kRowTemplate[] = "0000/00/00|    0       0   0|                        |                        |";
static_assert(sizeof kRowTemplate - 1 == 79, "a day row fits 80 columns");
const DigitField kMinutesField = {11, 5};
const DigitField kFeeField = {16, 7};
const DigitField kCountField = {24, 4};

const char kTotalLabel[] = " 合計(  ) ";
const DigitField kTotalDaysField = {6, 2};

// One line of the day table.
struct DayRow {
  char text[sizeof kRowTemplate];
};

// The row of sums; a bar of their fee when unit is not 0.
DayRow day_row(const CallSums& sums, uint32_t unit) {
  DayRow row;
  char* line = row.text;
  std::memcpy(line, kRowTemplate, sizeof kRowTemplate);
  put_field(line, static_cast<uint32_t>(sums.minutes), kMinutesField);
  put_field(line, sums.fee, kFeeField);
  put_field(line, static_cast<uint32_t>(sums.count), kCountField);
  if (unit != 0) draw_bar(line + kTableBarFirstCell, sums.fee, unit);
  return row;
}

void put_title(MonthKey month) {
  char text[sizeof kTitle];
  std::memcpy(text, kTitle, sizeof kTitle);
  char date[] = "0000/00/00";
  date_format(month, date);
  std::memcpy(text + kTitleMonthAt, date, kMonthLength);
  con_putline_eol(text);
}

void put_rows(const std::vector<DayCalls>& days, uint32_t unit) {
  PageBudget budget(1);
  for (size_t i = 0; i < days.size() && budget.more(); ++i) {
    DayRow row = day_row(days[i].sums, unit);
    date_format(days[i].day, row.text);
    con_putline_eol(row.text);
    budget.row_printed();
  }
}

void put_total(const std::vector<DayCalls>& days) {
  CallSums total{0, 0, 0};
  for (const DayCalls& day : days) add_sums(&total, day.sums);
  DayRow row = day_row(total, 0);
  std::memcpy(row.text, kTotalLabel, sizeof kTotalLabel - 1);
  put_field(row.text, static_cast<uint32_t>(days.size()), kTotalDaysField);
  con_putline_eol(row.text);
}

}  // namespace

void report_month_days(const Totals& totals, const ReportPeriod& period) {
  std::vector<DayCalls> days =
      calls_of_days(totals.call_days().days(), month_days_to(period.today, period.closing_offset));
  uint32_t largest = 0;
  for (const DayCalls& day : days) largest = std::max(largest, day.sums.fee);
  uint32_t unit = bar_unit(largest, kFeeScaleStep);
  report_home();
  put_title(period.this_month);
  con_putline_eol(kSummaryNote);
  con_putline_eol(kHeading1);
  put_scale_line("", kHeading2, kTableBarLabels, unit);
  con_putline_eol(kRule);
  put_rows(days, unit);
  con_putline_eol(kRule);
  put_total(days);
}
