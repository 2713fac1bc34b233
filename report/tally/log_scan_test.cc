// A log read in stretches side by side gives the totals of one pass, and
// standard input reads as the file it is.
#include "report/tally/log_scan.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/log_generator.h"
#include "report/tally/report_period.h"
#include "common/cp932_utf8.h"
#include "tests/support/log_builder.h"
#include "tests/support/program_run.h"
#include "tests/support/totals_text.h"

namespace {

std::string scanned(const std::string& path, int stretches, std::string* error, std::string_view separator = "") {
  LineNeeds needs;
  needs.bbs = needs.recent = needs.months = true;
  needs.call_patterns = needs.days = true;
  needs.this_month = month_key(date_parse("1990/06/01"), 0);
  needs.name_separator = separator;
  Totals totals;
  error->clear();
  if (!scan_log(path.c_str(), needs, &totals, error, stretches)) return "failed";
  return totals_text(totals);
}

}  // namespace

TEST(LogScanTest, StretchesGiveTheTotalsOfOnePass) {
  // Few names, and more than a table looks up at once.
  for (int names : {700, 6000}) {
    SCOPED_TRACE(names);
    LogShape shape;
    shape.lines = 40000;
    shape.names = names;
    shape.seed = 11;
    std::string log = generate_log(shape);
    // Awkward bytes where stretch ends may fall: a line of 300 bytes, CRs,
    // a NUL, and the same call (date and minute) in several stretches.
    std::string same_call = "2027/12/28  23:59:00  [00:01:00]      10 円 [0000-00-0001] SAME MINUTE ";
    for (size_t at = log.size() / 7; at < log.size(); at += log.size() / 7) {
      at = log.find('\n', at) + 1;
      log.insert(at, same_call + std::to_string(at) + "\r\n" + std::string(300, 'x') + "\r\r\n" + std::string(1, '\0') + "\r\n");
    }
    std::string path = make_temp_dir() + "/BIG.TEL";
    write_file(path, log);
    std::string error;
    std::string one_pass = scanned(path, 1, &error);
    ASSERT_EQ(error, "");
    ASSERT_GT(one_pass.size(), 1000u);
    for (int stretches : {2, 3, 5, 8, 13}) EXPECT_EQ(scanned(path, stretches, &error), one_pass) << stretches;
    // A name separator changes the names in every stretch alike.
    one_pass = scanned(path, 1, &error, " [");
    EXPECT_EQ(scanned(path, 6, &error, " ["), one_pass);
  }
}

TEST(LogScanTest, NothingAfterTheEndByteCounts) {
  LogShape shape;
  shape.lines = 20000;
  shape.seed = 3;
  std::string log = generate_log(shape);
  std::string path = make_temp_dir() + "/END.TEL";
  write_file(path, log.substr(0, log.size() / 3));
  std::string error;
  std::string first_third = scanned(path, 1, &error);
  // The 0x1A a third of the way in: later stretches are read but not added.
  write_file(path, log.substr(0, log.size() / 3) + "\x1a" + log.substr(log.size() / 3));
  for (int stretches : {1, 2, 4, 7}) EXPECT_EQ(scanned(path, stretches, &error), first_third) << stretches;
}

// Stretches after the 0x1A meet months far later than any that counts,
// and share them while the first stretch still reads the calls of the
// window that does count: the names by month still hold those calls.
TEST(LogScanTest, MonthsAfterTheEndByteLeaveTheNamesByMonthAlone) {
  LogShape shape;
  shape.lines = 60000;  // 1988 to about 2010, read for milliseconds
  shape.seed = 5;
  std::string counted = generate_log(shape) + "2011/01/05  10:00:00  [00:05:00]     120 円 [0000-00-0001] LAST ONE\r\n";
  std::string later;
  for (int i = 0; i < 60000; ++i) later += "2030/06/05  10:00:00  [00:05:00]      10 円 [0000-00-0001] LATER\r\n";
  std::string path = make_temp_dir() + "/END.TEL";
  write_file(path, counted);
  std::string error;
  std::string one_pass = scanned(path, 1, &error);
  ASSERT_NE(one_pass.find("LAST ONE"), std::string::npos);
  write_file(path, counted + "\x1a" + later);
  for (int stretches : {2, 3, 4}) EXPECT_EQ(scanned(path, stretches, &error), one_pass) << stretches;
}

