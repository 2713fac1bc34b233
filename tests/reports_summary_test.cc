// The last ten accesses, and summary lines that read back as the months
// they were written from.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/davo_run.h"
#include "tests/support/fixtures.h"
#include "tests/support/log_builder.h"
#include "tests/support/screen.h"

namespace {

// Ends in a plain CRLF, without the erase sequence that kEol carries.
const std::string kRecentRule = std::string(79, '-') + "\r\n";
// A slot without an access prints zeros under the year 1980 and 23 spaces for the name, whereas a
// used slot does not pad its name.
const std::string kEmptySlot = "        1980-00-00  00:00:00  [00:00:00]      0 円  " + std::string(23, ' ') + kEol;

TEST(RecentList, ShowsTheAccessFieldsAndEmptySlots) {
  std::string log = write_log(record("1994/03/05", "21:07:10", 65, 1230, "EXAMPLE-NET"));
  // The start loses its seconds, 21:07:10 to 21:07:00, and 65 minutes become 01:05:00; nine empty
  // slots fill the list up to ten.
  std::string expected = " Last 10 access " + kEol + kRecentRule +
                         "        1994-03-05  21:07:00  [01:05:00]   1230 円  EXAMPLE-NET" + kEol;
  for (int i = 0; i < 9; ++i) expected += kEmptySlot;
  expected += kRecentRule;
  EXPECT_EQ(run_report(log, kToday, "X"), expected);
}

TEST(RecentList, ListsTheTenLatestNewestFirst) {
  std::string expected = " Last 10 access " + kEol + kRecentRule +
                         "        1994-03-04  23:40:00  [00:20:00]    180 円  BETA-STATION" + kEol +
                         "        1994-03-01  22:15:00  [00:20:00]    180 円  ALPHA-NET" + kEol;
  // Two March calls leave eight places for February, days 20 down to 13. The start minute is the
  // day less 1 and the names alternate, so the loop can compute each line.
  for (int day = 20; day >= 13; --day) {
    char line[120];
    std::snprintf(line, sizeof line, "        1994-02-%02d  20:%02d:00  [00:30:00]    250 円  %s", day, day - 1,
                  day % 2 == 0 ? "GAMMA" : "ALPHA-NET");
    expected += line + kEol;
  }
  expected += kRecentRule;
  EXPECT_EQ(run_report(fixture(kThreeMonths), kToday, "X"), expected);
}

TEST(RecentList, OneScreenModeGoesHomeFirst) {
  std::string out = run_reports(fixture(kThreeMonths), kToday, {"-Lx", "-MX"});
  EXPECT_EQ(out, "\033[01;01H" + run_report(fixture(kThreeMonths), kToday, "X"));
}

RunResult summary(const std::string& log, const std::string& closing_day) {
  std::vector<std::string> argv = {kDavoPath, "-TODAY=1994/03/05", "-F"};
  // An empty string stands for no closing day and leaves out -D altogether.
  if (!closing_day.empty()) argv.push_back("-D" + closing_day);
  argv.push_back(log);
  return run_program(argv);
}

// The month table of a log under a closing day.
std::string month_table(const std::string& log, const std::string& closing_day) {
  std::vector<std::string> args = {"-MT0"};
  if (!closing_day.empty()) args.push_back("-D" + closing_day);
  return run_reports(log, kToday, args);
}

// Several months, with calls on both sides of the closing days.
std::string several_months() {
  std::string log;
  // The days lie before, on and after both closing days, so each setting moves a different set of
  // calls into the next month, for December across the year end.
  for (int month = 10; month <= 12; ++month)
    for (int day : {5, 10, 11, 19, 20, 21, 28})
      log += record(date(1993, month, day), "20:00:00", day + month, 10 * day * month, "BBS-" + std::to_string(day));
  for (int day : {1, 9, 15, 25}) log += record(date(1994, 1, day), "09:30:00", 45, 320, "LATE");
  return log + record("1994/03/01", "10:00:00", 7, 70, "NOW");
}

TEST(SummaryLines, ReadBackAsTheSameMonthsUnderEveryClosingDay) {
  std::string log = write_log(several_months());
  // If two closing days gave the same table, the loop below could pass without -D having any
  // effect.
  ASSERT_NE(month_table(log, "10"), month_table(log, ""));
  ASSERT_NE(month_table(log, "20"), month_table(log, "10"));
  for (const char* closing_day : {"", "10", "20"}) {
    RunResult first = summary(log, closing_day);
    std::string copy = write_log(first.out);
    // The lines already name the month that the closing day chose, so reading them back must not
    // move them again.
    EXPECT_EQ(summary(copy, closing_day).out, first.out) << closing_day;
    EXPECT_EQ(month_table(copy, closing_day), month_table(log, closing_day)) << closing_day;
  }
}

TEST(SummaryLines, AMonthOfMoreThanNinetyNineHoursIsSplitIntoLinesThatFit) {
  std::string calls;
  // Ten calls of 15 hours make 150 hours, more than the 99:59 that a line can show, so the month
  // becomes two equal lines of 75 hours, 5 calls and 5000 yen.
  for (int day = 1; day <= 10; ++day) calls += record(date(1994, 2, day), "08:00:00", 15 * 60, 1000, "LONG");
  std::string log = write_log(calls);
  std::string half = "1994-02-00      5 回  [75:00:00]    5000 円 [0000-00-0000] 1994-02-00 \r\n";
  RunResult first = summary(log, "");
  EXPECT_EQ(first.out, half + half);
  std::string copy = write_log(first.out);
  EXPECT_EQ(month_table(copy, ""), month_table(log, ""));
  // The halves add up again: 9000 minutes over 10 calls are 900, 10000 yen over 10 calls are 1000,
  // and 9000 * 600 / 10000 = 540.
  EXPECT_NE(month_table(copy, "").find("1994/02/00 |    9000    10000    10    900    1000     540|"), std::string::npos);
}

// One line of the summary form: month yyyy-mm-00, count, minutes, yen.
std::string summary_line(const std::string& month, unsigned count, unsigned minutes, unsigned long yen) {
  char text[120];
  // The widths are minimums: 100 hours or an eight-digit fee would widen the line, so callers pass
  // values that fit.
  std::snprintf(text, sizeof text, "%s  %5u 回  [%02u:%02u:00] %7lu 円 [0000-00-0000] %s \r\n", month.c_str(), count,
                minutes / 60, minutes % 60, yen, month.c_str());
  return text;
}

// Months past a line's limits: no count above 16 bits, no connect time
// above 99:59, no fee above six digits; the pieces differ by at most one,
// the larger first, and the lines read back as the same months.
TEST(SummaryLines, BigMonthsSplitIntoLinesThatReadBackExactly) {
  // February adds up to 65536 calls, one more than 16 bits hold, and needs two lines; April's
  // 150000 calls need three.
  std::string log = summary_line("1994-01-00", 65535, 100, 1000) +                            // fits one line
                    summary_line("1994-02-00", 32768, 10, 100) + summary_line("1994-02-00", 32768, 11, 110) +
                    summary_line("1994-03-00", 50000, 0, 0) + summary_line("1994-03-00", 49999, 0, 0) +
                    summary_line("1994-04-00", 50000, 40, 4000) + summary_line("1994-04-00", 50000, 30, 3000) +
                    summary_line("1994-04-00", 50000, 30, 3000) +
                    record("1994/05/02", "20:00:00", 90 * 60, 20, "LONG") +  // 150 connect hours
                    record("1994/05/03", "20:00:00", 60 * 60, 20, "LONG") +
                    record("1994/06/02", "20:00:00", 1, 6000000, "DEAR") +  // 12,000,000 yen
                    record("1994/06/03", "20:00:00", 1, 6000000, "DEAR");
  // Fees split in units of ten yen: April's 10000 yen are 1000 tens, cut into 334, 333 and 333,
  // hence 3340, 3330 and 3330, while its 100 minutes give 34, 33 and 33. February's 21 minutes and
  // 210 yen come back as 11 and 110, then 10 and 100.
  std::string expected = summary_line("1994-06-00", 1, 1, 6000000) + summary_line("1994-06-00", 1, 1, 6000000) +
                         summary_line("1994-05-00", 1, 4500, 20) + summary_line("1994-05-00", 1, 4500, 20) +
                         summary_line("1994-04-00", 50000, 34, 3340) + summary_line("1994-04-00", 50000, 33, 3330) +
                         summary_line("1994-04-00", 50000, 33, 3330) + summary_line("1994-03-00", 50000, 0, 0) +
                         summary_line("1994-03-00", 49999, 0, 0) + summary_line("1994-02-00", 32768, 11, 110) +
                         summary_line("1994-02-00", 32768, 10, 100) + summary_line("1994-01-00", 65535, 100, 1000);
  std::vector<std::string> argv = {kDavoPath, "-TODAY=1994/07/05", "-F", write_log(log)};
  RunResult first = run_program(argv);
  ASSERT_EQ(first.out, expected);
  // The log path is the last argument, so only the input changes and the second run keeps the same
  // options.
  argv.back() = write_log(first.out);
  EXPECT_EQ(run_program(argv).out, expected);
}

}  // namespace
