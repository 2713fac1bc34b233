/*
 * Draws a bar graph of charges per BBS, for the current month or the whole log. Both entry points
 * home the screen, print their caption and hand one table of totals to bbs_graph, which takes its
 * sums, derives one unit per cell from the largest fee and prints scale, rule, bars and average.
 * Each bar line is two writes: the label first, without a line end, then the bar, which ends the
 * line.
 */
#include <cstring>
#include <vector>

#include "common/banner.h"
#include "common/console.h"
#include "report/print/bar_graph.h"
#include "report/print/bbs_table.h"
#include "report/tally/figures.h"
#include "report/print/reports.h"

namespace {

const char kMonthCaption[] = "今月分の BBS 毎の料金をグラフで表示します";
const char kCumulativeCaption[] = "BBS 毎の料金をグラフで表示します";
const char kAxisCaption[] = "                  縦が BBS 横が料金です";
const char kAverageLabel[] = "     平  均 ";

// Half and full scale end in the template's fixed '0's at 49 and 74, so both read in yen.
const char kScaleTemplate[] = "no.  BBS NAME           0                        0                        0 ";
// Columns 43 to 48 and 68 to 73 lie just before the fixed '0's: fees count in 10 yen, so 750 there
// reads 7500.
const ScaleLabels kScaleLabels = {43, 68};
const char kRule[] = "--.---------------------+------------------------+------------------------+ ";
// Cells 1..50 follow the zero point's '|'.
const char kBarTemplate[] = "|                        |                        | ";
const int kFirstCell = 1;
static_assert(sizeof kBarTemplate - 1 == 52, "a bar line is 52 bytes");

void put_bar(uint32_t fee, uint32_t unit) {
  char line[sizeof kBarTemplate];
  std::memcpy(line, kBarTemplate, sizeof kBarTemplate);
  draw_bar(line + kFirstCell, fee, unit);
  con_putline_eol(line);
}

// The graph of the table's BBSes called.
void bbs_graph(const std::vector<BbsTotal*>& table) {
  TableSums sums = bbs_sums(table);
  if (sums.called == 0) {
    show_no_data();
    return;
  }
  std::vector<const BbsTotal*> rows = bbs_by_fee(table);
  // Full scale a multiple of 500 yen.
  uint32_t unit = bar_unit(largest_value(rows, [](const BbsTotal& bbs) { return bbs.sums.fee; }), kBarCells);
  con_putline_eol(kAxisCaption);
  put_scale_line(kBbsMargin, kScaleTemplate, kScaleLabels, unit);
  con_margin_line(kBbsMargin, kRule);
  PageBudget budget;
  // The index runs to sums.called, so bbs_by_fee must return at least that many rows. When the
  // page budget stops the loop early, the rule and average still follow.
  for (int i = 0; i < sums.called && budget.more(); ++i) {
    const BbsTotal& entry = *rows[static_cast<size_t>(i)];
    bbs_put_label(i + 1, entry.name);
    put_bar(entry.sums.fee, unit);
    budget.row_printed();
  }
  con_margin_line(kBbsMargin, kRule);
  bbs_put_label_text(kAverageLabel);
  // The rows' unit is used again, so the average's length compares with theirs.
  put_bar(sums.average.fee, unit);
}

}  // namespace

void report_bbs_graph_month(const Totals& totals, const ReportPeriod&) {
  report_home();
  con_putline_eol(kMonthCaption);
  bbs_graph(totals.bbs_this_month());
}

void report_bbs_graph_cumulative(const Totals& totals, const ReportPeriod&) {
  report_home();
  con_putline_eol(kCumulativeCaption);
  bbs_graph(totals.bbs_cumulative());
}