// A UTF-8 copy of a log reads as the CP932 original, in one pass and in
// stretches, with lines that stayed CP932 in it (summary lines appended
// by -F) taken as they stand, also where a chunk ends inside a character,
// and so are lines too long to hold that are not well-formed UTF-8 only
// at their end.
TEST(LogScanTest, Utf8LogReadsAsItsCp932Original) {
  LogShape shape;
  shape.lines = 40000;
  shape.seed = 5;
  const std::string generated = generate_log(shape);
  const std::string long_line = utf8_records_line(1600) + "\xff\r\n";
  std::string cp932, utf8;
  size_t line_number = 0;
  for (size_t at = 0; at < generated.size(); ++line_number) {
    size_t end = generated.find('\n', at);
    end = end == std::string::npos ? generated.size() : end + 1;
    std::string line = generated.substr(at, end - at);
    bool keep = utf8.size() > kDetectBytes && line.find("回") != std::string::npos && line_number % 3 == 0;
    if (line_number == 9000 || line_number == 20000) {
      cp932 += long_line;
      utf8 += long_line;
    }
    cp932 += line;
    utf8 += keep ? line : sjis_to_utf8(line);
    at = end;
  }
  ASSERT_NE(utf8, cp932);
  const std::string dir = make_temp_dir();
  write_file(dir + "/CP932.TEL", cp932);
  std::string error;
  const std::string original = scanned(dir + "/CP932.TEL", 1, &error);
  ASSERT_EQ(error, "");
  // With a byte-order mark in front too, which only the first stretch meets.
  for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
    write_file(dir + "/UTF8.TEL", mark + utf8);
    for (int stretches : {1, 3, 8})
      EXPECT_EQ(scanned(dir + "/UTF8.TEL", stretches, &error), original) << stretches << " " << mark.size();
  }
}

// Standard input that is a file at its start reads as the file named, in
// stretches; one that was read into reads from where it stands, in one pass
// to its end. Either way it is left past what counted, at the file's end or
// past a 0x1A, for the next reader of the same file.
TEST(LogScanTest, StandardInputThatIsAFileReadsAsTheFileNamed) {
  LogShape shape;
  shape.lines = 40000;
  shape.seed = 13;
  const std::string log = generate_log(shape);
  const size_t read_into = log.find('\n', log.size() / 3) + 1;
  const std::string dir = make_temp_dir();
  write_file(dir + "/WHOLE.TEL", log);
  write_file(dir + "/REST.TEL", log.substr(read_into));
  write_file(dir + "/END.TEL", log.substr(0, read_into) + "\x1a" + log.substr(read_into));
  std::string error;
  const std::string whole = scanned(dir + "/WHOLE.TEL", 1, &error);
  const std::string rest = scanned(dir + "/REST.TEL", 1, &error);
  ASSERT_NE(whole, rest);

  struct Read {
    std::string totals;
    off_t left_at;  // standard input's offset after the read
  };
  // scan_log of standard input open on name, first moved to offset.
  auto read_standard_input = [&](const std::string& name, off_t offset, int stretches) {
    int saved = dup(STDIN_FILENO);
    int file = open((dir + "/" + name).c_str(), O_RDONLY);
    EXPECT_GE(saved, 0);
    EXPECT_GE(file, 0);
    EXPECT_EQ(dup2(file, STDIN_FILENO), STDIN_FILENO);
    EXPECT_EQ(lseek(STDIN_FILENO, offset, SEEK_SET), offset);
    Read read{scanned(kStandardInput, stretches, &error), lseek(STDIN_FILENO, 0, SEEK_CUR)};
    dup2(saved, STDIN_FILENO);
    close(saved);
    close(file);
    return read;
  };
  const off_t size = static_cast<off_t>(log.size());
  for (int stretches : {1, 4}) {
    SCOPED_TRACE(std::to_string(stretches) + " stretches");
    Read named = read_standard_input("WHOLE.TEL", 0, stretches);
    EXPECT_EQ(named.totals, whole);
    EXPECT_EQ(named.left_at, size);
    Read read_into_first = read_standard_input("WHOLE.TEL", static_cast<off_t>(read_into), stretches);
    EXPECT_EQ(read_into_first.totals, rest);
    EXPECT_EQ(read_into_first.left_at, size);
    Read ended_early = read_standard_input("END.TEL", 0, stretches);
    EXPECT_EQ(ended_early.totals, scanned(dir + "/END.TEL", 1, &error));
    EXPECT_GT(ended_early.left_at, static_cast<off_t>(read_into));
    EXPECT_LE(ended_early.left_at, size + 1);
  }
}

