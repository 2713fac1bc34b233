#include <cstring>
#include <vector>

#include "common/banner.h"
#include "common/console.h"
#include "common/digits.h"
#include "common/quotients.h"
#include "report/bar_graph.h"
#include "report/bbs_table.h"
#include "report/call_record.h"
#include "report/reports.h"

namespace {

const char kMargin[] = "  ";
const int kLabelWidth = 24;

const char kMonthCaption[] = "今月分の BBS 毎の料金をグラフで表示します";
const char kCumulativeCaption[] = "BBS 毎の料金をグラフで表示します";
const char kAxisCaption[] = "                  縦が BBS 横が料金です";
const char kAverageLabel[] = "     平  均 ";

// Half and full scale end in the template's fixed '0's at 49 and 74, so both read in yen.
const char kScaleTemplate[] = "no.  BBS NAME           0                        0                        0 ";
const int kHalfScaleAt = 43;
const int kFullScaleAt = 68;
const int kScaleWidth = 6;
const char kRule[] = "--.---------------------+------------------------+------------------------+ ";
// Cells 1..50 follow the zero point's '|'.
const char kBarTemplate[] = "|                        |                        | ";
const int kFirstCell = 1;
static_assert(sizeof kBarTemplate - 1 == 52, "a bar line is 52 bytes");

void put_margin_line(const char* text) {
  con_puts(kMargin);
  con_putline_eol(text);
}

void put_scale(uint32_t unit) {
  uint32_t full = unit * kBarCells;
  std::memcpy(line_buffer, kScaleTemplate, sizeof kScaleTemplate);
  long_digits_into(full / 2, line_buffer + kHalfScaleAt, kScaleWidth);
  long_digits_into(full, line_buffer + kFullScaleAt, kScaleWidth);
  put_margin_line(line_buffer);
}

void put_bar(uint32_t fee, uint32_t unit) {
  std::memcpy(line_buffer, kBarTemplate, sizeof kBarTemplate);
  draw_bar(line_buffer + kFirstCell, fee, unit);
  con_putline_eol(line_buffer);
}

uint32_t largest_fee(const std::vector<BbsTotal*>& table, int n) {
  uint32_t max = 0;
  for (int i = 0; i < n; ++i) {
    uint32_t fee = table[static_cast<size_t>(i)]->fee;
    if (fee > max) max = fee;
  }
  return max;
}

// The graph of the table's BBSes; the number called, 0 when none was.
int bbs_graph(std::vector<BbsTotal*>& table) {
  int n = bbs_totals(table);
  if (n == 0) return show_no_data();
  bbs_sort(table);
  uint32_t unit = pieces_for(largest_fee(table, n), kBarCells);
  con_putline_eol(kAxisCaption);
  put_scale(unit);
  put_margin_line(kRule);
  PageBudget budget;
  for (int i = 0; i < n && budget.more(); ++i) {
    const BbsTotal& entry = *table[static_cast<size_t>(i)];
    bbs_put_label(i + 1, entry.name);
    put_bar(entry.fee, unit);
    budget.row_printed();
  }
  put_margin_line(kRule);
  con_puts(kMargin);
  con_putfield(kAverageLabel, kLabelWidth);
  put_bar(bbs_table_average.fee, unit);
  return n;
}

}  // namespace

void report_bbs_graph_month() {
  report_home();
  con_putline_eol(kMonthCaption);
  bbs_graph(bbs_this_month);
}

void report_bbs_graph_cumulative() {
  report_home();
  con_putline_eol(kCumulativeCaption);
  bbs_graph(bbs_cumulative);
}
