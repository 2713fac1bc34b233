#include <cstring>
#include <vector>

#include "common/banner.h"
#include "common/calendar.h"
#include "common/console.h"
#include "common/digits.h"
#include "report/print/bar_graph.h"
#include "report/tally/figures.h"
#include "report/print/month_table.h"
#include "report/print/reports.h"

namespace {

const char kFeeTitle[] = " 月別  電話料金  グラフ";
const char kTimeTitle[] = " 月別  通話時間  グラフ";
const char kFeeAxisCaption[] = "                  横軸に金額、縦軸に 月 を表します";
const char kTimeAxisCaption[] = "                  横軸に時間、縦軸に 月 を表します";

const char kScaleTemplate[] = "YEAR/MON   0                         0                        0    ";
static_assert(sizeof kScaleTemplate - 1 == 67, "the scale line is 67 bytes");
// Fee labels stop before the template's fixed '0', so they read in yen;
// minute labels take that '0' as their own last digit.
const ScaleLabels kFeeLabels = {31, 56};
const ScaleLabels kTimeLabels = {32, 57};
const char kRule[] = "-----------+------------------------+------------------------+---";
const char kBarTemplate[] = "0000/00/00 |                        |                        |   ";
static_assert(sizeof kBarTemplate - 1 == 65, "a bar line is 65 bytes");
const int kFirstCell = 12;
const char kAverageLabel[] = "平均(    0)";
const int kAverageMonthsAt = 5;
const int kAverageMonthsWidth = 5;

// How one graph reads its months and labels its scale, and which of its
// title and axis caption stands after the margin.
struct MonthGraph {
  uint32_t (*value)(const Sums&);
  uint32_t full_scale_step;  // the full scale is a multiple of it
  ScaleLabels labels;
  const char* title_margin;
  const char* title;
  const char* caption_margin;
  const char* caption;
};

uint32_t fee_of(const Sums& sums) { return sums.fee; }
uint32_t minutes_of(const Sums& sums) { return sums.minutes; }

// Full scale a multiple of 500 yen for charges, of 100 minutes (two
// minutes or more a cell) for connect time.
const MonthGraph kFeeGraph = {fee_of, kFeeScaleStep, kFeeLabels, "", kFeeTitle, kMonthMargin, kFeeAxisCaption};
const MonthGraph kTimeGraph = {minutes_of, 100, kTimeLabels, kMonthMargin, kTimeTitle, "", kTimeAxisCaption};

// One bar line of a graph.
struct BarLine {
  char text[sizeof kBarTemplate];
};

BarLine build_bar(uint32_t value, uint32_t unit) {
  BarLine bar;
  std::memcpy(bar.text, kBarTemplate, sizeof kBarTemplate);
  draw_bar(bar.text + kFirstCell, value, unit);
  return bar;
}

void put_bars(const MonthGraph& graph, const std::vector<const MonthTotal*>& rows, uint32_t unit) {
  PageBudget budget;
  for (size_t i = 0; i < rows.size() && budget.more(); ++i) {
    const MonthTotal& month = *rows[i];
    BarLine bar = build_bar(graph.value(month.sums), unit);
    date_format(month.key, bar.text);
    put_month_line(bar.text);
    budget.row_printed();
  }
}

void put_average_bar(const MonthGraph& graph, const Sums& average, size_t months, uint32_t unit) {
  BarLine bar = build_bar(graph.value(average), unit);
  std::memcpy(bar.text, kAverageLabel, sizeof kAverageLabel - 1);
  digits_into(static_cast<uint16_t>(months), bar.text + kAverageMonthsAt, kAverageMonthsWidth);
  put_month_line(bar.text);
}

// The whole graph: title and axis caption, scale, bars and the average
// bar; the no-data message after the title when there is no month.
void put_graph(const MonthGraph& graph, const Totals& totals, const ReportPeriod& period) {
  report_home();
  con_margin_line(graph.title_margin, graph.title);
  const std::vector<MonthTotal*>& months = totals.months();
  if (months.empty()) {
    show_no_data();
    return;
  }
  std::vector<const MonthTotal*> rows = months_newest_first(months);
  TableSums sums = month_sums(months, period.this_month);
  con_margin_line(graph.caption_margin, graph.caption);
  uint32_t largest = largest_value(rows, [&graph](const MonthTotal& month) { return graph.value(month.sums); });
  uint32_t unit = bar_unit(largest, graph.full_scale_step);
  put_scale_line(kMonthMargin, kScaleTemplate, graph.labels, unit);
  put_month_line(kRule);
  put_bars(graph, rows, unit);
  put_month_line(kRule);
  put_average_bar(graph, sums.average, rows.size(), unit);
}

}  // namespace

void report_month_graph_fee(const Totals& totals, const ReportPeriod& period) { put_graph(kFeeGraph, totals, period); }

void report_month_graph_time(const Totals& totals, const ReportPeriod& period) {
  put_graph(kTimeGraph, totals, period);
}
