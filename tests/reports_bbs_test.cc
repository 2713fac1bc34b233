// The per-BBS tables and bar graphs on small logs, byte for byte.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/davo_run.h"
#include "tests/support/fixtures.h"
#include "tests/support/log_builder.h"
#include "tests/support/screen.h"

namespace {

// Feeds small logs to davo's per-BBS table and graph reports and compares the screens with text
// assembled from shared pieces. The constants hold the fixed lines, and row, labelled and bar
// build the variable ones, so a change of layout is made once here. The report codes BM and BGM
// cover the current month, taken from the date passed in, while BX and BGX cover the whole log.
// Most figures can be recomputed by hand from the records.
const std::string kMargin = "  ";
const std::string kTitle = "ＢＢＳ別アクセス情報 ";
const std::string kHeadings =
    kMargin + "                                      |ｱｸｾｽ       .sec    |1 access    　| " + kEol + kMargin +
    "No.BBS NAME             |Tel Fee  | p.|  time|cnt |/10 yen|  min.|    yen| " + kEol + kMargin +
    "--.---------------------+---------+---+------+----+-------+------+-------+ " + kEol;
// The same line as the last of kHeadings; it appears again between the rows and the average.
const std::string kRule = kMargin + "--.---------------------+---------+---+------+----+-------+------+-------+ " + kEol;
const std::string kGraphRule =
    kMargin + "--.---------------------+------------------------+------------------------+ " + kEol;
const std::string kReset = "\033[00m";

// The margin, a label padded to 24 bytes and the rest of the line.
std::string labelled(const std::string& label, const std::string& rest) {
  // The label may have at most 24 bytes. The subtraction is unsigned, so a longer one would wrap
  // to a huge count and make the std::string constructor throw.
  return kMargin + label + std::string(24 - label.size(), ' ') + rest + kEol;
}

// A coloured table row as MSDOS shows it: no colour, then the reset.
std::string row(const std::string& label, const std::string& figures) { return labelled(label, figures) + kReset; }

// A bar line with cells of 'o' after the zero point.
std::string bar(const std::string& label, int cells) {
  // Each mark is followed by 24 blanks, which puts the marks at offsets 0, 25 and 50. The
  // replacement keeps the length, so cells may run from 0 to 50: 49 stops just short of the last
  // mark, 50 overwrites it.
  std::string text = "|                        |                        | ";
  text.replace(1, static_cast<size_t>(cells), std::string(static_cast<size_t>(cells), 'o'));
  return labelled(label, text);
}

TEST(BbsTable, CurrentMonthKeepsTiesInTableOrder) {
  // Both fees are 180, so the sort has nothing to separate them by. Each share is 180 of 360, or
  // 50, and 20 minutes are 1200 seconds for 18 units of ten yen, 66.7, shown as 67.
  std::string expected = kTitle + " // 今月 (1994/03)\033[K\n" + kHeadings +
                         row(" 1.ALPHA-NET", "|      180  50     20    1      67     20     180| ") +
                         row(" 2.BETA-STATION", "|      180  50     20    1      67     20     180| ") + kRule +
                         labelled("     平  均", "|      180  50     20    1      67     20     180| ") +
                         labelled("     集計(    2 件)", "|      360 100     40    2      67     20     180| ");
  EXPECT_EQ(run_report(fixture(kThreeMonths), kToday, "BM"), expected);
}

TEST(BbsTable, CumulativeSortsByFee) {
  // The average row divides by its own rounded count: 32 calls over 3 rows show as 11, and 2620 /
  // 11 gives 238 yen per access. The total row uses the real count, 7860 / 32, and shows 246.
  std::string expected = kTitle + " / 累積\033[K\n" + kHeadings +
                         row(" 1.ALPHA-NET", "|     4180  53    500   17      72     29     246| ") +
                         row(" 2.GAMMA", "|     2500  32    300   10      72     30     250| ") +
                         row(" 3.BETA-STATION", "|     1180  15    140    5      71     28     236| ") + kRule +
                         labelled("     平  均", "|     2620  33    313   11      72     28     238| ") +
                         labelled("     集計(    3 件)", "|     7860 100    940   32      72     29     246| ");
  EXPECT_EQ(run_report(fixture(kThreeMonths), kToday, "BX"), expected);
}

TEST(BbsTable, RowsTakeColourSlotTwo) {
  for (auto [hardware, colour] : {std::pair<std::string, std::string>{"DOS_V", "\033[44m"}, {"PC_98", "\033[32m"}}) {
    std::string out = run_reports(fixture(kThreeMonths), kToday, {"-H" + hardware, "-MBM"});
    EXPECT_EQ(count_of(out, colour + kMargin + " "), 2) << hardware;
    EXPECT_NE(out.find(colour + kMargin + " 1.ALPHA-NET"), std::string::npos) << hardware;
    // With the row count above also at two, this proves that the colour appears nowhere but at the
    // start of the two rows.
    EXPECT_EQ(count_of(out, colour), 2) << hardware;
  }
}

// A month without calls gets neither headings, rule nor totals, in the table as in the graph.
TEST(BbsTable, NoCallThisMonthShowsTheTitleAndNoData) {
  EXPECT_EQ(run_report(fixture(kThreeMonths), "1994/04/01", "BM"), kTitle + " // 今月 (1994/04)\033[K\n" + kNoData);
  EXPECT_EQ(run_report(fixture(kThreeMonths), "1994/04/01", "BGM"),
            "今月分の BBS 毎の料金をグラフで表示します" + kEol + kNoData);
}

TEST(BbsTable, ATableWithoutFeeLeavesEveryShareAtZero) {
  // The 4 yen fee shows as 0 in every figure, the total included. Shares and seconds per ten yen
  // must then come out as 0 although there is no fee to divide by.
  std::string log = write_log(record("1994/03/01", "10:00:00", 10, 4, "CHEAP") +
                              record("1994/03/02", "10:00:00", 20, 0, "FREE"));
  std::string expected = kTitle + " / 累積\033[K\n" + kHeadings +
                         row(" 1.CHEAP", "|        0   0     10    1       0     10       0| ") +
                         row(" 2.FREE", "|        0   0     20    1       0     20       0| ") + kRule +
                         labelled("     平  均", "|        0   0     15    1       0     15       0| ") +
                         labelled("     集計(    2 件)", "|        0   0     30    2       0     15       0| ");
  EXPECT_EQ(run_report(log, kToday, "BX"), expected);
}

TEST(BbsTable, YenPerAccessIsWrittenWhole) {
  // Six digits still fit the seven-column yen field. One hour for 100000 yen is 0.36 seconds per
  // ten yen, shown as 0.
  std::string log = write_log(record("1994/03/01", "10:00:00", 60, 100000, "BIG"));
  std::string out = run_report(log, kToday, "BX");
  EXPECT_NE(out.find(row(" 1.BIG", "|   100000 100     60    1       0     60  100000| ")), std::string::npos);
}

TEST(BbsGraph, LargestFee1234) {
  // The smaller fee is logged first, so the expected order also shows the sort. With 12500 at full
  // scale each of the 50 cells is worth 250 yen: 12340 gives 49.4 and 49 cells, 3000 gives 12, and
  // the average of 7670 gives 30.7, rounded up to 31.
  std::string log = write_log(record("1994/03/01", "10:00:00", 10, 3000, "SMALL") +
                              record("1994/03/02", "10:00:00", 10, 12340, "LARGE"));
  std::string expected = "BBS 毎の料金をグラフで表示します" + kEol + "                  縦が BBS 横が料金です" + kEol +
                         kMargin + "no.  BBS NAME           0                     6250                    12500 " +
                         kEol + kGraphRule + bar(" 1.LARGE", 49) + bar(" 2.SMALL", 12) + kGraphRule +
                         bar("     平  均 ", 31);
  EXPECT_EQ(run_report(log, kToday, "BGX"), expected);
}

TEST(BbsGraph, FeesOfZeroDrawEmptyBarsOnAZeroScale) {
  // A call without a fee is still data: the BBS keeps its line, and all three scale figures are 0
  // where a largest fee would normally set them.
  std::string log = write_log(record("1994/03/01", "10:00:00", 10, 0, "FREE"));
  std::string expected = "今月分の BBS 毎の料金をグラフで表示します" + kEol + "                  縦が BBS 横が料金です" +
                         kEol + kMargin +
                         "no.  BBS NAME           0                        0                        0 " + kEol +
                         kGraphRule + bar(" 1.FREE", 0) + kGraphRule + bar("     平  均 ", 0);
  EXPECT_EQ(run_report(log, kToday, "BGM"), expected);
}

TEST(BbsGraph, AFullScaleFeeCoversBothMarks) {
  // A fee equal to the top of the scale fills all 50 cells, so its bar hides the middle and the
  // right mark. 300 yen is 1.2 cells and draws one.
  std::string log = write_log(record("1994/03/01", "10:00:00", 10, 12500, "FULL") +
                              record("1994/03/02", "10:00:00", 10, 300, "LOW"));
  std::string out = run_report(log, kToday, "BGM");
  EXPECT_NE(out.find(bar(" 1.FULL", 50)), std::string::npos);
  EXPECT_NE(out.find(bar(" 2.LOW", 1)), std::string::npos);
}

// Names whose 24-byte label would end in the first byte of a character:
// a space stands in its place, so the '|' after the label stays.
TEST(BbsLabels, ACharacterCutByTheLabelBecomesASpace) {
  std::string log = write_log(record("1994/03/01", "10:00:00", 10, 12340, "ＰＣ通信ひろば東京支部") +
                              record("1994/03/02", "10:00:00", 10, 3000, "漢字ネット漢字ネット漢"));
  // The number takes 3 bytes and ten two-byte characters take 20, leaving one byte for the
  // eleventh. The closing space here is its replacement, and it brings the label to exactly 24
  // bytes, so no padding is added.
  const std::string first = " 1.ＰＣ通信ひろば東京支 ";
  const std::string second = " 2.漢字ネット漢字ネット ";
  std::string table = run_report(log, kToday, "BX");
  EXPECT_NE(table.find(row(first, "|    12340  80     10    1       0     10   12340| ")), std::string::npos) << table;
  EXPECT_NE(table.find(row(second, "|     3000  20     10    1       2     10    3000| ")), std::string::npos) << table;
  // The fees are those of LargestFee1234, so the scale and the bar lengths are the same and only
  // the labels differ.
  std::string expected = "BBS 毎の料金をグラフで表示します" + kEol + "                  縦が BBS 横が料金です" + kEol +
                         kMargin + "no.  BBS NAME           0                     6250                    12500 " +
                         kEol + kGraphRule + bar(first, 49) + bar(second, 12) + kGraphRule + bar("     平  均 ", 31);
  EXPECT_EQ(run_report(log, kToday, "BGX"), expected);
}

}  // namespace
