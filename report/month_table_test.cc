// prepare_months and the summary lines of months too large for one line.
#include "report/month_table.h"

#include <string>

#include <gtest/gtest.h>

#include "common/platform.h"
#include "report/options.h"
#include "report/reports.h"
#include "tests/support/capture.h"

namespace {

// A month key is the years since 1980 times 512 plus the month times 32, with day 0: 14 * 512 + 96
// = 7264.
const DosDate kMarch1994 = (1994 - 1980) * 512 + 3 * 32;
const DosDate kFebruary1994 = kMarch1994 - 32;
const DosDate kJanuary1994 = kMarch1994 - 64;
// Built afresh, since 32 less than January would give month 0 of 1994, not December 1993.
const DosDate kDecember1993 = (1993 - 1980) * 512 + 12 * 32;

class MonthTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_options();
    reset_accumulators();
    // Puts today inside March 1994, which makes March the current month that the sums leave out.
    today = kMarch1994 + 5;
  }
  void TearDown() override {
    out_capture(nullptr);
    reset_accumulators();
  }
  void add(DosDate key, uint32_t minutes, uint32_t fee, uint32_t count) {
    months.push_back(new MonthTotal{key, minutes, fee, count});
  }
  std::string summary() { return captured_output(report_summary); }
};

// March is current and December has no fee, so only January and February count: 300 + 601 = 901
// minutes, 250 + 501 = 751 of fee, 10 + 21 = 31 accesses.
TEST_F(MonthTableTest, SortsNewestFirstAndAveragesCompletedMonthsWithAFee) {
  add(kJanuary1994, 300, 250, 10);
  add(kMarch1994, 40, 36, 2);
  add(kDecember1993, 90, 0, 3);
  add(kFebruary1994, 601, 501, 21);
  // The second pass shows that the sums are rebuilt from zero and not added to the first ones.
  for (int pass = 0; pass < 2; ++pass) {
    prepare_months();
    ASSERT_EQ(months[0]->key, kMarch1994);
    EXPECT_EQ(months[1]->key, kFebruary1994);
    EXPECT_EQ(months[2]->key, kJanuary1994);
    EXPECT_EQ(months[3]->key, kDecember1993);
    EXPECT_EQ(month_total.minutes, 901u);
    EXPECT_EQ(month_total.fee, 751);
    EXPECT_EQ(month_total.count, 31u);
    EXPECT_EQ(month_average.minutes, 451u);  // 450.5 rounds up
    EXPECT_EQ(month_average.fee, 376);
    EXPECT_EQ(month_average.count, 16u);
  }
}

TEST_F(MonthTableTest, ManyMonthsSortNewestFirst) {
  // Every month key there is, met in a scrambled order.
  const int kKeys = 2048;
  // 1031 is odd and so shares no factor with 2048: the products modulo 2048 meet each number once,
  // and no key repeats.
  for (int i = 0; i < kKeys; ++i) add(static_cast<DosDate>((i * 1031 % kKeys) * 32), 1, 1, 1);
  prepare_months();
  ASSERT_EQ(months.size(), static_cast<size_t>(kKeys));
  for (size_t i = 0; i + 1 < months.size(); ++i) ASSERT_GT(months[i]->key, months[i + 1]->key) << i;
}

TEST_F(MonthTableTest, SumsBeyondSixteenBitsStayWhole) {
  add(kJanuary1994, 40000, 100, 40000);
  add(kFebruary1994, 40000, 100, 40000);
  prepare_months();
  EXPECT_EQ(month_total.minutes, 80000u);
  // The total's key 0 prints as 1980/00/00. The fee of 200 reads 2000 yen, and 2000 / 80000 yen
  // per access rounds to 0.
  EXPECT_EQ(std::string(format_month_row(month_total).text),
            "1980/00/00 |   80000     2000 80000      1       0   24000|");
}

TEST_F(MonthTableTest, SummaryLinesSplitEveryFigureThatOverflowsItsField) {
  // Each line takes a third of every figure: 50000 accesses, 5000000 yen, and 100 minutes as 34 +
  // 33 + 33.
  add(kFebruary1994, 100, 1500000, 150000);  // the count needs three lines of 16 bits
  EXPECT_EQ(summary(),
            "1994-02-00  50000 回  [00:34:00] 5000000 円 [0000-00-0000] 1994-02-00 \r\n"
            "1994-02-00  50000 回  [00:33:00] 5000000 円 [0000-00-0000] 1994-02-00 \r\n"
            "1994-02-00  50000 回  [00:33:00] 5000000 円 [0000-00-0000] 1994-02-00 \r\n");
}

TEST_F(MonthTableTest, SummaryPiecesAddUpToTheMonth) {
  // Two lines would leave one with 6001 minutes, 100:01, which needs three digits of hours. The
  // fee of 7 splits into 3, 2 and 2, the count into 2, 1 and 1.
  add(kFebruary1994, 12001, 7, 4);  // three lines of 4001, 4000 and 4000 minutes
  EXPECT_EQ(summary(),
            "1994-02-00      2 回  [66:41:00]      30 円 [0000-00-0000] 1994-02-00 \r\n"
            "1994-02-00      1 回  [66:40:00]      20 円 [0000-00-0000] 1994-02-00 \r\n"
            "1994-02-00      1 回  [66:40:00]      20 円 [0000-00-0000] 1994-02-00 \r\n");
}

}  // namespace
