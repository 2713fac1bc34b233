// The monthly reports on small logs, byte for byte: the table, the two
// graphs, the forecast and the summary lines.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/davo_run.h"
#include "tests/support/fixtures.h"
#include "tests/support/log_builder.h"
#include "tests/support/screen.h"

namespace {

const std::string kMargin = "    ";
const std::string kHeadings = kMargin + "                                   |1ｱｸｾｽ毎の     |ｱｸｾｽsec|" + kEol + kMargin +
                              "Year/mon   |ｱｸｾｽmin |Tel Fee |cnt  |min.  |Tel Fee| /10yen|" + kEol;
const std::string kRule = kMargin + "-----------+--------+--------+-----+------+-------+-------+" + kEol;
const std::string kGraphRule = kMargin + "-----------+------------------------+------------------------+---" + kEol;

std::string line(const std::string& text) { return kMargin + text + kEol; }

// A bar line: the label over the first bytes, cells of 'o' from the zero point.
std::string bar(const std::string& label, int cells) {
  // The label field with its mark takes 12 bytes, so cells start at index 12. The middle mark is
  // at 36 and the closing one at 61: 25 cells cover the first, 50 cells cover both.
  std::string text = "0000/00/00 |                        |                        |   ";
  text.replace(0, label.size(), label);
  // Written after the label, so a label longer than 12 bytes loses its tail to the bar; replacing
  // equal lengths keeps the later columns in place.
  text.replace(12, static_cast<size_t>(cells), std::string(static_cast<size_t>(cells), 'o'));
  return line(text);
}

TEST(MonthTable, ListsTheMonthsNewestFirstWithTotalAndAverageOfCompletedMonths) {
  // March, the month of kToday, has a row and counts in the 3 but stays out of the sums: 300 + 600
  // = 900 minutes, averaged over two months to 450. The last column is minutes * 600 / yen,
  // rounded: 40 * 600 / 360 = 66.7 gives 67.
  std::string expected = line("月別アクセス情報") + kHeadings + kRule +
                         line("1994/03/00 |      40      360     2     20     180      67|") +
                         line("1994/02/00 |     600     5000    20     30     250      72|") +
                         line("1994/01/00 |     300     2500    10     30     250      72|") + kRule +
                         line(" 合計(   3)|     900     7500    30     30     250      72|") +
                         line("   平  均  |     450     3750    15     30     250      72|");
  EXPECT_EQ(run_report(fixture(kThreeMonths), kToday, "T0"), expected);
}

TEST(MonthTable, WritesWholeQuotientsBeyondSixteenBits) {
  std::string log = write_log(record("1994/02/10", "10:00:00", 60, 100000, "BIG"));
  // 100000 exceeds 16 bits both as the fee and as the fee per call; 60 * 600 / 100000 = 0.36
  // rounds to 0. With one completed month, total and average repeat the row.
  std::string row = "|      60   100000     1     60  100000       0|";
  std::string expected = line("月別アクセス情報") + kHeadings + kRule + line("1994/02/00 " + row) + kRule +
                         line(" 合計(   1)" + row) + line("   平  均  " + row);
  EXPECT_EQ(run_report(log, kToday, "T0"), expected);
}

TEST(MonthTable, OnlyTheCurrentMonthLeavesTotalAndAverageAtZero) {
  std::string log = write_log(record("1994/03/01", "10:00:00", 10, 100, "ONE"));
  // Without a completed month the divisors are zero, and the quotients must print as 0; the number
  // in brackets still counts the listed month.
  std::string zeros = "|       0        0     0      0       0       0|";
  std::string expected = line("月別アクセス情報") + kHeadings + kRule +
                         line("1994/03/00 |      10      100     1     10     100      60|") + kRule +
                         line(" 合計(   1)" + zeros) + line("   平  均  " + zeros);
  EXPECT_EQ(run_report(log, kToday, "T0"), expected);
}

TEST(MonthReports, ALogWithoutRecordsShowsNoData) {
  // This line yields no month. The two graphs print their title before the no-data text, the other
  // reports nothing.
  std::string log = write_log("not a record\r\n");
  const struct {
    const char* code;
    std::string before;
  } cases[] = {
      {"T0", ""}, {"M", ""}, {"F", ""},
      {"TGP", " 月別  電話料金  グラフ" + kEol},
      {"TGR", line(" 月別  通話時間  グラフ")},
  };
  for (const auto& c : cases) EXPECT_EQ(run_report(log, kToday, c.code), c.before + kNoData) << c.code;
}

TEST(MonthGraphs, ChargesOfTheExampleMonths) {
  // Fifty cells stand for 5000 yen, rounded to the nearest: 360 gives 3.6, so 4. The average
  // leaves March out: (2500 + 5000) / 2 = 3750 gives 37.5, so 38, though its label counts 3
  // months.
  std::string expected = " 月別  電話料金  グラフ" + kEol + line("                  横軸に金額、縦軸に 月 を表します") +
                         line("YEAR/MON   0                      2500                     5000    ") + kGraphRule +
                         bar("1994/03/00", 4) + bar("1994/02/00", 50) + bar("1994/01/00", 25) + kGraphRule +
                         bar("平均(    3)", 38);
  EXPECT_EQ(run_report(fixture(kThreeMonths), kToday, "TGP"), expected);
}

TEST(MonthGraphs, ConnectTimeOfTheExampleMonths) {
  // The scale is 600 minutes: 40 * 50 / 600 = 3.3 gives 3 cells. The margin is on the title and
  // not on the axis text, the reverse of the charge graph.
  std::string expected = line(" 月別  通話時間  グラフ") + "                  横軸に時間、縦軸に 月 を表します" + kEol +
                         line("YEAR/MON   0                       300                      600    ") + kGraphRule +
                         bar("1994/03/00", 3) + bar("1994/02/00", 50) + bar("1994/01/00", 25) + kGraphRule +
                         bar("平均(    3)", 38);
  EXPECT_EQ(run_report(fixture(kThreeMonths), kToday, "TGR"), expected);
}

TEST(MonthGraphs, LargestFee1234LeavesTheFullScaleMarkVisible) {
  std::string log = write_log(record("1994/01/10", "10:00:00", 10, 3000, "SMALL") +
                              record("1994/02/10", "10:00:00", 10, 12340, "LARGE"));
  // The scale goes up to 12500, so the longest bar is 12340 * 50 / 12500 = 49.4, or 49 cells, one
  // short of the closing mark. The average of 7670 gives 30.7, so 31.
  std::string expected = " 月別  電話料金  グラフ" + kEol + line("                  横軸に金額、縦軸に 月 を表します") +
                         line("YEAR/MON   0                      6250                    12500    ") + kGraphRule +
                         bar("1994/02/00", 49) + bar("1994/01/00", 12) + kGraphRule + bar("平均(    2)", 31);
  EXPECT_EQ(run_report(log, kToday, "TGP"), expected);
}

TEST(MonthGraphs, AZeroLargestValueDrawsEmptyBarsOnAZeroScale) {
  std::string log = write_log(record("1994/02/10", "10:00:00", 0, 0, "FREE"));
  // A call of 0 minutes and 0 yen still makes a month, so rows appear instead of the no-data text,
  // and the scale of 0 must not become a divisor.
  std::string scale = line("YEAR/MON   0                         0                        0    ");
  std::string fee = " 月別  電話料金  グラフ" + kEol + line("                  横軸に金額、縦軸に 月 を表します") +
                    scale + kGraphRule + bar("1994/02/00", 0) + kGraphRule + bar("平均(    1)", 0);
  EXPECT_EQ(run_report(log, kToday, "TGP"), fee);
  std::string time = line(" 月別  通話時間  グラフ") + "                  横軸に時間、縦軸に 月 を表します" + kEol +
                     scale + kGraphRule + bar("1994/02/00", 0) + kGraphRule + bar("平均(    1)", 0);
  EXPECT_EQ(run_report(log, kToday, "TGR"), time);
}

TEST(MonthGraphs, OneMinuteFillsOneCellOfAHundredMinuteScale) {
  std::string log = write_log(record("1994/02/10", "10:00:00", 1, 10, "SHORT"));
  std::string out = run_report(log, kToday, "TGR");
  // The scale is 100 although the largest value is 1, and 1 * 50 / 100 = 0.5 rounds up to a
  // visible cell.
  EXPECT_NE(out.find(line("YEAR/MON   0                        50                      100    ")), std::string::npos);
  EXPECT_NE(out.find(bar("1994/02/00", 1)), std::string::npos);
}

std::string forecast(const std::string& today, const std::string& now, const std::string& projected) {
  return "今月のデータを基に今月末の予想をします" + kEol + kHeadings + kRule + "今月のデータ (" + today + " 現在)" +
         kEol + line(now) + "今月末予想" + kEol + line(projected) + kRule;
}

TEST(Forecast, ProjectsTheCurrentMonthToItsEnd) {
  // Values grow by 31 / 5, the days of March over the days passed: 40 minutes become 248, and 2
  // calls become 12.4, so 12. The fee of 2232 appears as 2230, a multiple of ten. The per-call
  // columns use the projected values: 248 / 12 = 20.7 gives 21.
  EXPECT_EQ(run_report(fixture(kThreeMonths), kToday, "M"),
            forecast("1994-03-05", "1994/03/00 |      40      360     2     20     180      67|",
                     "1994/03/末 |     248     2230    12     21     186      67|"));
}

TEST(Forecast, ClosingDay20ProjectsTheNextCalendarMonth) {
  std::string log = write_log(record("1994/03/21", "10:00:00", 20, 180, "A") + record("1994/03/24", "10:00:00", 20, 180, "A"));
  // With closing day 20 both calls belong to April. Five days have passed, 25 - 20, and April's 30
  // days make the factor 6: 40 minutes become 240.
  EXPECT_EQ(run_reports(log, "1994/03/25", {"-D20", "-MM"}),
            forecast("1994-03-25", "1994/04/00 |      40      360     2     20     180      67|",
                     "1994/04/末 |     240     2160    12     20     180      67|"));
}

TEST(Forecast, ADayFieldOfZeroCountsAsOneDayPassed) {
  std::string log = write_log(record("1994/03/20", "10:00:00", 10, 100, "A"));
  // A call on the closing day already belongs to the next month, so 20 - 20 gives 0 days passed.
  // Taking that as 1 avoids a division by zero and projects 10 * 30 / 1 = 300 minutes.
  EXPECT_EQ(run_reports(log, "1994/03/20", {"-D20", "-MM"}),
            forecast("1994-03-20", "1994/04/00 |      10      100     1     10     100      60|",
                     "1994/04/末 |     300     3000    30     10     100      60|"));
}

TEST(Forecast, NoCallInTheCurrentMonthShowsNoData) {
  EXPECT_EQ(run_report(fixture(kThreeMonths), "1994/04/01", "M"), kNoData);
}

TEST(SummaryLines, OneLinePerMonthNewestFirst) {
  std::string expected =
      "1994-03-00      2 回  [00:40:00]     360 円 [0000-00-0000] 1994-03-00 \r\n"
      "1994-02-00     20 回  [10:00:00]    5000 円 [0000-00-0000] 1994-02-00 \r\n"
      "1994-01-00     10 回  [05:00:00]    2500 円 [0000-00-0000] 1994-01-00 \r\n";
  // The unfinished March gets a line too, although the totals of the month table leave it out.
  EXPECT_EQ(run_program({kDavoPath, "-TODAY=1994/03/05", "-F", fixture(kThreeMonths)}).out, expected);
}

}  // namespace