TEST(LineHandlersTest, TheParseDetailFollowsTheNeeds) {
  struct Case {
    bool bbs, recent, months, call_patterns, debug_lines;
    ParseDetail detail;
  } cases[] = {
      {false, false, true, false, false, ParseDetail::kMonthSums},
      {false, false, false, false, false, ParseDetail::kMonthSums},
      {true, false, true, false, false, ParseDetail::kFull},
      {false, true, false, false, false, ParseDetail::kFull},
      {false, false, true, true, false, ParseDetail::kFull},
      {false, false, true, false, true, ParseDetail::kFull},
  };
  for (const Case& c : cases) {
    LineNeeds needs;
    needs.bbs = c.bbs;
    needs.recent = c.recent;
    needs.months = c.months;
    needs.call_patterns = c.call_patterns;
    needs.debug_lines = c.debug_lines;
    EXPECT_EQ(parse_detail_of(needs), c.detail) << c.bbs << c.recent << c.months << c.call_patterns << c.debug_lines;
  }
}

// The month table and the days read without start times and names (what
// -F and the month and day reports read) are the ones read with every field.
TEST(LineHandlersTest, TheMonthTableAndTheDaysNeedNoStartTimesOrNames) {
  LogShape shape;
  shape.lines = 30000;
  shape.seed = 9;
  std::string path = make_temp_dir() + "/MONTHS.TEL";
  write_file(path, generate_log(shape));
  auto month_table = [&](bool everything, int stretches) {
    LineNeeds needs;
    needs.months = needs.days = true;
    needs.bbs = needs.recent = needs.call_patterns = everything;
    needs.closing_offset = 12;
    Totals totals;
    std::string error;
    EXPECT_TRUE(scan_log(path.c_str(), needs, &totals, &error, stretches)) << error;
    std::string out;
    for (const MonthTotal* m : totals.months())
      out += std::to_string(m->key) + " " + std::to_string(m->sums.fee) + " " + std::to_string(m->sums.minutes) +
             " " + std::to_string(m->sums.count) + "\n";
    return out + call_days_text(totals.call_days());
  };
  const std::string full = month_table(true, 1);
  ASSERT_GT(full.size(), 100u);
  for (int stretches : {1, 3}) EXPECT_EQ(month_table(false, stretches), full) << stretches;
}

namespace {

// The totals of the log at path read with the this-month table following
// an archive under the clock's month clock_month (take_this_month then
// choosing the month of the newest record), or, with clock_month 0, read
// for the month of today given.
std::string scanned_as_of(const std::string& path, int stretches, int closing_day, MonthKey clock_month,
                          DosDate today = 0) {
  ReportPeriod period = report_period(clock_month != 0 ? 0 : today, TodaySource::kOption, closing_day);
  LineNeeds needs;
  needs.bbs = needs.recent = needs.months = true;
  needs.closing_offset = period.closing_offset;
  needs.this_month = clock_month != 0 ? clock_month : period.this_month;
  needs.follow_archive = clock_month != 0;
  Totals totals;
  std::string error;
  if (!scan_log(path.c_str(), needs, &totals, &error, stretches)) return "failed";
  if (needs.follow_archive) {
    period.this_month = clock_month;
    period.today_source = TodaySource::kClock;
    totals.take_this_month(as_of_last_call(period, totals.newest_day(), totals.newest_real_day()).this_month);
  }
  return totals_text(totals);
}

}  // namespace

