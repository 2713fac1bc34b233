// davo --json and --csv on small logs, read back with real parsers and
// checked against the text reports of the same run options.
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/export_run.h"

namespace {

using namespace export_test;

// The lines of a report's output without colour changes before them, their
// CR and clear-to-end-of-line (the per-BBS titles end with a line feed alone).
std::vector<std::string> report_lines(const std::string& out) {
  std::vector<std::string> lines;
  size_t at = 0;
  // Text after the last line feed is dropped, so the line counts the tests assert are counts of
  // finished lines.
  for (size_t end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = out.substr(at, end - at);
    while (line.compare(0, 2, "\033[") == 0) line.erase(0, line.find('m') + 1);
    // The CR has to go first: the clear-to-end-of-line stands before it and would not be found at
    // the end of the line otherwise.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 3 && line.compare(line.size() - 3, 3, "\033[K") == 0) line.resize(line.size() - 3);
    lines.push_back(line);
  }
  return lines;
}

// The number in a digit field of a line; the template's 0 reads as 0.
unsigned long field(const std::string& line, size_t at, size_t width) {
  // Leading blanks are skipped and a field without digits reads as 0. A line too short to reach
  // the column makes substr throw, which fails the test.
  return std::strtoul(line.substr(at, width).c_str(), nullptr, 10);
}

// Rounds half up in whole numbers: 23 minutes over 2 accesses give (23 + 1) / 2 = 12. A zero
// divisor gives 0, which a month without fees relies on.
unsigned long rounded(unsigned long dividend, unsigned long divisor) {
  return divisor == 0 ? 0 : (dividend + divisor / 2) / divisor;
}

// A line of the month table's shape, after its margin of four: minutes,
// fee in yen, accesses, minutes and yen per access, seconds per 10 yen.
struct MonthLine {
  unsigned long minutes, yen, count, minutes_each, yen_each, seconds;
};

MonthLine month_line(const std::string& line) {
  // The columns below count from behind the margin. Callers pass total, average and forecast lines
  // too, as these share the columns and differ in the label before them.
  std::string row = line.substr(4);
  return MonthLine{field(row, 12, 8), field(row, 21, 8), field(row, 30, 5),
                   field(row, 36, 6), field(row, 43, 7), field(row, 51, 7)};
}

// What the month table shows for the figures of a JSON object.
MonthLine expected_line(const json& figures) {
  unsigned long minutes = figures["minutes"], yen = figures["fee_yen"], count = figures["accesses"];
  // Works the three derived columns out again from the JSON's plain sums. For 220 yen, 23 minutes
  // and 2 accesses that is 12 minutes and 110 yen each, and (1380 + 11) / 22 = 63 seconds per 10
  // yen. A free month has yen / 10 = 0 and so shows 0 seconds.
  return MonthLine{minutes, yen, count, rounded(minutes, count), rounded(yen, count), rounded(minutes * 60, yen / 10)};
}

// EXPECT rather than ASSERT, so one bad line reports each column that differs, together with its
// text.
void expect_line(const std::string& line, const json& figures) {
  MonthLine got = month_line(line), want = expected_line(figures);
  EXPECT_EQ(got.minutes, want.minutes) << line;
  EXPECT_EQ(got.yen, want.yen) << line;
  EXPECT_EQ(got.count, want.count) << line;
  EXPECT_EQ(got.minutes_each, want.minutes_each) << line;
  EXPECT_EQ(got.yen_each, want.yen_each) << line;
  EXPECT_EQ(got.seconds, want.seconds) << line;
}

TEST(JsonExport, DocumentOfAMixedLog) {
  json doc = run_json(mixed_log(), {kClosingDay});
  EXPECT_EQ(doc["today"], "1994-03-05");
  EXPECT_EQ(doc["closing_day"], 20);
  json months = json::array();
  for (const json& m : doc["months"]) months.push_back({m["month"], m["fee_yen"], m["minutes"], m["accesses"]});
  // Months run to the closing day. The call of 21 February (180 yen) falls after the 20th and
  // joins 1 March (40 yen) to make 220 in 1994-03; likewise 25 December (250) and 5 January (100)
  // make 350 in 1994-01. The free call of 10 February stays in 1994-02.
  EXPECT_EQ(months, json::parse(R"([["1994-03", 220, 23, 2], ["1994-02", 0, 5, 1],
                                    ["1994-01", 350, 40, 2], ["1993-11", 1200, 120, 5]])"));
  json month_bbs = json::array(), all_bbs = json::array();
  for (const json& b : doc["bbs_this_month"]) month_bbs.push_back({b["name"], b["fee_yen"], b["minutes"], b["accesses"]});
  for (const json& b : doc["bbs_cumulative"]) all_bbs.push_back({b["name"], b["fee_yen"], b["minutes"], b["accesses"]});
  // Sorted by falling fee. FREE NET was not called this month and is listed all the same, with
  // zeros; the text report leaves such a row out.
  EXPECT_EQ(month_bbs, json::parse(u8R"([["草の根ネット", 180, 20, 1], ["ＰＣ通信ひろば", 40, 3, 1],
                                         ["FREE NET", 0, 0, 0]])"));
  // These fees add up to 570 yen, the months to 1770: the summary line's 1200 yen belong to no
  // BBS.
  EXPECT_EQ(all_bbs, json::parse(u8R"([["草の根ネット", 430, 50, 2], ["ＰＣ通信ひろば", 140, 13, 2],
                                       ["FREE NET", 0, 5, 1]])"));
  EXPECT_EQ(doc["schema"], 2);
  ASSERT_EQ(doc["recent"].size(), 6u);
  EXPECT_EQ(doc["recent"][0], json::parse(u8R"({"kind": "call", "date": "1994-03-01", "start": "23:59",
                                                 "minutes": 3, "fee_yen": 40, "name": "ＰＣ通信ひろば"})"));
  EXPECT_EQ(doc["recent"][4]["date"], "1993-12-25");
  // The summary line, oldest: its month, no day, start or name.
  EXPECT_EQ(doc["recent"][5], json::parse(R"({"kind": "summary", "month": "1993-11", "minutes": 120, "fee_yen": 1200})"));
  json top = json::array();
  for (const json& call : doc["top_calls"]) top.push_back({call["kind"], call["date"], call["start"], call["fee_yen"]});
  // The summary line's 1200 yen would lead this list if it counted as a call. The free call does
  // count, so a fee of 0 does not keep a call out.
  EXPECT_EQ(top, json::parse(R"([["call", "1993-12-25", "21:00", 250], ["call", "1994-02-21", "21:30", 180],
                                 ["call", "1994-01-05", "22:10", 100], ["call", "1994-03-01", "23:59", 40],
                                 ["call", "1994-02-10", "20:00", 0]])"));
  // Saturday 25 December 21:00, Monday 21 February 21:30, Wednesday 5 January 22:10, ...
  const json& hours = doc["by_weekday_hour"];
  // The first index is the weekday with Monday as 0, the second the hour. The sizes are asserted
  // before cells are read by index.
  ASSERT_EQ(hours.size(), 7u);
  for (const json& day : hours) ASSERT_EQ(day.size(), 24u);
  EXPECT_EQ(hours[5][21], 250);
  EXPECT_EQ(hours[0][21], 180);
  EXPECT_EQ(hours[2][22], 100);
  EXPECT_EQ(hours[1][23], 40);
  // A summary line has neither day nor hour and thus no cell. Its 1200 yen are reported here, so
  // that this figure and the 570 yen in the cells still make up the month table's 1770.
  EXPECT_EQ(doc["left_out_of_weekday_hour"]["summary_lines"]["fee_yen"], 1200);
  EXPECT_EQ(doc["left_out_of_weekday_hour"]["calls"]["records"], 0);
  EXPECT_EQ(doc["forecast"]["month"], "1994-03");
  EXPECT_EQ(doc["forecast"]["days_passed"], 17);  // 5 March shifted by the closing day
  EXPECT_EQ(doc["forecast"]["days_in_month"], 31);
  EXPECT_EQ(doc["forecast"]["current"], json::parse(R"({"fee_yen": 220, "minutes": 23, "accesses": 2})"));
}

TEST(JsonExport, TopCallsAreTheTenLargestFeesTiesInTheOrderRead) {
  // Read in stretches side by side or in one pass, the order is the same.
  std::string lines;
  for (int i = 0; i < 3000; ++i) {
    std::string day = "1994/02/" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1);
    std::string name = "N" + std::to_string(i);
    // N3, N10, N17 and so on cost 990 yen, the others 99 at most, so over 400 records tie for ten
    // places.
    lines += record(day, "10:00:00", 1, i % 7 == 3 ? 990 : i % 100, name);
  }
  json doc = run_json(write_log(lines));
  ASSERT_EQ(doc["top_calls"].size(), 10u);
  for (size_t k = 0; k < 10; ++k) {
    EXPECT_EQ(doc["top_calls"][k]["fee_yen"], 990) << k;
    // Ties go by place in the log, not by date: the days repeat every 28 records, so N31 of 4
    // February must come after N24 of 25 February.
    EXPECT_EQ(doc["top_calls"][k]["name"], "N" + std::to_string(3 + 7 * k)) << k;
  }
}

