// --begin and --end: a run over a period is the run over a log that holds
// only the period's lines, for the text reports and the exports alike.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/export_run.h"

namespace {

using namespace export_test;

// A yyyy-mm-dd of the JSON as yyyy/mm/dd, blank for null.
std::string slashed(const json& day) {
  // An open end of the period is null in the JSON and prints as nothing, leaving its side of the
  // dash empty.
  if (day.is_null()) return "";
  std::string text = day;
  for (char& c : text)
    if (c == '-') c = '/';
  return text;
}

// The line that names the period under the banner.
std::string period_line(const json& period) {
  // The result is UTF-8, while the text reports are compared in Shift JIS, so the caller converts
  // it first. A period of only an end gives two spaces before the dash, as the begin is empty.
  return u8"期間 " + slashed(period["begin"]) + " - " + slashed(period["end"]) + "\r\n";
}

// The JSON without the period's own entry.
json without_period(json doc) {
  // Works on a copy, so the caller's document still has its period to check. That entry has to go
  // because the run on the cut-down log is given no period.
  doc.erase("period");
  return doc;
}

// Makes each report twice, once with the period options on the full log and once without them on a
// log already cut to the period, and expects the same bytes apart from the period's own line or
// entry.
TEST(Period, ARunOverAPeriodIsTheRunOverThePeriodsLines) {
  const std::string logs[] = {read_file(std::string(SAMPLE_DIR) + "/PELKO.TEL"), generated_log(10000, 30, 3)};
  const struct {
    std::vector<std::string> args;
    // The same period as yyyymmdd numbers for cutting the log, both ends included; 0 and 99999999
    // stand for an end not given. They have to be kept in step with args and period by hand:
    // --end=1994/02 is 19940228 here.
    long begin, end;
    json period;
  } cases[] = {
      {{"--begin=1994/02/01"}, 19940201, 99999999, {{"begin", "1994-02-01"}, {"end", nullptr}}},
      {{"--end=1994-01-31"}, 0, 19940131, {{"begin", nullptr}, {"end", "1994-01-31"}}},
      {{"--begin=1994/02", "--end=1994/02"}, 19940201, 19940228, {{"begin", "1994-02-01"}, {"end", "1994-02-28"}}},
      {{"--begin=1994-01-13", "--end=1994-03-04"}, 19940113, 19940304,
       {{"begin", "1994-01-13"}, {"end", "1994-03-04"}}},
      {{"--begin=1989/07/15", "--end=1991/02"}, 19890715, 19910228, {{"begin", "1989-07-15"}, {"end", "1991-02-28"}}},
      // The last of each wins.
      {{"--begin=1980/01", "--end=2000/01", "--begin=1990/06/10", "--end=1993/12/31"}, 19900610, 19931231,
       {{"begin", "1990-06-10"}, {"end", "1993-12-31"}}},
  };
  for (const std::string& text : logs) {
    std::string log = write_log(text);
    for (const auto& c : cases) {
      // Only the first argument is named; the size in bytes tells the two logs apart.
      std::string label = c.args[0] + " of a log of " + std::to_string(text.size()) + " bytes";
      // The reference log, cut from the same text by the numbers and not by the options under
      // test.
      std::string by_hand = write_log(lines_within(text, c.begin, c.end));
      std::vector<std::string> reports = c.args;
      reports.push_back("-MM,BX,BM,T0,X");
      // Under the banner the period as given, each end a day.
      EXPECT_EQ(run_reports(log, kToday, reports), to_sjis(period_line(c.period)) + run_reports(by_hand, kToday, {"-MM,BX,BM,T0,X"})) << label;
      json doc = run_json(log, c.args);
      EXPECT_EQ(doc["period"], c.period) << label;
      EXPECT_EQ(without_period(doc), without_period(run_json(by_hand))) << label;
    }
  }
  // The page names the period, an end not given left open.
  std::vector<std::string> args = {"--html", "--begin=1994/02"};
  // With only a begin, nothing stands between the wave dash and the closing tag. The second run
  // adds an end to the same arguments.
  EXPECT_NE(run_davo(mixed_log(), args).out.find(u8"・期間 1994-02-01 〜 </p>"), std::string::npos);
  args.push_back("--end=1994-02-20");
  EXPECT_NE(run_davo(mixed_log(), args).out.find(u8"・期間 1994-02-01 〜 1994-02-20</p>"), std::string::npos);
}

// The first line has day 00, so it stands for February as a whole, with 5000 yen. It counts as
// soon as the period touches the month: from 02/28 on it still adds to the 100 yen of that day's
// call, 5100 in all. Up to 02/01 the call drops out and 5000 is left.
TEST(Period, ASummaryLineCountsWhenItsMonthLiesInThePeriod) {
  std::string log = write_log("1994-02-00     20 回  [10:00:00]    5000 円 [0000-00-0000] 1994-02-00 \r\n" +
                              record("1994/02/28", "10:00:00", 5, 100, "NET") +
                              record("1994/03/01", "10:00:00", 5, 40, "NET"));
  const struct {
    const char* begin;
    const char* end;
    long february_yen;  // -1: no February
  } cases[] = {
      {"--begin=1994/02/01", "--end=1994/02/28", 5100}, {"--begin=1994/02/28", "--end=1994/03/01", 5100},
      {"--begin=1994/03/01", "--end=1994/03", -1},     {"--begin=1994/01/01", "--end=1994/02/01", 5000},
      {"--begin=1993/01", "--end=1994/01/31", -1},
  };
  for (const auto& c : cases) {
    json doc = run_json(log, {c.begin, c.end});
    // Stays -1 when no entry for February is found, so a missing month differs from one with a fee
    // of 0.
    long february = -1;
    for (const json& month : doc["months"])
      if (month["month"] == "1994-02") february = month["fee_yen"];
    EXPECT_EQ(february, c.february_yen) << c.begin << " " << c.end;
  }
}

// Each mistake is tried in all four output modes, since the period is checked alike for reports
// and exports. The last row gives --end first, to show that the order of the options does not
// matter.
TEST(Period, DatesThatAreNoneAndABeginAfterTheEndAreUsageErrors) {
  std::string log = mixed_log();
  const struct {
    std::vector<std::string> args;
    // A part of the message, enough to tell which rule was broken; the complete lines are not
    // compared here.
    const char* said;
  } cases[] = {
      {{"--begin=1994/02/30"}, "--begin=1994/02/30: no such day"},
      {{"--end=1994/13"}, "--end=1994/13: no such day"},
      {{"--begin=94/3/5"}, "--begin=94/3/5: the date is not yyyy/mm/dd, yyyy-mm-dd, yyyy/mm or yyyy-mm"},
      {{"--end=1994/03-05"}, "--end=1994/03-05: the date is not"},
      {{"--begin=1979/12/31"}, "from 1980 to 2107"},
      {{"--end"}, "--end: needs =DATE"},
      {{"--begin=1994/03/02", "--end=1994/03/01"}, "--begin: 1994/03/02 is after the --end 1994/03/01"},
      {{"--end=1994/02", "--begin=1994/03"}, "--begin: 1994/03/01 is after the --end 1994/02/28"},
  };
  for (const auto& c : cases) {
    for (const char* mode : {"-MM", "--json", "--csv=months", "--html"}) {
      std::vector<std::string> args = c.args;
      args.push_back(mode);
      RunResult result = run_davo(log, args);
      EXPECT_EQ(result.status, 2) << c.args[0] << " " << mode;
      EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
      // Exactly one newline, so a single mistake is not reported twice.
      EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
  }
}

}  // namespace
