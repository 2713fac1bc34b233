/*
 * Prints one BBS table as horizontal fee bars under a common scale, closing with a bar for the
 * average. bbs_graph first takes the totals, which also fill bbs_table_average, then sorts the
 * table in place, derives the unit from the largest fee and prints rows while the page budget
 * allows. The two report functions differ only in caption and table.
 */
#include <cstring>
#include <vector>

#include "common/banner.h"
#include "common/console.h"
#include "report/bar_graph.h"
#include "report/bbs_table.h"
#include "report/reports.h"

namespace {

const char kMonthCaption[] = "今月分の BBS 毎の料金をグラフで表示します";
const char kCumulativeCaption[] = "BBS 毎の料金をグラフで表示します";
const char kAxisCaption[] = "                  縦が BBS 横が料金です";
const char kAverageLabel[] = "     平  均 ";

// Half and full scale end in the template's fixed '0's at 49 and 74, so both read in yen.
const char kScaleTemplate[] = "no.  BBS NAME           0                        0                        0 ";
// Each label position lies six columns before its fixed '0', and the two are 25 cells apart, half
// the scale.
const ScaleLabels kScaleLabels = {43, 68};
const char kRule[] = "--.---------------------+------------------------+------------------------+ ";
// Cells 1..50 follow the zero point's '|'.
const char kBarTemplate[] = "|                        |                        | ";
const int kFirstCell = 1;
static_assert(sizeof kBarTemplate - 1 == 52, "a bar line is 52 bytes");

// Draws on a copy of the template. A full bar of 50 cells ends at line[50], so the trailing space
// and the NUL survive. At unit 5 a fee of 12 fills 2 cells and a fee of 13 fills 3.
void put_bar(uint32_t fee, uint32_t unit) {
  char line[sizeof kBarTemplate];
  std::memcpy(line, kBarTemplate, sizeof kBarTemplate);
  draw_bar(line + kFirstCell, fee, unit);
  con_putline_eol(line);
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
  // Uncalled BBSes have neither fee nor count and sort last, so only after this are the first n
  // entries the called ones that the scale and the rows below rely on.
  bbs_sort(table);
  // Full scale a multiple of 500 yen.
  uint32_t unit = bar_unit(largest_fee(table, n), kBarCells);
  con_putline_eol(kAxisCaption);
  put_scale_line(kBbsMargin, kScaleTemplate, kScaleLabels, unit);
  con_margin_line(kBbsMargin, kRule);
  PageBudget budget;
  for (int i = 0; i < n && budget.more(); ++i) {
    const BbsTotal& entry = *table[static_cast<size_t>(i)];
    bbs_put_label(i + 1, entry.name);
    put_bar(entry.fee, unit);
    budget.row_printed();
  }
  con_margin_line(kBbsMargin, kRule);
  bbs_put_label_text(kAverageLabel);
  // Uses the average left by bbs_totals above, so no other table may be totalled in between.
  put_bar(bbs_table_average.fee, unit);
  // The number of BBSes called, even when the page budget stopped the rows earlier.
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