// 1980/00/00 packs to (1980 - 1980) * 512 + 0 * 32 + 0 = 0. That zero must not be taken for a
// missing day, which would turn the call into a summary line or drop it.
TEST(JsonExport, ACallDatedZeroIsListedAsTheRecentReportListsIt) {
  // A damaged date reads as day 0; it is a call all the same.
  std::string log = write_log(record("1980/00/00", "10:00:00", 5, 50, "DAMAGED") +
                              record("1994/03/01", "10:00:00", 5, 40, "GOOD"));
  json recent = run_json(log)["recent"];
  ASSERT_EQ(recent.size(), 2u);
  EXPECT_EQ(recent[1], json::parse(R"({"kind": "call", "date": "1980-00-00", "start": "10:00", "minutes": 5,
                                       "fee_yen": 50, "name": "DAMAGED"})"));
  std::string report = run_davo(log, {"-MX"}).out;
  EXPECT_NE(report.find("1980-00-00  10:00:00  [00:05:00]     50 円  DAMAGED"), std::string::npos) << report;
}

TEST(JsonExport, MonthsAgreeWithTheMonthTable) {
  std::string log = mixed_log();
  json doc = run_json(log, {kClosingDay});
  // The same log and closing day go through the text report, so the two outputs check each other.
  std::vector<std::string> lines = report_lines(after_banner(run_davo(log, {kClosingDay, "-MT0"}).out));
  const json& months = doc["months"];
  // Title, two headings and the rule, the rows, the rule, total and average.
  ASSERT_EQ(lines.size(), 4 + months.size() + 3);
  json total = {{"fee_yen", 0}, {"minutes", 0}, {"accesses", 0}};
  unsigned long n = 0;
  for (size_t i = 0; i < months.size(); ++i) {
    const std::string& line = lines[4 + i];
    std::string month = months[i]["month"];
    // 1994-03 in the JSON is 1994/03 in the table. month is a copy, so the document keeps its dash
    // for the comparison below.
    EXPECT_EQ(line.substr(4, 7), month.replace(4, 1, "/"));
    expect_line(line, months[i]);
    // The running month and months without fees stay out of total and average. That leaves 1994-01
    // and 1993-11: 350 + 1200 = 1550 yen, 40 + 120 = 160 minutes, 2 + 5 = 7 accesses.
    if (months[i]["month"] == "1994-03" || months[i]["fee_yen"] == 0) continue;
    for (const char* key : {"fee_yen", "minutes", "accesses"}) total[key] = total[key].get<unsigned long>() + months[i][key].get<unsigned long>();
    ++n;
  }
  // Guards the sample: with other months in the log the figures below would no longer test both
  // exclusions.
  ASSERT_EQ(n, 2u);
  // Four heading lines, the rows and a rule stand before the total, hence 5 + the number of rows.
  expect_line(lines[5 + months.size()], total);
  // The fee is averaged in 10-yen units and then scaled: 155 units over 2 months round to 78, so
  // 780 yen. Rounding the yen directly would give 775.
  json average = {{"fee_yen", rounded(total["fee_yen"].get<unsigned long>() / 10, n) * 10},
                  {"minutes", rounded(total["minutes"], n)},
                  {"accesses", rounded(total["accesses"], n)}};
  // The per-access columns of this line come from the rounded averages, not from the totals: 780
  // yen over 4 accesses are 195 each, while 1550 over 7 would be 221.
  expect_line(lines[6 + months.size()], average);
}

