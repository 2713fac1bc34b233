// One rule for today: without -TODAY=, a log whose newest record lies
// before the clock's last accounting month is shown as of that record's
// day, at a terminal, through a pipe, as plain text and in the exports
// alike; under the banner one line says so. --begin and --end choose the
// records first. davo runs in a child of the test with the clock fixed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/platform/today.h"
#include "report/davo_main.h"
#include "tests/support/argv.h"
#include "tests/support/fixtures.h"
#include "tests/support/log_builder.h"
#include "tests/support/program_run.h"

namespace {

using nlohmann::json;

// The clock of every run: Friday 15 January 2027.
const LocalDate kClock = {2027, 1, 15, 5};
const char kClockDay[] = "2027/01/15";
const std::string kSample = SAMPLE_DIR "/PELKO.TEL";

// davo_main on argv with the clock fixed and no key to come: every pause
// passes.
int davo_on_the_clock(const std::vector<std::string>& argv) {
  date_script(&kClock);
  int null = open("/dev/null", O_RDONLY);
  if (null < 0 || dup2(null, 0) < 0) return 125;
  Argv args(argv);
  return davo_main(args.argc(), args.argv());
}

enum class Way { kTerminal, kPipe, kFile, kPlain, kHtml, kJson };

const char* name_of(Way way) {
  switch (way) {
    case Way::kTerminal: return "terminal";
    case Way::kPipe: return "pipe";
    case Way::kFile: return "file";
    case Way::kPlain: return "--plain";
    case Way::kHtml: return "--html";
    case Way::kJson: return "--json";
  }
  return "";
}

// davo with args and the log, the way's own word among them; standard
// output, its status in *status.
std::string run_davo(Way way, const std::vector<std::string>& args, const std::string& log, int* status,
                     std::string* err = nullptr) {
  std::vector<std::string> argv = {"davo"};
  if (way == Way::kPlain) argv.push_back("--plain");
  if (way == Way::kHtml) argv.push_back("--html");
  if (way == Way::kJson) argv.push_back("--json");
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(log);
  if (way == Way::kTerminal) {
    // A terminal of the locale's UTF-8.
    RunOptions options;
    options.env["LC_ALL"] = "C.UTF-8";
    PtySession session(argv, options, davo_on_the_clock);
    *status = session.wait_exit();
    return session.output();
  }
  if (way == Way::kFile) {
    // davo > file.
    const std::string file = make_temp_dir() + "/out";
    RunResult run = run_program(argv, {}, [&file](const std::vector<std::string>& words) {
      int out = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || dup2(out, 1) < 0) return 125;
      return davo_on_the_clock(words);
    });
    *status = run.status;
    if (err != nullptr) *err = run.err;
    return read_file(file);
  }
  RunResult run = run_program(argv, {}, davo_on_the_clock);
  *status = run.status;
  if (err != nullptr) *err = run.err;
  return run.out;
}

