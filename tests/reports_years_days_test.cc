// The year table (Y) and the days of the month (TD), this build's own
// codes: expected screens, and their figures against T0's months and the
// exports' days.
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/calendar.h"
#include "tests/support/davo_run.h"
#include "tests/support/fixtures.h"
#include "tests/support/screen.h"

namespace {

// Today for the twenty-year log: its last month, half over.
const char kYearsToday[] = "2009/12/15";

// Two hours every day of twenty years, 1988 to 2007, at 1,200 yen a
// call: an archive whose totals (876,600 minutes, 8,766,000 yen) outgrow
// a year's fields.
std::string heavy_years_log() {
  std::string log;
  for (int year = 1988; year < 2008; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= days_in_month(year, month); ++day)
        log += record(date(year, month, day), "21:00:00", 120, 1200, "HEAVY");
  return write_log(log);
}

// What davo --plain writes after its banner of six lines.
std::string plain_reports(const std::string& log, const std::string& today, std::vector<std::string> args) {
  args.insert(args.begin(), "--plain");
  std::string out = run_reports(log, today, args);
  size_t at = 0;
  for (int line = 0; line < 6 && at != std::string::npos; ++line) at = out.find('\n', at) + 1;
  return out.substr(at);
}

std::vector<std::string> plain_lines(const std::string& log, const std::string& today, std::vector<std::string> args) {
  std::istringstream out(plain_reports(log, today, args));
  std::vector<std::string> lines;
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  return lines;
}

long number_at(const std::string& line, size_t at, size_t width) {
  return std::strtol(line.substr(at, width).c_str(), nullptr, 10);
}

bool digits_at(const std::string& line, size_t at, size_t n) {
  if (line.size() < at + n) return false;
  for (size_t i = at; i < at + n; ++i)
    if (line[i] < '0' || line[i] > '9') return false;
  return true;
}

// A row's figures: minutes, yen, calls, and the yen of an average
// completed month (years only).
struct Figures {
  long minutes, yen, calls, month_yen;
  bool operator==(const Figures& o) const {
    return minutes == o.minutes && yen == o.yen && calls == o.calls && month_yen == o.month_yen;
  }
};
std::ostream& operator<<(std::ostream& out, const Figures& f) {
  return out << f.minutes << "/" << f.yen << "/" << f.calls << "/" << f.month_yen;
}

TEST(YearsAndDays, ScreensAreTheExpectedOnes) {
  const struct {
    std::string log, today, code, expected;
  } cases[] = {
      {std::string(SAMPLE_DIR) + "/PELKO.TEL", "1994/03/05", "-MY", "years_sample.txt"},
      {std::string(SAMPLE_DIR) + "/PELKO.TEL", "1994/03/05", "-MTD", "days_sample.txt"},
      {years_log(), kYearsToday, "-MY", "years_twenty.txt"},
      {years_log(), kYearsToday, "-MTD", "days_twenty.txt"},
      {heavy_years_log(), "2007/12/31", "-MY", "years_heavy.txt"},
  };
  for (const auto& c : cases) {
    std::string out = plain_reports(c.log, c.today, {c.code});
    EXPECT_EQ(out, read_file(fixture("expected/" + c.expected))) << c.expected;
  }
}

// Each year's row holds the sums of T0's months of that year, and the yen
// of its average completed month with a fee; under a closing day and a
// period that cuts years too.
TEST(YearsAndDays, YearsAddUpTheMonthTablesMonths) {
  const std::string log = years_log();
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {}, {"-D20"}, {"-D5"}, {"--begin=1995/07/10", "--end=2003/04"}}) {
    std::string label = args.empty() ? "none" : args[0];
    std::map<int, Figures> by_year;
    std::map<int, std::pair<long, long>> completed;  // yen and months
    std::vector<std::string> months = plain_lines(log, kYearsToday, [&] {
      auto a = args;
      a.push_back("-MT0");
      return a;
    }());
    for (const std::string& line : months) {
      // "    yyyy/mm/00 |" then minutes, yen and calls.
      if (!digits_at(line, 4, 4) || line.compare(8, 1, "/") != 0 || line.compare(14, 2, " |") != 0) continue;
      int year = static_cast<int>(number_at(line, 4, 4));
      Figures month{number_at(line, 16, 8), number_at(line, 25, 8), number_at(line, 34, 5), 0};
      Figures& sums = by_year[year];
      sums.minutes += month.minutes;
      sums.yen += month.yen;
      sums.calls += month.calls;
      if (line.compare(4, 7, "2009/12") != 0 && month.yen != 0) {
        completed[year].first += month.yen;
        ++completed[year].second;
      }
    }
    for (auto& [year, sums] : by_year) {
      auto [yen, n] = completed[year];
      // In 10-yen units, rounded half up, then yen again.
      sums.month_yen = n == 0 ? 0 : (yen / 10 + n / 2) / n * 10;
    }
    ASSERT_GE(by_year.size(), 8u) << label;
    std::map<int, Figures> rows;
    std::vector<int> order;
    args.push_back("-MY");
    for (const std::string& line : plain_lines(log, kYearsToday, args)) {
      if (!digits_at(line, 0, 4) || line[4] != '|') continue;
      int year = static_cast<int>(number_at(line, 0, 4));
      order.push_back(year);
      rows[year] = Figures{number_at(line, 5, 5), number_at(line, 10, 7), number_at(line, 17, 5), number_at(line, 22, 6)};
    }
    EXPECT_EQ(rows, by_year) << label;
    // The total line adds up every year listed, the current month too.
    Figures sum{0, 0, 0, 0}, total{0, 0, 0, 0};
    for (const auto& year : by_year) {
      sum.minutes += year.second.minutes;
      sum.yen += year.second.yen;
      sum.calls += year.second.calls;
    }
    const char* total_format = u8"合計|ｱｸｾｽmin %ld TelFee %ld cnt %ld";
    size_t totals = 0;
    for (const std::string& line : plain_lines(log, kYearsToday, args))
      totals += std::sscanf(line.c_str(), total_format, &total.minutes, &total.yen, &total.calls) == 3;
    EXPECT_EQ(totals, 1u) << label;
    EXPECT_EQ(total, sum) << label;
    for (size_t i = 1; i < order.size(); ++i) EXPECT_GT(order[i - 1], order[i]) << label;
  }
}