// However the stretches fall, the this-month table of an archived log is
// the one a read told its month from the start gathers, and so is a live
// log's; days that are none (1994/13/02 counts in 1995/01) and a 1980/01
// call that wraps included.
TEST(LogScanTest, AnArchivesMonthTableIsTheTableOfItsLastDay) {
  std::string log = "1980/01/05  10:00:00  [00:10:00]     100 円 [1234-56-7890] WRAPPED\r\n";
  const char* names[] = {"A", "B", "C", "D", "E"};
  int n = 0;
  for (int month = 0; month < 25; ++month) {
    for (int day = 1; day <= 28; day += 3) {
      char date[16];
      std::snprintf(date, sizeof date, "%04d/%02d/%02d", 1993 + month / 12, month % 12 + 1, day);
      for (int call = 0; call < 40; ++call, ++n)
        log += std::string(date) + "  10:00:00  [00:0" + std::to_string(n % 10) + ":00]     " +
               std::to_string(100 + n % 900) + " 円 [1234-56-7890] " + names[n % 5] + "\r\n";
    }
    // Days that are none, among the real ones and far from their own.
    if (month == 23 || month == 10) log += "1994/13/02  10:00:00  [00:07:00]     700 円 [1234-56-7890] DAMAGED\r\n";
    if (month == 20) log += "1994/09/31  10:00:00  [00:03:00]     300 円 [1234-56-7890] DAMAGED\r\n";
  }
  log += "1995/00/05  10:00:00  [00:02:00]     200 円 [1234-56-7890] DAMAGED\r\n";
  // The last month's calls also come first: the first stretch holds the
  // newest day.
  log = log.substr(log.find("1995/01/01")) + log;
  std::string path = make_temp_dir() + "/OLD.TEL";
  write_file(path, log);
  // The clock years later, the month after the last call's and its own.
  const struct {
    const char* clock;
    const char* today;  // the rule's
  } clocks[] = {{"2027/01/15", "1995/01/28"}, {"1995/02/10", "1995/02/10"}, {"1995/01/30", "1995/01/30"}};
  for (const auto& c : clocks) {
    for (int closing_day : {0, 10, 20, 31}) {
      SCOPED_TRACE(std::string(c.clock) + " -D" + std::to_string(closing_day));
      int offset = report_period(0, TodaySource::kOption, closing_day).closing_offset;
      std::string told = scanned_as_of(path, 1, closing_day, 0, date_parse(c.today));
      for (int stretches : {1, 2, 3, 5, 8})
        EXPECT_EQ(scanned_as_of(path, stretches, closing_day, month_key(date_parse(c.clock), offset)), told) << stretches;
    }
  }
}

// A run that needs the month table alone reads each line with
// add_month_line: its tables, its count and its noted days must be those
// of add_line, on a log whose day changes on every line, an ordinary one
// and lines that the word-at-a-time parse does not take (days that are
// none, summary lines, odd fields), under closing days that move days
// into the next or the previous month, with and without a clock to follow.
TEST(LogScanTest, AMonthsOnlyLineIsAddedAsAddLineAddsIt) {
  LogShape daily;
  daily.lines = 5000;
  daily.day_every_line = true;
  std::string odd = record("1994/13/02", "10:00:00", 5, 100, "A") + record("1994/02/30", "23:59:59", 61, 9999999, "B") +
                    record("1994-03-01", "1:00:00", 1, 10, "C") + record("1994/03/01", "10:00:00", 1, -5, "D") +
                    record("1980/01/05", "00:00:29", 0, 0, "E") +
                    "1994-03-00      7 回  [01:00:00]     500 円 [0000-00-0000] 1994-03-00 \r\n"
                    "1994/03/0411:00:00 00:10:00      120 NAME            tail of fifteen\r\n"
                    "1994/03/04  short\r\n";
  const std::string logs[] = {generate_log(daily), generated_log(5000, 150, 3), odd + generated_log(300, 10, 4) + odd};
  for (const std::string& log : logs) {
    for (int closing_day : {5, 20, 31}) {
      for (bool follow : {false, true}) {
        SCOPED_TRACE(std::to_string(closing_day) + (follow ? " follow" : ""));
        LineNeeds needs;
        needs.months = true;
        needs.closing_offset = closing_offset_of(closing_day);
        needs.this_month = month_key(date_parse("1994/03/05"), needs.closing_offset);
        needs.follow_archive = follow;
        ASSERT_TRUE(needs_months_only(needs));
        Totals fast;
        Totals plain;
        for (size_t at = 0; at < log.size();) {
          size_t lf = log.find('\n', at);
          size_t end = log.find_last_not_of('\r', lf - 1) + 1;
          std::string line = log.substr(at, end - at);  // ends in a NUL, as the reader's pieces end
          add_month_line(line.c_str(), line.size(), needs, &fast);
          add_line(line.c_str(), line.size(), needs, ParseDetail::kMonthSums, &plain);
          at = lf + 1;
        }
        EXPECT_GT(plain.months().size(), 3u);
        EXPECT_EQ(totals_text(fast), totals_text(plain));
        EXPECT_EQ(fast.records(), plain.records());
        EXPECT_EQ(fast.newest_day(), plain.newest_day());
        EXPECT_EQ(fast.newest_real_day(), plain.newest_real_day());
      }
    }
  }
}
