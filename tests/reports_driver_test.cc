// Report lists: order, pauses, unknown codes, upper-casing and ESC.
#include <termios.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/support/davo_run.h"
#include "tests/support/fixtures.h"
#include "tests/support/log_builder.h"
#include "tests/support/program_run.h"
#include "tests/support/screen.h"
#include "tests/support/terminal_modes.h"

namespace {

// The flag for one unknown code together with the pause after it, so two such codes in a row print
// two copies.
const std::string kUnknown = "\033[07m?? (@o@) ??\033[00m" + kEol + kPushPrompt;

std::string run_list(const std::string& list) { return run_report(fixture(kThreeMonths), kToday, list); }

TEST(ReportList, CodesRunInOrderWithoutPausesBetweenThem) {
  const struct {
    const char* list;
    std::vector<const char*> reports;
  } cases[] = {
      {"XM", {"X", "M"}},
      {"BGMX", {"BGM", "X"}},
      {"TGPTGR", {"TGP", "TGR"}},
      // This build's own codes follow the design's in the table.
      {"T0Y", {"T0", "Y"}},
      {"TDTGP", {"TD", "TGP"}},
  };
  for (const auto& c : cases) {
    std::string expected;
    for (const char* code : c.reports) expected += run_list(code);
    EXPECT_EQ(run_list(c.list), expected) << c.list;
  }
}

TEST(ReportList, AnEmptyListPrintsNothing) { EXPECT_EQ(run_list(""), ""); }

TEST(ReportList, UnknownCodesAreFlaggedOneByteAtATime) {
  EXPECT_EQ(run_list("T1"), kUnknown + kUnknown);
  EXPECT_EQ(run_list(",,"), kPushPrompt + kPushPrompt);
  EXPECT_EQ(run_list("TX"), kUnknown + run_list("X"));  // T alone is no code, TD or not
}

TEST(ReportList, LowerCaseCodesWork) {
  EXPECT_EQ(run_list("t0,x"), run_list("T0") + kPushPrompt + run_list("X"));
  EXPECT_EQ(run_list("t0,y,td"), run_list("T0") + kPushPrompt + run_list("Y") + kPushPrompt + run_list("TD"));
}

TEST(ReportList, SummaryOptionPrintsOnlyTheSummaryLines) {
  // run_program keeps the whole output: -F prints no banner, while run_list cuts off the one
  // before -Mf.
  RunResult silent = run_program({kDavoPath, "-TODAY=1994/03/05", "-F", fixture(kThreeMonths)});
  EXPECT_EQ(silent.status, 0);
  EXPECT_EQ(silent.out, run_list("f"));
  EXPECT_EQ(count_of(silent.out, "\r\n"), 3);
}

TEST(ReportList, TheDefaultListRunsToTheUnknownStar) {
  std::string expected;
  for (const char* code : {"BM", "BGM", "BX", "BGX", "T0", "TGP", "TGR", "M", "X"}) expected += run_list(code) + kPushPrompt;
  expected += kUnknown;
  // Empty arguments leave out -M, which selects the built-in list.
  EXPECT_EQ(run_reports(fixture(kThreeMonths), kToday, {}), expected);
}

TEST(ReportList, NoArgumentsReadTheDefaultLogWithTheDefaultList) {
  std::string dir = make_temp_dir();
  write_file(dir + "/PELKO.TEL", record("1994/03/05", "21:07:10", 65, 1230, "EXAMPLE-NET"));
  RunOptions options;
  options.cwd = dir;
  RunResult run = run_program({kDavoPath}, options);
  EXPECT_EQ(run.status, 0);
  // Nine reports are each followed by a pause, and the flagged star adds the tenth.
  EXPECT_EQ(count_of(run.out, kPushPrompt), 10);
  EXPECT_NE(run.out.find("1994-03-05  21:07:00  [01:05:00]   1230 円  EXAMPLE-NET"), std::string::npos);
  EXPECT_EQ(run.out.substr(run.out.size() - kUnknown.size()), kUnknown);
}

TEST(ReportList, EscapeAtTheFirstPauseStopsAfterTheFirstReport) {
  PtySession session({kDavoPath, "-TODAY=1994/03/05", fixture(kThreeMonths)});
  // ESC is sent only once the prompt has appeared, so that it answers this pause.
  ASSERT_TRUE(session.wait_for(" push any key "));
  session.send("\x1b");
  EXPECT_EQ(session.wait_exit(), 0);
  const std::string& out = session.output();
  EXPECT_NE(out.find(" 2.BETA-STATION"), std::string::npos);
  EXPECT_EQ(count_of(out, " push any key "), 1);
  EXPECT_EQ(out.find("no.  BBS NAME"), std::string::npos);
}

// q at a pause typed at a terminal ends the run at once: between the
// ten reports of the default list, and at a full page of the month table
// before its last rows and its totals. The prompt is erased and the
// terminal's modes are as they were.
TEST(ReportList, QAtATerminalsPauseEndsTheRunAtOnce) {
  const std::string press_bar = kPressPrompt.substr(0, kPressPrompt.size() - 1);
  const struct {
    const char* pause;
    std::vector<std::string> argv;
    std::string prompt;  // as it stands when the key is typed
  } cases[] = {
      {"between reports", {kDavoPath, "-TODAY=1994/03/05", fixture(kThreeMonths)}, push_prompt('=')},
      {"at a full page", {kDavoPath, "-MT0,X", month_log(40)}, press_bar},
  };
  for (const auto& c : cases) {
    for (const char* key : {"q", "Q"}) {
      SCOPED_TRACE(std::string(c.pause) + ", " + key);
      PtySession session(c.argv, in_locale("C"));
      ASSERT_TRUE(session.wait_for(c.prompt));
      ASSERT_TRUE(wait_for_mode(session.master(), false));
      session.send(key);
      EXPECT_EQ(session.wait_exit(), 0);
      const std::string& out = session.output();
      EXPECT_EQ(count_of(out, c.prompt), 1);
      const std::string end = c.prompt + "\r\033[J";
      ASSERT_GE(out.size(), end.size());
      EXPECT_EQ(out.substr(out.size() - end.size()), end) << "nothing after the prompt but its erasure";
      termios after;
      ASSERT_EQ(tcgetattr(session.master(), &after), 0);
      EXPECT_TRUE(same_modes(session.initial_modes(), after));
    }
  }
}

// Keys from a pipe are as they were: q is any key.
TEST(ReportList, QFromAPipeIsAnyKey) {
  RunOptions options;
  options.input = std::string(12, 'q');
  RunResult with_q = run_program({kDavoPath, "-TODAY=1994/03/05", fixture(kThreeMonths)}, options);
  options.input = std::string(12, ' ');
  RunResult with_space = run_program({kDavoPath, "-TODAY=1994/03/05", fixture(kThreeMonths)}, options);
  EXPECT_EQ(with_q.status, 0);
  EXPECT_EQ(count_of(with_q.out, kPushPrompt), 10);
  EXPECT_EQ(with_q.out, with_space.out);
}

}  // namespace