TEST(JsonExport, ForecastAgreesWithTheReport) {
  std::string log = mixed_log();
  json forecast = run_json(log, {kClosingDay})["forecast"];
  std::vector<std::string> lines = report_lines(after_banner(run_davo(log, {kClosingDay, "-MM"}).out));
  // Intro, headings and rule, caption, current line, caption, projected line, rule.
  ASSERT_EQ(lines.size(), 9u);
  expect_line(lines[5], forecast["current"]);
  expect_line(lines[7], forecast["projected"]);
  // Fixes the value by hand, since the two outputs could agree on a wrong one. 690 / 17 is cut to
  // 40 units, not rounded to 41.
  EXPECT_EQ(forecast["projected"]["fee_yen"], 400);  // (22 * 31 + 8) / 17 fee units
}

TEST(JsonExport, BbsTablesAgreeWithTheReports) {
  std::string log = mixed_log();
  json doc = run_json(log, {kClosingDay});
  // Report code, JSON key of the same table, and how many of its BBSes have calls in the sample
  // log.
  const struct {
    const char* code;
    const char* key;
    size_t called;
  } tables[] = {{"-MBM", "bbs_this_month", 2}, {"-MBX", "bbs_cumulative", 3}};
  for (const auto& t : tables) {
    std::vector<std::string> lines = report_lines(after_banner(run_davo(log, {kClosingDay, t.code}).out));
    // Title, two headings and the rule come before the rows.
    size_t row = 0;
    for (const json& bbs : doc[t.key]) {
      if (bbs["accesses"] == 0) continue;  // the report lists the BBSes called
      ASSERT_LT(4 + row, lines.size());
      // row moves on for called BBSes only, so it keeps step with the report although the JSON has
      // more entries.
      const std::string& line = lines[4 + row++];
      std::string label = line.substr(2, 24);
      // The name starts at the label's fourth byte and is padded with blanks; last - 2 is its
      // length, from index 3 to the last byte that is no blank. The report is in Shift JIS and the
      // JSON in UTF-8, so the name is converted before comparing.
      EXPECT_EQ(label.substr(3, label.find_last_not_of(' ') - 2), to_sjis(bbs["name"])) << t.code;
      std::string figures = line.substr(26);
      EXPECT_EQ(field(figures, 1, 9), bbs["fee_yen"].get<unsigned long>()) << t.code;
      EXPECT_EQ(field(figures, 15, 6), bbs["minutes"].get<unsigned long>()) << t.code;
      EXPECT_EQ(field(figures, 22, 4), bbs["accesses"].get<unsigned long>()) << t.code;
    }
    // Makes sure the loop compared as many rows as expected, and did not pass by skipping them.
    EXPECT_EQ(row, t.called) << t.code;
  }
}

