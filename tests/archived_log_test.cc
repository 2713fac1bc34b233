// An export of a log that ended before last month shows the log as of its
// last call, exactly as -TODAY= of that day would; a live log keeps the
// clock's today.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/export_run.h"

namespace {

using namespace export_test;

// davo with the arguments and the log, today from the clock.
RunResult run_on_clock(const std::string& log, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {kDavoPath};
  // The options go before the log, which is the last argument of every run here.
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(log);
  RunResult result = run_program(argv);
  // EXPECT rather than ASSERT, since a failed ASSERT returns no value and so does not compile in a
  // function that returns one.
  EXPECT_EQ(result.status, 0) << result.err;
  return result;
}

json json_on_clock(const std::string& log, const std::vector<std::string>& args = {}) {
  std::vector<std::string> all = args;
  all.push_back("--json");
  return json::parse(run_on_clock(log, all).out);
}

// The page without the line that says it shows the log as of its end.
std::string without_as_of(const std::string& page) {
  // A page without the paragraph comes back whole, so a missing notice has to be caught by a check
  // of its own.
  size_t at = page.find("<p class=\"sub\" id=\"as-of\">");
  if (at == std::string::npos) return page;
  // The search for the closing tag starts at the paragraph, so the end of an earlier one is not
  // taken; 5 is the length of "</p>\n".
  return page.substr(0, at) + page.substr(page.find("</p>\n", at) + 5);
}

// The JSON export writes a day as 1994-03-05, while the tests pass it to -TODAY= as 1994/03/05.
std::string slashed(std::string day) {
  for (char& c : day)
    if (c == '-') c = '/';
  return day;
}

TEST(ArchivedLog, AnIdleLogsExportIsTheExportAsOfItsLastCall) {
  std::string generated = write_log(generated_log(30000, 40, 11));
  const struct {
    std::string log;
    std::vector<std::string> args;
  } cases[] = {
      {std::string(SAMPLE_DIR) + "/PELKO.TEL", {}},
      {mixed_log(), {kClosingDay}},
      {generated, {}},
      {generated, {"-D10"}},
  };
  for (const auto& c : cases) {
    json idle = json_on_clock(c.log, c.args);
    ASSERT_EQ(idle["today_from"], "last_call") << c.log;
    // The conversions of last_call to std::string further down throw on a null, so the test stops
    // here first.
    ASSERT_TRUE(idle["last_call"].is_string());
    EXPECT_EQ(idle["today"], idle["last_call"]);
    std::vector<std::string> on_that_day = c.args;
    on_that_day.push_back("-TODAY=" + slashed(idle["last_call"]));
    json given = json_on_clock(c.log, on_that_day);
    EXPECT_EQ(given["today_from"], "option");
    // The source of today is the one field in which the two documents may differ; with it gone the
    // rest must match whole.
    idle.erase("today_from");
    given.erase("today_from");
    EXPECT_EQ(idle, given) << c.log;
    EXPECT_FALSE(given["forecast"].is_null()) << c.log;  // the last month shows, not zeros

    // The tables are compared byte for byte with nothing taken out, so a notice in a CSV export
    // would fail here.
    for (const char* table : {"--csv=months", "--csv=bbs", "--csv=bbs-month", "--csv=recent", "--csv=hours", "--csv=days"}) {
      std::vector<std::string> idle_args = c.args, given_args = on_that_day;
      idle_args.push_back(table);
      given_args.push_back(table);
      EXPECT_EQ(run_on_clock(c.log, idle_args).out, run_on_clock(c.log, given_args).out) << c.log << " " << table;
    }
    std::vector<std::string> idle_args = c.args, given_args = on_that_day;
    idle_args.push_back("--html");
    given_args.push_back("--html");
    std::string idle_page = run_on_clock(c.log, idle_args).out;
    std::string given_page = run_on_clock(c.log, given_args).out;
    std::string last = idle["last_call"];
    // The notice must stand in the clock's page and be absent from the other before it is cut out,
    // as the comparison alone would also pass with no notice in either.
    EXPECT_NE(idle_page.find(u8"このログは " + last + u8" で終わっています: その日の時点で表示しています"), std::string::npos);
    EXPECT_EQ(given_page.find(u8"で終わっています"), std::string::npos);
    EXPECT_EQ(without_as_of(idle_page), given_page) << c.log;
    EXPECT_NE(given_page.find(u8"最後の通話 " + last), std::string::npos);
  }
}

// The month before the clock's still counts as live: with a clock in 2027/01, a newest call in
// 2026/12 is not below the limit and keeps today, while one in 2026/11 is and moves it. The 1994
// record in each log shows that only the newest call decides.
TEST(ArchivedLog, ALogOfThisMonthOrLastKeepsTheClocksToday) {
  const struct {
    int months_back;
    const char* today_from;
  } cases[] = {{0, "clock"}, {1, "clock"}, {2, "last_call"}, {-1, "clock"}};  // -1: a call dated ahead
  for (const auto& c : cases) {
    std::string day = months_ago(c.months_back, 1);
    std::string log = write_log(record("1994/03/01", "10:00:00", 5, 40, "OLD") + record(day, "10:00:00", 5, 40, "NEW"));
    json doc = json_on_clock(log);
    EXPECT_EQ(doc["today_from"], c.today_from) << day;
    std::string dashed = day;
    for (char& ch : dashed)
      if (ch == '/') ch = '-';
    EXPECT_EQ(doc["last_call"], dashed);
    // One side is made a std::string because comparing two char pointers would compare addresses.
    if (c.today_from == std::string("clock")) {
      // Only year and month are compared, 2027/01 being turned into 2027-01 first.
      EXPECT_EQ(doc["today"].get<std::string>().substr(0, 7), months_ago(0, 1).substr(0, 7).replace(4, 1, "-"));
    }
  }
  // -TODAY= is never overruled.
  std::string log = write_log(record("1994/03/01", "10:00:00", 5, 40, "OLD"));
  // The log's only call is of 1994/03/01, yet today stays the given 1994-03-05: as_of_last_call
  // returns the period untouched unless today came from the clock.
  EXPECT_EQ(run_json(log)["today_from"], "option");
  EXPECT_EQ(run_json(log)["today"], "1994-03-05");
}

TEST(ArchivedLog, AnEmptyLogHasNoLastCall) {
  for (const char* text : {"", "not a record\r\n"}) {
    json doc = json_on_clock(write_log(text));
    EXPECT_TRUE(doc["last_call"].is_null());
    EXPECT_EQ(doc["today_from"], "clock");
    EXPECT_NE(run_on_clock(write_log(text), {"--html"}).out.find(u8"最後の通話 なし"), std::string::npos);
  }
  // A summary line has no day to stand as today: the clock's stays.
  json doc = json_on_clock(write_log("1994-02-00     20 回  [10:00:00]    5000 円 [0000-00-0000] 1994-02-00 \r\n"));
  // The export still names the summary line as the last call. Its month is archived, but its day 0
  // is no real day and the log holds no other record to fall back on, so the period is left alone.
  EXPECT_EQ(doc["last_call"], "1994-02-00");
  EXPECT_EQ(doc["today_from"], "clock");
}

}  // namespace