// TD's days, from the month's first day under each closing rule to today,
// are the exports' days of that month, a day without calls at zero; the
// summary lines of the month are in neither.
TEST(YearsAndDays, DaysAreTheExportsDaysOfTheMonth) {
  const std::string log = years_log();
  const struct {
    std::vector<std::string> args;
    const char* first;
    size_t days;
  } cases[] = {
      {{}, "2009/12/01", 15},
      {{"-D20"}, "2009/11/20", 26},  // days from the 20th on are the next month's
      {{"-D5"}, "2009/12/06", 10},   // days up to the 5th are the month before's
      {{"--begin=2009/12/07"}, "2009/12/01", 15},
      {{"-D20", "--end=2009/11/30"}, "2009/11/20", 26},
  };
  for (const auto& c : cases) {
    std::string label = c.args.empty() ? "none" : c.args.back();
    std::map<std::string, Figures> exported;
    std::vector<std::string> argv = {kDavoPath, std::string("-TODAY=") + kYearsToday, "--csv=days"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.push_back(log);
    std::istringstream csv_text(run_program(argv).out);
    std::vector<std::string> csv;
    for (std::string line; std::getline(csv_text, line);) csv.push_back(line);
    ASSERT_EQ(csv.at(0), "date,fee_yen,minutes,calls\r") << label;
    for (size_t i = 1; i < csv.size(); ++i) {
      // yyyy-mm-dd,yen,minutes,calls
      std::string day = csv[i].substr(0, 10);
      day[4] = day[7] = '/';
      long yen, minutes, calls;
      ASSERT_EQ(std::sscanf(csv[i].c_str() + 11, "%ld,%ld,%ld", &yen, &minutes, &calls), 3) << csv[i];
      exported[day] = Figures{minutes, yen, calls, 0};
    }
    std::vector<std::string> rows;
    Figures total{0, 0, 0, 0};
    auto args = c.args;
    args.push_back("-MTD");
    for (const std::string& line : plain_lines(log, kYearsToday, args)) {
      if (!digits_at(line, 0, 4) || line.size() < 11 || line[10] != '|') continue;
      std::string day = line.substr(0, 10);
      rows.push_back(day);
      Figures shown{number_at(line, 11, 5), number_at(line, 16, 8), number_at(line, 24, 4), 0};
      Figures want = exported.count(day) != 0 ? exported[day] : Figures{0, 0, 0, 0};
      EXPECT_EQ(shown, want) << label << " " << day;
      total.minutes += shown.minutes;
      total.yen += shown.yen;
      total.calls += shown.calls;
    }
    ASSERT_EQ(rows.size(), c.days) << label;
    EXPECT_EQ(rows.front(), c.first) << label;
    EXPECT_EQ(rows.back(), kYearsToday) << label;
    std::string out = plain_reports(log, kYearsToday, args);
    char total_line[64];
    std::snprintf(total_line, sizeof total_line, "(%2zu) |%5ld%7ld0%4ld|", c.days, total.minutes, total.yen / 10,
                  total.calls);
    EXPECT_NE(out.find(total_line), std::string::npos) << label << "\n" << out;
  }
}

// Where today's month key wraps past 2107 or before 1980 it names days
// 128 years apart; TD runs to today on today's side, with today's calls.
TEST(YearsAndDays, DaysOfAWrappedMonthRunToToday) {
  const std::string log = write_log(record("1980/01/02", "10:00:00", 10, 100, "OLD") +
                                    record("2107/12/30", "10:00:00", 20, 200, "NEW"));
  const struct {
    const char* today;
    const char* closing_day;
    const char* first;
    const char* called;  // the call's row
  } cases[] = {
      {"1980/01/05", "-D10", "1980/01/01", "1980/01/02|   10     100   1|"},
      {"2107/12/31", "-D20", "2107/12/20", "2107/12/30|   20     200   1|"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> rows;
    bool called = false;
    for (const std::string& line : plain_lines(log, c.today, {c.closing_day, "-MTD"})) {
      if (!digits_at(line, 0, 4) || line.size() < 11 || line[10] != '|') continue;
      rows.push_back(line.substr(0, 10));
      called = called || line.compare(0, std::strlen(c.called), c.called) == 0;
    }
    ASSERT_FALSE(rows.empty()) << c.today;
    EXPECT_EQ(rows.front(), c.first) << c.today;
    EXPECT_EQ(rows.back(), c.today) << c.today;
    EXPECT_TRUE(called) << c.today;
  }
}

// Both page as T0 does; TD's line about the summary lines leaves its first
// page one row fewer. In one-screen mode each report fits the screen.
TEST(YearsAndDays, BothPageLikeTheMonthTable) {
  const std::string log = years_log();
  const struct {
    const char* code;
    const char* today;
    size_t row_mark_at;  // the '|' after each row's year or date
    int rows, first_page, one_screen;
  } cases[] = {
      {"-MY", kYearsToday, 4, 20, 19, 16},
      {"-MTD", "2009/12/31", 10, 31, 18, 15},
  };
  for (const auto& c : cases) {
    std::string out = run_reports(log, c.today, {c.code});
    size_t prompt = out.find(kPressPrompt);
    ASSERT_NE(prompt, std::string::npos) << c.code;
    auto rows_in = [&](std::string text) {
      // A row after a page prompt is written over it.
      for (size_t at; (at = text.find(kPressPrompt)) != std::string::npos;) text.erase(at, kPressPrompt.size());
      int n = 0;
      for (size_t at = 0; (at = text.find(kEol, at)) != std::string::npos; at += kEol.size()) {
        size_t start = text.rfind('\n', at);
        start = start == std::string::npos ? 0 : start + 1;
        if (at - start > c.row_mark_at && text[start + c.row_mark_at] == '|' && text[start] >= '0' && text[start] <= '9')
          ++n;
      }
      return n;
    };
    EXPECT_EQ(rows_in(out.substr(0, prompt)), c.first_page) << c.code;
    EXPECT_EQ(rows_in(out), c.rows) << c.code;
    std::string one = run_reports(log, c.today, {"-L24x", c.code});
    EXPECT_EQ(one.find("\033[01;01H"), 0u) << c.code;
    EXPECT_EQ(rows_in(one), c.one_screen) << c.code;
    EXPECT_LE(count_of(one, "\n"), 23) << c.code;  // and the driver's pause is the 24th line
  }
}

}  // namespace