// 0xFF begins no Shift JIS character, and 0x81 is a lead byte whose second byte is missing at the
// end of the name. Each becomes one U+FFFD, and the letters around it survive.
TEST(JsonExport, AnInvalidShiftJisByteBecomesAReplacementCharacter) {
  std::string log = write_log(record("1994/03/01", "10:00:00", 5, 40, "BAD\xff" "NAME") +
                              record("1994/03/02", "10:00:00", 5, 40, "CUT\x81"));
  json doc = run_json(log);
  EXPECT_EQ(doc["bbs_cumulative"][0]["name"], u8"BAD\uFFFDNAME");
  EXPECT_EQ(doc["bbs_cumulative"][1]["name"], u8"CUT\uFFFD");
  EXPECT_EQ(doc["recent"][1]["name"], u8"BAD\uFFFDNAME");
}

TEST(JsonExport, ClosingDayAsTheOptionGaveIt) {
  std::string log = mixed_log();
  const struct {
    const char* option;
    json day;
  } cases[] = {{"-D10", 10}, {"-D31", 31}, {"-D17", 17}, {"-D1", 1}, {"-D0", nullptr}, {"-D32", nullptr}};
  // A day outside 1 to 31 counts as no closing day and is exported as null, not as the number
  // given.
  for (const auto& c : cases) EXPECT_EQ(run_json(log, {c.option})["closing_day"], c.day) << c.option;
}

