// Labels and rows of the per-BBS table.
#include "report/print/bbs_table.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/console.h"
#include "report/tally/figures.h"
#include "report/print/reports.h"
#include "tests/support/capture.h"

namespace {

TEST(BbsTableTest, NumberedLabelsAreThoseOfPrintf) {
  // The number's width moves where the name is cut: an odd rest of the
  // column splits the two-byte characters of the last name.
  const char* kNames[] = {"NET", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "専用専用専用専用専用専用", "ｱ専用専用専用専用専用専用"};
  for (int number : {1, 9, 10, 99, 100, 999, 10000, 2147483647}) {
    for (const char* name : kNames) {
      char label[64];
      std::snprintf(label, sizeof label, "%2d.%s", number, name);
      std::string expected = kBbsMargin + captured_output([&] { con_putfield(label, 24); });
      EXPECT_EQ(captured_output([&] { bbs_put_label(number, name); }), expected) << label;
    }
  }
}

TEST(BbsTableTest, TableRowsAreLabelAndFigures) {
  // Rows past 99 and 999: the figures follow a label of any number.
  Totals totals;
  for (int i = 0; i < 1100; ++i) {
    std::string name = "NET" + std::to_string(i);
    CallRecord call{date_parse("1994/03/01"), 0, 7, 3000 - i, 1, 0, name.data(), name.size()};
    totals.add_bbs(call, 0, 0, "");
  }
  totals.publish();
  screen_lines = 2000;  // one page
  std::string out = captured_output([&] { report_bbs_cumulative(totals, ReportPeriod()); });
  screen_lines = 24;
  uint32_t table_fee = bbs_sums(totals.bbs_cumulative()).total.fee;
  std::string rows = captured_output([&] {
    int number = 0;
    for (const BbsTotal* row : bbs_by_fee(totals.bbs_cumulative())) {
      bbs_put_label(++number, row->name);
      bbs_format_row(row->sums, table_fee);
      con_attr(0);
    }
  });
  EXPECT_NE(out.find(rows), std::string::npos);
}

}  // namespace