// Where the text after the banner's six lines starts.
size_t after_banner_at(const std::string& out) {
  size_t at = 0;
  for (int line = 0; line < 6 && at != std::string::npos; ++line) {
    at = out.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  return at == std::string::npos ? out.size() : at;
}

// text without the line ends at its end.
std::string without_line_end(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The page without the paragraph that says as of which day it shows the log.
std::string without_as_of(const std::string& page) {
  size_t at = page.find("<p class=\"sub\" id=\"as-of\">");
  if (at == std::string::npos) return page;
  return page.substr(0, at) + page.substr(page.find("</p>\n", at) + 5);
}

// The line under the banner on a log shown as of day (yyyy/mm/dd), in the
// way's encoding.
std::string as_of_line(Way way, const std::string& day) {
  std::string line = u8"最後の通話 " + day + u8" の時点で集計しています (-TODAY= で変更できます)";
  return way == Way::kPlain || way == Way::kTerminal ? line : to_sjis(line);
}

// yyyy/mm/dd as yyyy-mm-dd.
std::string dashed(std::string day) {
  for (char& c : day)
    if (c == '/') c = '-';
  return day;
}

// The run on the clock against the run of -TODAY= of the day the rule
// gives (today, the clock's when live): the same but for the one line
// under the banner, or the page's paragraph, or JSON's today_from.
void expect_as_of(Way way, const std::string& log, const std::vector<std::string>& args, const std::string& today,
                  bool live) {
  SCOPED_TRACE(std::string(name_of(way)) + (live ? " live" : " as of ") + today);
  int clock_status = -1, given_status = -1;
  std::string on_clock = run_davo(way, args, log, &clock_status);
  std::vector<std::string> given_args = args;
  given_args.push_back("-TODAY=" + today);
  std::string given = run_davo(way, given_args, log, &given_status);
  ASSERT_EQ(clock_status, 0);
  ASSERT_EQ(given_status, 0);
  ASSERT_FALSE(given.empty());
  if (way == Way::kJson) {
    json clock_doc = json::parse(on_clock), given_doc = json::parse(given);
    EXPECT_EQ(clock_doc["today_from"], live ? "clock" : "last_call");
    EXPECT_EQ(clock_doc["today"], dashed(today));
    clock_doc.erase("today_from");
    given_doc.erase("today_from");
    EXPECT_EQ(clock_doc, given_doc);
    return;
  }
  if (way == Way::kHtml) {
    EXPECT_EQ(on_clock.find("id=\"as-of\"") == std::string::npos, live);
    EXPECT_EQ(without_as_of(on_clock), given);
    return;
  }
  size_t at = after_banner_at(given);
  ASSERT_GE(on_clock.size(), given.size());
  std::string line = on_clock.substr(at, on_clock.size() - given.size());
  EXPECT_EQ(without_line_end(line), live ? "" : as_of_line(way, today));
  EXPECT_TRUE(on_clock.substr(0, at) + on_clock.substr(at + line.size()) == given) << on_clock;
}

const Way kWays[] = {Way::kTerminal, Way::kPipe, Way::kFile, Way::kPlain, Way::kHtml, Way::kJson};

}  // namespace

TEST(AsOf, EveryWayShowsTheMonthOfTheRulesToday) {
  const struct {
    const char* what;
    std::string log;
    std::vector<std::string> args;
    std::string today;  // the rule's today, the clock's for a live log
    bool live;
  } logs[] = {
      {"live", write_log(record("2026/11/20", "10:00:00", 5, 40, "OLD") + record("2027/01/10", "21:00:00", 12, 120, "NEW")),
       {}, kClockDay, true},
      {"last month", write_log(record("2026/11/03", "10:00:00", 5, 40, "OLD") + record("2026/12/20", "21:00:00", 12, 120, "NEW")),
       {}, kClockDay, true},
      {"archived", kSample, {}, "1994/03/05", false},
      // 1980/01/05 under -D10 counts in the month that wraps to 2107/12.
      {"archived, a wrapped 1980 month",
       write_log(record("1980/01/05", "10:00:00", 10, 100, "OLD") + record("1994/09/27", "10:00:00", 10, 100, "NET")),
       {"-D10"}, "1994/09/27", false},
      // A newest record of no day leaves today to the newest real day; a
      // newest record of this month keeps the clock's.
      {"archived, its newest record a summary line",
       write_log(record("1994/01/20", "22:05:00", 45, 520, "NET") +
                 "1994-02-00     20 回  [10:00:00]    5000 円 [0000-00-0000] 1994-02-00 \r\n"),
       {"-D10"}, "1994/01/20", false},
      {"archived, its newest record of no day",
       write_log(record("1994/09/20", "10:00:00", 10, 100, "NET") + record("1994/13/02", "10:00:00", 10, 100, "BAD") +
                 record("1994/09/27", "10:00:00", 10, 100, "NET")),
       {}, "1994/09/27", false},
      {"live, its newest record this month's summary line",
       write_log(record("1994/01/20", "22:05:00", 45, 520, "NET") +
                 "2027-01-00     20 回  [10:00:00]    5000 円 [0000-00-0000] 2027-01-00 \r\n"),
       {}, kClockDay, true},
      // A summary line has no day to stand as today.
      {"summary lines only",
       write_log("1994-02-00     20 回  [10:00:00]    5000 円 [0000-00-0000] 1994-02-00 \r\n"), {}, kClockDay, true},
  };
  for (const auto& log : logs) {
    SCOPED_TRACE(log.what);
    for (Way way : kWays) expect_as_of(way, log.log, log.args, log.today, log.live);
    // The summary lines read back as a log: nothing comes between them.
    int status = -1, given_status = -1;
    std::vector<std::string> summary = log.args, given = log.args;
    summary.push_back("-F");
    given.push_back("-F");
    given.push_back("-TODAY=" + log.today);
    EXPECT_EQ(run_davo(Way::kPipe, summary, log.log, &status), run_davo(Way::kPipe, given, log.log, &given_status));
  }
}

TEST(AsOf, TheWrappedMonthsTableIsTheTableOfThatDay) {
  // The reproducer: a 1980/01 call under -D10 wraps to month 2107/12.
  std::string log =
      write_log(record("1980/01/05", "10:00:00", 10, 100, "OLD") + record("1994/09/27", "10:00:00", 10, 100, "NET"));
  int status = -1;
  EXPECT_EQ(run_davo(Way::kPipe, {"--csv=bbs-month", "-D10"}, log, &status),
            "name,fee_yen,minutes,accesses\r\nNET,100,10,1\r\nOLD,0,0,0\r\n");
  // Days that are none may still count in the month the last call makes
  // this month, wherever they stand.
  for (const char* damaged : {"1994/09/31", "1994/13/02", "1995/00/05"}) {
    std::string text = record("1994/08/20", "10:00:00", 5, 50, "A") + record(damaged, "10:00:00", 7, 70, "B") +
                       record("1994/12/30", "10:00:00", 5, 50, "A") + record("1995/01/04", "10:00:00", 3, 30, "C");
    for (const char* closing : {"-D20", "-D5", "-D31"}) {
      SCOPED_TRACE(std::string(damaged) + " " + closing);
      std::string damaged_log = write_log(text);
      int given_status = -1;
      EXPECT_EQ(run_davo(Way::kPipe, {"--csv=bbs-month", closing}, damaged_log, &status),
                run_davo(Way::kPipe, {"--csv=bbs-month", closing, "-TODAY=1995/01/04"}, damaged_log, &given_status));
    }
  }
}

TEST(AsOf, APeriodIsTheLogItKeeps) {
  const std::string live = record("2026/10/02", "10:00:00", 5, 40, "OLD") + record("2026/11/20", "21:00:00", 9, 90, "MID") +
                           record("2027/01/10", "22:00:00", 12, 120, "NEW");
  const struct {
    std::string text;
    std::vector<std::string> args;
    long begin, end;         // the days kept, yyyymmdd
    const char* period;      // the line under the banner
    std::string today;       // the rule's today on what is kept
    bool live;
  } cases[] = {
      {read_file(kSample), {"--begin=1994/02", "--end=1994/02"}, 19940201, 19940228, u8"期間 1994/02/01 - 1994/02/28",
       kClockDay, true},  // its newest record is February's summary line
      // Its newest record is February's summary line, its last call of a day January's.
      {read_file(kSample), {"--end=1994/02"}, 0, 19940228, u8"期間  - 1994/02/28", "1994/01/20", false},
      {read_file(kSample), {"--begin=1994/03/01"}, 19940301, 99999999, u8"期間 1994/03/01 - ", "1994/03/05", false},
      {read_file(kSample), {"--end=1994-01-31"}, 0, 19940131, u8"期間  - 1994/01/31", "1994/01/20", false},
      {live, {"--begin=2026/12/01"}, 20261201, 99999999, u8"期間 2026/12/01 - ", kClockDay, true},
      // A period of the past: today is its last call.
      {live, {"--end=2026/11"}, 0, 20261130, u8"期間  - 2026/11/30", "2026/11/20", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.period);
    std::string log = write_log(c.text);
    std::string by_hand = write_log(lines_within(c.text, c.begin, c.end));
    int status = -1, hand_status = -1;
    std::string err;
    std::string out = run_davo(Way::kPipe, c.args, log, &status, &err);
    std::string expected = run_davo(Way::kPipe, {"-TODAY=" + c.today}, by_hand, &hand_status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err, "");
    size_t at = after_banner_at(expected);
    std::string lines = to_sjis(c.period) + "\r\n";
    if (!c.live) lines += as_of_line(Way::kPipe, c.today) + "\r\n";
    EXPECT_TRUE(out == expected.substr(0, at) + lines + expected.substr(at)) << out;
    // The page names the period's last call, not the log's end.
    std::string page = run_davo(Way::kHtml, c.args, log, &status);
    EXPECT_EQ(page.find(u8"で終わっています"), std::string::npos);
    if (!c.live) {
      EXPECT_NE(page.find(u8"期間の最後の通話 " + dashed(c.today) + u8" の時点で表示しています"), std::string::npos);
    }
  }
}

TEST(AsOf, APeriodThatKeepsNoRecordSaysSo) {
  const struct {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{"--begin=2030/01/01"}, "no call records from 2030/01/01"},
      {{"--begin=1995/01", "--end=1996/06"}, "no call records from 1995/01/01 to 1996/06/30"},
      {{"--end=1980/01/31"}, "no call records to 1980/01/31"},
  };
  std::string empty = write_log("");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    int status = -1, empty_status = -1;
    std::string err;
    std::string out = run_davo(Way::kPipe, c.args, kSample, &status, &err);
    EXPECT_EQ(status, 0);  // as for a log without records
    EXPECT_EQ(err, "davo: " + kSample + ": " + c.said + "\n");
    // The reports of an empty log, under the period's line.
    std::string expected = run_davo(Way::kPipe, {}, empty, &empty_status);
    size_t at = after_banner_at(expected);
    EXPECT_EQ(out.substr(0, at), expected.substr(0, at));
    size_t line_end = out.find('\n', at);
    ASSERT_NE(line_end, std::string::npos);
    EXPECT_EQ(out.substr(line_end + 1), expected.substr(at));
  }
  // A log of no byte at all keeps no call record either.
  int status = -1;
  std::string err;
  run_davo(Way::kPipe, {}, empty, &status, &err);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(err, "davo: " + empty + ": no call records\n");
}