TEST(JsonExport, YenBeyondThirtyTwoBitsStayWhole) {
  SKIP_WITHOUT_CHECKER("csv");
  // 500 calls of 9,999,990 yen: 4,999,995,000 yen, more than 32 bits hold.
  std::string lines;
  // In 10-yen units the sum is 499,999,500 and fits in 32 bits; the yen do not, so the step from
  // units to yen needs a wider type.
  for (int i = 0; i < 500; ++i) lines += record("1994/02/10", "10:00:00", 1, 9999990, "BIG");
  std::string log = write_log(lines);
  json doc = run_json(log);
  EXPECT_EQ(doc["months"][0]["fee_yen"], 4999995000u);
  EXPECT_EQ(doc["bbs_cumulative"][0]["fee_yen"], 4999995000u);
  // Row 0 is the header, so [1][1] is the fee of the first month, as text.
  EXPECT_EQ(check_bytes("csv", run_davo(log, {"--csv=months"}).out)[1][1], "4999995000");
}

TEST(JsonExport, EveryFeeSumWrapsAtThirtyTwoBitsAsTheMonthSumsDo) {
  // A fee of -45 yen reads as -4 in 10-yen units: its 32-bit two's
  // complement, which 100 yen more brings round to 60 yen.
  std::string log = write_log(record("1994/03/01", "10:00:00", 5, -45, "NEG") +
                              record("1994/03/01", "10:30:00", 5, 100, "POS") +
                              record("1994/02/30", "10:00:00", 1, -45, "NO SUCH DAY") +
                              record("1994/02/30", "11:00:00", 1, 100, "NO SUCH DAY"));
  json doc = run_json(log);
  // As unsigned 32-bit units, 4294967292 + 10 wraps to 6, which is 60 yen. Each sum below has to
  // wrap in the same way, or tables of one document would contradict each other.
  EXPECT_EQ(doc["months"][0]["fee_yen"], 60);
  EXPECT_EQ(doc["months"][1]["fee_yen"], 60);
  EXPECT_EQ(doc["by_weekday_hour"][1][10], 60);  // Tuesday 1 March
  // 30 February has no weekday, so its two calls are summed here instead of in a cell.
  EXPECT_EQ(doc["left_out_of_weekday_hour"]["calls"]["fee_yen"], 60);
  for (const json& bbs : doc["bbs_cumulative"])
    if (bbs["name"] == "NO SUCH DAY") {
      EXPECT_EQ(bbs["fee_yen"], 60);
    }
  // A call's own fee is the 32-bit figure as read.
  EXPECT_EQ(doc["top_calls"][0]["fee_yen"], 42949672920u);
}

// A generated log without its summary lines, which have no day.
std::string calls_only_log() {
  std::string text = generated_log(20000, 30, 5), kept;
  for (size_t at = 0, next; at < text.size(); at = next) {
    // The text has to end with a line feed: npos + 1 is 0 and would send the loop back to the
    // start.
    next = text.find('\n', at) + 1;
    std::string line = text.substr(at, next - at);
    // The zero number marks a summary line. Its fee counts in a month but in no day, so leaving it
    // in would keep the days from adding up to the months.
    if (line.find("[0000-00-0000]") == std::string::npos) kept += line;
  }
  return write_log(kept);
}

