#include <cstring>

#include "common/banner.h"
#include "common/calendar.h"
#include "common/console.h"
#include "common/digits.h"
#include "report/bar_graph.h"
#include "report/month_table.h"
#include "report/reports.h"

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
  uint32_t (*value)(const MonthTotal&);
  uint32_t full_scale_step;  // the full scale is a multiple of it
  ScaleLabels labels;
  const char* title_margin;
  const char* title;
  const char* caption_margin;
  const char* caption;
};

uint32_t fee_of(const MonthTotal& month) { return month.fee; }
uint32_t minutes_of(const MonthTotal& month) { return month.minutes; }

// Full scale a multiple of 500 yen for charges, of 100 minutes (two
// minutes or more a cell) for connect time.
const MonthGraph kFeeGraph = {fee_of, 50, kFeeLabels, "", kFeeTitle, kMonthMargin, kFeeAxisCaption};
const MonthGraph kTimeGraph = {minutes_of, 100, kTimeLabels, kMonthMargin, kTimeTitle, "", kTimeAxisCaption};

uint32_t largest_value(const MonthGraph& graph) {
  uint32_t max = 0;
  for (int i = 0; i < month_count(); ++i) {
    uint32_t value = graph.value(*months[static_cast<size_t>(i)]);
    if (value > max) max = value;
  }
  return max;
}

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

void put_bars(const MonthGraph& graph, uint32_t unit) {
  PageBudget budget;
  for (int i = 0; i < month_count() && budget.more(); ++i) {
    const MonthTotal& month = *months[static_cast<size_t>(i)];
    BarLine bar = build_bar(graph.value(month), unit);
    date_format(month.key, bar.text);
    put_month_line(bar.text);
    budget.row_printed();
  }
}

void put_average_bar(const MonthGraph& graph, uint32_t unit) {
  BarLine bar = build_bar(graph.value(month_average), unit);
  std::memcpy(bar.text, kAverageLabel, sizeof kAverageLabel - 1);
  digits_into(static_cast<uint16_t>(month_count()), bar.text + kAverageMonthsAt, kAverageMonthsWidth);
  put_month_line(bar.text);
}

// The whole graph: title and axis caption, scale, bars and the average
// bar; the no-data message after the title when there is no month.
void put_graph(const MonthGraph& graph) {
  report_home();
  con_margin_line(graph.title_margin, graph.title);
  if (month_count() == 0) {
    show_no_data();
    return;
  }
  prepare_months();
  con_margin_line(graph.caption_margin, graph.caption);
  uint32_t unit = bar_unit(largest_value(graph), graph.full_scale_step);
  put_scale_line(kMonthMargin, kScaleTemplate, graph.labels, unit);
  put_month_line(kRule);
  put_bars(graph, unit);
  put_month_line(kRule);
  put_average_bar(graph, unit);
}

}  // namespace

void report_month_graph_fee() { put_graph(kFeeGraph); }

void report_month_graph_time() { put_graph(kTimeGraph); }
