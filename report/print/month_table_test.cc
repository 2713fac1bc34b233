// Month rows of sums beyond 16 bits, and the summary lines of months too
// large for one line.
#include "report/print/month_table.h"

#include <string>

#include <gtest/gtest.h>

#include "report/tally/figures.h"
#include "report/print/reports.h"
#include "tests/support/capture.h"

namespace {

const DosDate kMarch1994 = (1994 - 1980) * 512 + 3 * 32;
const DosDate kFebruary1994 = kMarch1994 - 32;
const DosDate kJanuary1994 = kMarch1994 - 64;

// The month table of summary lines, each standing for its sums.
class MonthTableTest : public ::testing::Test {
 protected:
  void add(DosDate key, uint16_t minutes, int32_t fee, uint16_t count) {
    totals.add_month(CallRecord{key, 0, minutes, fee, count, 1, "", 0}, 0);
  }
  std::string summary() {
    return captured_output([&] { report_summary(totals, ReportPeriod()); });
  }
  Totals totals;
};

}  // namespace

TEST_F(MonthTableTest, SumsBeyondSixteenBitsStayWhole) {
  add(kJanuary1994, 40000, 100, 40000);
  add(kFebruary1994, 40000, 100, 40000);
  TableSums sums = month_sums(totals.months(), kMarch1994);
  EXPECT_EQ(sums.total.minutes, 80000u);
  EXPECT_EQ(std::string(format_month_row(0, sums.total).text),
            "1980/00/00 |   80000     2000 80000      1       0   24000|");
}

TEST_F(MonthTableTest, SummaryLinesSplitEveryFigureThatOverflowsItsField) {
  // The count needs three lines of 16 bits.
  add(kFebruary1994, 34, 500000, 50000);
  add(kFebruary1994, 33, 500000, 50000);
  add(kFebruary1994, 33, 500000, 50000);
  EXPECT_EQ(summary(),
            "1994-02-00  50000 回  [00:34:00] 5000000 円 [0000-00-0000] 1994-02-00 \r\n"
            "1994-02-00  50000 回  [00:33:00] 5000000 円 [0000-00-0000] 1994-02-00 \r\n"
            "1994-02-00  50000 回  [00:33:00] 5000000 円 [0000-00-0000] 1994-02-00 \r\n");
}

TEST_F(MonthTableTest, SummaryPiecesAddUpToTheMonth) {
  add(kFebruary1994, 12001, 7, 4);  // three lines of 4001, 4000 and 4000 minutes
  EXPECT_EQ(summary(),
            "1994-02-00      2 回  [66:41:00]      30 円 [0000-00-0000] 1994-02-00 \r\n"
            "1994-02-00      1 回  [66:40:00]      20 円 [0000-00-0000] 1994-02-00 \r\n"
            "1994-02-00      1 回  [66:40:00]      20 円 [0000-00-0000] 1994-02-00 \r\n");
}