TEST(JsonExport, TheDaysAddUpToTheMonthTable) {
  SKIP_WITHOUT_CHECKER("csv");
  std::string log = calls_only_log();
  // No closing day is given, so months are calendar months and the first seven characters of a
  // date name the month it is summed under.
  json doc = run_json(log);
  ASSERT_GT(doc["days"].size(), 300u);
  std::map<std::string, std::vector<uint64_t>> by_month;
  std::string previous;
  for (const json& day : doc["days"]) {
    std::string date = day["date"];
    // Dates in this form sort as text in time order, and the empty start value is less than any of
    // them. Being strict, the check also refuses a day listed twice.
    EXPECT_LT(previous, date);  // oldest first, one row a day
    previous = date;
    EXPECT_NE(day["calls"], 0);
    std::vector<uint64_t>& sums = by_month[date.substr(0, 7)];
    // Fills three zeros on a month's first day and changes nothing on later ones.
    sums.resize(3);
    sums[0] += day["fee_yen"].get<uint64_t>();
    sums[1] += day["minutes"].get<uint64_t>();
    sums[2] += day["calls"].get<uint64_t>();
  }
  // With equal counts, the lookup below cannot pass over a month that only the days have.
  ASSERT_EQ(by_month.size(), doc["months"].size());
  for (const json& month : doc["months"])
    EXPECT_EQ(by_month[month["month"]], (std::vector<uint64_t>{month["fee_yen"], month["minutes"], month["accesses"]}))
        << month["month"];
  // The CSV holds the JSON's rows.
  json rows = check_bytes("csv", run_davo(log, {"--csv=days"}).out);
  ASSERT_EQ(rows.size(), doc["days"].size() + 1);
  EXPECT_EQ(rows[0], json({"date", "fee_yen", "minutes", "calls"}));
  for (size_t i = 0; i < doc["days"].size(); ++i) {
    const json& day = doc["days"][i];
    // CSV cells are read back as text, so the JSON's numbers are turned into strings first.
    EXPECT_EQ(rows[i + 1], json({day["date"], std::to_string(day["fee_yen"].get<uint64_t>()),
                                 std::to_string(day["minutes"].get<uint64_t>()),
                                 std::to_string(day["calls"].get<uint64_t>())}));
  }
}

TEST(JsonExport, DaysLeaveOutSummaryLinesAndDaysThatAreNone) {
  std::string log = write_log("1994-02-00     20 回  [10:00:00]    5000 円 [0000-00-0000] 1994-02-00 \r\n" +
                              record("1994/02/30", "10:00:00", 5, 100, "NO SUCH DAY") +
                              record("1994/03/01", "10:00:00", 5, -45, "NEG") +
                              record("1994/03/01", "24:10:00", 5, 100, "LATE"));
  json doc = run_json(log);
  // Two records remain, both of 1 March: -4 + 10 units make 60 yen. The one starting at 24:10 has
  // a valid date and counts for its day, though it has no hour cell.
  EXPECT_EQ(doc["days"], json::parse(R"([{"date": "1994-03-01", "fee_yen": 60, "minutes": 10, "calls": 2}])"));
  EXPECT_EQ(doc["left_out_of_weekday_hour"]["calls"]["fee_yen"], 200);  // 30 February and the start of 24:10
}

// The tables must be empty arrays, not null, so that a reader can loop over them without a check.
// A forecast has nothing to start from and is null.
TEST(JsonExport, AnEmptyLogGivesEmptyTablesAndNoForecast) {
  json doc = run_json(write_log("not a record\r\n"));
  for (const char* key : {"months", "bbs_this_month", "bbs_cumulative", "recent", "days"})
    EXPECT_EQ(doc[key], json::array()) << key;
  EXPECT_TRUE(doc["forecast"].is_null());
  EXPECT_TRUE(doc["closing_day"].is_null());
}

TEST(JsonExport, AUtf8TerminalGetsTheUtf8AsItIs) {
  // The terminal's own conversion must not run a second time over it.
  RunOptions utf8;
  utf8.env["LC_ALL"] = "C.UTF-8";
  // Needs a pseudo-terminal, as the conversion concerns output to a terminal. Run over UTF-8 it
  // would take the bytes for Shift JIS and spoil the names.
  PtySession davo({kDavoPath, "-TODAY=1994/03/05", "--json", mixed_log()}, utf8);
  ASSERT_EQ(davo.wait_exit(), 0);
  EXPECT_NE(davo.output().find(u8"\"name\": \"草の根ネット\""), std::string::npos) << davo.output();
  EXPECT_EQ(davo.output().find(u8"\uFFFD"), std::string::npos);
}

