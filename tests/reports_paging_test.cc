// Paging of the listed reports: page prompts at 19 and 20 rows, other
// screen heights and one-screen mode.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/davo_run.h"
#include "tests/support/fixtures.h"
#include "tests/support/log_builder.h"
#include "tests/support/screen.h"

namespace {

// n BBSes called this month, the first one most expensive.
std::string bbs_log(int n) {
  std::string log;
  for (int i = 0; i < n; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "NAME-%02d", i + 1);
    // Days 1 to 4 keep the calls in March and before kToday. The fee falls by 10 per name and
    // stays positive for the 53 names of the longest test.
    log += record(date(1994, 3, 1 + i % 4), "10:00:00", 10, 1000 - 10 * i, name);
  }
  return log;
}

// n completed months before March 1994, one call each.
std::string month_log(int n) {
  std::string log;
  for (int i = 0; i < n; ++i) {
    // For i = 0 the index is 23929, which gives year 1994 and month 1 + 1, February; i = 2 gives
    // 23927, December 1993. Counting in months needs no special case at the turn of the year.
    int index = 1994 * 12 + 2 - (i + 1);  // months since year 0, March 1994 less i + 1
    log += record(date(index / 12, index % 12 + 1, 10), "10:00:00", 10 + i, 100, "MONTHLY");
  }
  return log;
}

struct Paged {
  const char* code;
  // Chooses the log: one row per BBS, or one per completed month.
  bool per_bbs;
  const char* row_mark;   // a text that each row holds once
  const char* rule_mark;  // the start of the closing rule
};
const Paged kPagedReports[] = {
    {"BM", true, "NAME-", "  --.----"},
    {"BGM", true, "NAME-", "  --.----"},
    {"T0", false, "/00 |", "    -----------+--------+"},
    {"TGP", false, "/00 |", "    -----------+--------------"},
    {"TGR", false, "/00 |", "    -----------+--------------"},
};

std::string run_paged(const Paged& report, int rows, const std::vector<std::string>& args) {
  std::string log = write_log(report.per_bbs ? bbs_log(rows) : month_log(rows));
  std::vector<std::string> all = args;
  all.push_back(std::string("-M") + report.code);
  return run_reports(log, kToday, all);
}

int rows_before_prompt(const std::string& out, const std::string& mark) {
  // Without a prompt, find returns npos and substr takes the whole output, so the result is then
  // the count of all rows.
  return count_of(out.substr(0, out.find(kPressPrompt)), mark);
}

TEST(Paging, TwentyRowsPauseAfterNineteenAndGoOnOverThePrompt) {
  for (const Paged& report : kPagedReports) {
    std::string out = run_paged(report, 20, {});
    EXPECT_EQ(count_of(out, kPressPrompt), 1) << report.code;
    EXPECT_EQ(rows_before_prompt(out, report.row_mark), 19) << report.code;
    EXPECT_EQ(count_of(out, report.row_mark), 20) << report.code;
    std::string after = out.substr(out.find(kPressPrompt) + kPressPrompt.size());
    // The prompt ends in CR only, so the next line is written over it; row 20 must therefore
    // follow at once, before any line end.
    EXPECT_NE(after.substr(0, after.find(kEol)).find(report.row_mark), std::string::npos) << report.code;
    EXPECT_EQ(count_of(after, report.row_mark), 1) << report.code;
  }
}

TEST(Paging, NineteenRowsStillPauseAndTheRuleFollowsThePrompt) {
  for (const Paged& report : kPagedReports) {
    std::string out = run_paged(report, 19, {});
    EXPECT_EQ(count_of(out, kPressPrompt), 1) << report.code;
    EXPECT_EQ(rows_before_prompt(out, report.row_mark), 19) << report.code;
    // Equal positions mean that no byte lies between the prompt and the rule.
    EXPECT_EQ(out.find(report.rule_mark, out.find(kPressPrompt)), out.find(kPressPrompt) + kPressPrompt.size())
        << report.code;
  }
}

TEST(Paging, ThirtyLinesHoldTwentyFiveRowsThenTwentySeven) {
  for (const Paged& report : kPagedReports) {
    // 53 is 25 + 27 + 1: two full pages and a single row that proves the report goes on after the
    // second prompt. The first page holds 30 - 5 rows, the next 30 - 3.
    std::string out = run_paged(report, 53, {"-L30"});
    EXPECT_EQ(count_of(out, kPressPrompt), 2) << report.code;
    EXPECT_EQ(rows_before_prompt(out, report.row_mark), 25) << report.code;
    std::string rest = out.substr(out.find(kPressPrompt) + kPressPrompt.size());
    EXPECT_EQ(rows_before_prompt(rest, report.row_mark), 27) << report.code;
    EXPECT_EQ(count_of(out, report.row_mark), 53) << report.code;
  }
}

TEST(Paging, OneScreenModeGoesHomeAndStopsAfterSixteenRows) {
  for (const Paged& report : kPagedReports) {
    std::string out = run_paged(report, 20, {"-L24x"});
    // run_reports has cut off the banner, so position 0 is the first byte of the report itself.
    EXPECT_EQ(out.find("\033[01;01H"), 0u) << report.code;
    EXPECT_EQ(count_of(out, kPressPrompt), 0) << report.code;
    EXPECT_EQ(count_of(out, report.row_mark), 16) << report.code;
  }
}

TEST(Paging, OneScreenTotalsStillCoverEveryRow) {
  // Rows that one-screen mode leaves out still count in the totals. The indexes pick BM, T0 and
  // TGP, so this test depends on the order of kPagedReports.
  EXPECT_NE(run_paged(kPagedReports[0], 20, {"-Lx"}).find("     集計(   20 件)"), std::string::npos);
  EXPECT_NE(run_paged(kPagedReports[2], 20, {"-Lx"}).find(" 合計(  20)"), std::string::npos);
  EXPECT_NE(run_paged(kPagedReports[3], 20, {"-Lx"}).find("平均(   20)"), std::string::npos);
}

}  // namespace