TEST(JsonExport, OnlyTheDocumentReachesStandardOutput) {
  // -V would print debug lines and -M reports; neither may spoil the document.
  RunResult result = run_davo(mixed_log(), {"-V", "-MBM,T0", "--json"});
  EXPECT_EQ(result.status, 0);
  // The document starts at the first byte, so the banner is left out too. The search for ESC below
  // covers colour changes.
  EXPECT_EQ(result.out.substr(0, 2), "{\n");
  EXPECT_NO_THROW(json::parse(result.out));
  EXPECT_EQ(result.out.find('\033'), std::string::npos);
}

// Gives an array of rows, the header first, each an array of strings, numbers included.
json csv_rows(const std::string& text) { return check_bytes("csv", text); }

TEST(CsvExport, NamesWithCommasAndQuotesComeBackWhole) {
  SKIP_WITHOUT_CHECKER("csv");
  std::string log = write_log(record("1994/03/01", "10:00:00", 5, 40, "A,B NET") +
                              record("1994/03/02", "11:00:00", 6, 50, "SAY \"HI\"") +
                              record("1994/03/03", "12:00:00", 7, 60, "草の根ネット"));
  RunResult bbs = run_davo(log, {"--csv=bbs"});
  EXPECT_EQ(bbs.status, 0);
  // A comma or quote that was not quoted properly would split its row or change the name. The rows
  // stand in order of falling fee.
  EXPECT_EQ(csv_rows(bbs.out), json::parse(u8R"([["name", "fee_yen", "minutes", "accesses"],
      ["草の根ネット", "60", "7", "1"], ["SAY \"HI\"", "50", "6", "1"], ["A,B NET", "40", "5", "1"]])"));
  EXPECT_EQ(csv_rows(run_davo(log, {"--csv=recent"}).out),
            json::parse(u8R"([["kind", "date", "start", "minutes", "fee_yen", "name"],
      ["call", "1994-03-03", "12:00", "7", "60", "草の根ネット"], ["call", "1994-03-02", "11:00", "6", "50", "SAY \"HI\""],
      ["call", "1994-03-01", "10:00", "5", "40", "A,B NET"]])"));
}

// No control byte of a name reaches the file, where cat would obey it;
// a name that begins like a formula is the user's data and stays.
TEST(CsvExport, ControlBytesOfANameBecomeReplacements) {
  std::string log = write_log(record("1994/03/01", "10:00:00", 5, 40, "CTL\001\033[2J\177Z,\t\"Q\"") +
                              record("1994/03/02", "11:00:00", 6, 50, "=1+2"));
  RunResult bbs = run_davo(log, {"--csv=bbs"});
  EXPECT_EQ(bbs.status, 0);
  // Compared as raw bytes, which pins the quoting and the CR LF ends and needs no CSV parser. SOH,
  // ESC, DEL and TAB become one U+FFFD each; what followed ESC stays as harmless-looking text,
  // [2J. Only the name with a comma and quotes is put in quotes, its own quotes doubled.
  EXPECT_EQ(bbs.out, u8"name,fee_yen,minutes,accesses\r\n=1+2,50,6,1\r\n"
                     u8"\"CTL\uFFFD\uFFFD[2J\uFFFDZ,\uFFFD\"\"Q\"\"\",40,5,1\r\n");
  RunResult recent = run_davo(log, {"--csv=recent"});
  // The name is the last column here, so the match from comma to CR LF covers the whole cell.
  EXPECT_NE(recent.out.find(u8",\"CTL\uFFFD\uFFFD[2J\uFFFDZ,\uFFFD\"\"Q\"\"\"\r\n"), std::string::npos) << recent.out;
}

TEST(CsvExport, TablesHoldTheFiguresOfTheJson) {
  SKIP_WITHOUT_CHECKER("csv");
  std::string log = mixed_log();
  json doc = run_json(log, {kClosingDay});
  json months = csv_rows(run_davo(log, {kClosingDay, "--csv=months"}).out);
  ASSERT_EQ(months.size(), doc["months"].size() + 1);
  for (size_t i = 0; i < doc["months"].size(); ++i) {
    const json& m = doc["months"][i];
    EXPECT_EQ(months[i + 1], json({m["month"], std::to_string(m["fee_yen"].get<long>()),
                                   std::to_string(m["minutes"].get<long>()), std::to_string(m["accesses"].get<long>())}));
  }
  json month_bbs = csv_rows(run_davo(log, {kClosingDay, "--csv=bbs-month"}).out);
  ASSERT_EQ(month_bbs.size(), doc["bbs_this_month"].size() + 1);
  for (size_t i = 0; i < doc["bbs_this_month"].size(); ++i)
    EXPECT_EQ(month_bbs[i + 1][0], doc["bbs_this_month"][i]["name"]);
  // The summary line of the recent list is its month alone.
  json recent = csv_rows(run_davo(log, {kClosingDay, "--csv=recent"}).out);
  ASSERT_EQ(recent.size(), doc["recent"].size() + 1);
  // The month goes in the date column, and start and name are empty cells, so the row keeps all
  // six columns.
  EXPECT_EQ(recent.back(), json({"summary", "1993-11", "", "120", "1200", ""}));
  // Monday first, hour by hour, as the JSON's arrays.
  json hours = csv_rows(run_davo(log, {kClosingDay, "--csv=hours"}).out);
  // Hours without calls get a row as well, so a cell's row number can be computed: 1 + weekday *
  // 24 + hour.
  ASSERT_EQ(hours.size(), 1u + 7 * 24);
  EXPECT_EQ(hours[0], json({"weekday", "hour", "fee_yen", "minutes", "calls"}));
  for (int d = 0; d < 7; ++d) {
    for (int h = 0; h < 24; ++h) {
      const json& row = hours[static_cast<size_t>(1 + d * 24 + h)];
      EXPECT_EQ(row[0], std::to_string(d));
      EXPECT_EQ(row[1], std::to_string(h));
      EXPECT_EQ(row[2], std::to_string(doc["by_weekday_hour"][d][h].get<long>()));
    }
  }
  // Row 1 + 5 * 24 + 21 = 142 is Saturday at 21, the call of 25 December: 250 yen, 30 minutes, one
  // call.
  EXPECT_EQ(hours[1 + 5 * 24 + 21], json({"5", "21", "250", "30", "1"}));
}

TEST(CsvExport, AnEmptyLogGivesTheHeaderRowOnly) {
  std::string log = write_log("");
  const struct {
    const char* table;
    const char* header;
  } cases[] = {
      {"months", "month,fee_yen,minutes,accesses\r\n"},
      {"bbs", "name,fee_yen,minutes,accesses\r\n"},
      {"bbs-month", "name,fee_yen,minutes,accesses\r\n"},
      {"recent", "kind,date,start,minutes,fee_yen,name\r\n"},
  };
  for (const auto& c : cases) {
    // A log without records is no error: the status is 0 and the header still tells a reader the
    // columns.
    RunResult result = run_davo(log, {std::string("--csv=") + c.table});
    EXPECT_EQ(result.status, 0) << c.table;
    EXPECT_EQ(result.out, c.header) << c.table;
  }
}

TEST(CsvExport, AnUnknownTableIsAUsageError) {
  std::string log = mixed_log();
  // A near miss, an empty name and no name at all. The log is a good one, so the word alone causes
  // the failure; status 2 sets it apart from the 1 of a log that cannot be read.
  for (const char* word : {"--csv=month", "--csv=", "--csv"}) {
    RunResult result = run_davo(log, {word});
    EXPECT_EQ(result.status, 2) << word;
    EXPECT_EQ(result.out, "") << word;
    EXPECT_NE(result.err.find("months, bbs, bbs-month, recent, hours, days"), std::string::npos) << word << result.err;
  }
}

}  // namespace
