// Test inputs: the fixture logs, logs and settings files written for one test.
#ifndef DAVO_TESTS_SUPPORT_FIXTURES_H
#define DAVO_TESTS_SUPPORT_FIXTURES_H

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <string>

#include "tests/support/log_builder.h"
#include "tests/support/program_run.h"

// The path of a file of tests/fixtures.
inline std::string fixture(const std::string& name) { return std::string(FIXTURE_DIR) + "/" + name; }

// The three-month sample log: January (10 calls, 300 minutes, 2500
// yen), March (2 calls, 40 minutes, 360 yen) and February (20 calls, 600
// minutes, 5000 yen), first met in that order.
const char kThreeMonths[] = "three_months_1994.tel";
// Today for the three-month sample log: a Saturday in March.
const char kToday[] = "1994/03/05";
// Both record layouts and a summary line.
const char kLayoutsAndSummary[] = "layouts_and_summary.tel";

// Writes text as a log in a new directory; its path.
inline std::string write_log(const std::string& text) {
  std::string path = make_temp_dir() + "/CALLS.TEL";
  write_file(path, text);
  return path;
}

// A log of one call in each month from January 1980 on, for months months:
// a month table as long as wanted.
inline std::string month_log(int months) {
  std::string log;
  for (int i = 0; i < months; ++i) log += record(date(1980 + i / 12, i % 12 + 1, 10), "10:00:00", 10, 100, "MONTHLY");
  return write_log(log);
}

// Twenty years of one user's calls, 1990 to 15 December 2009: a call on
// about every third day, of 5 to 64 minutes (fewer in some years) at 10
// yen for each 3 minutes begun, on two BBSes; March 1995 is one summary
// line, and so is December 2009 besides its calls.
inline std::string years_log() {
  std::string log;
  const char kSummary[] = "%04d-%02d-00  %5d 回  [%02d:%02d:00] %7d 円 [0000-00-0000] %04d-%02d-00 \r\n";
  char text[96];
  for (int year = 1990; year < 2010; ++year) {
    for (int month = 1; month <= 12; ++month) {
      if (year == 1995 && month == 3) {
        std::snprintf(text, sizeof text, kSummary, year, month, 12, 7, 30, 1500, year, month);
        log += text;
        continue;
      }
      int last = month == 2 ? (year % 4 == 0 ? 29 : 28) : (month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31);
      if (year == 2009 && month == 12) last = 15;
      for (int day = 1 + (year + month) % 3; day <= last; day += 3) {
        int n = year * 372 + month * 31 + day;
        int minutes = 5 + n * 7 % (20 + year % 5 * 10);
        log += record(date(year, month, day), "21:00:00", minutes, (minutes + 2) / 3 * 10, n % 2 ? "NET-A" : "NET-B");
      }
    }
  }
  std::snprintf(text, sizeof text, kSummary, 2009, 12, 3, 1, 0, 240, 2009, 12);
  return write_log(log + text);
}

// yyyy/mm/dd of day in the local month months before today's (ahead for
// a negative months).
inline std::string months_ago(int months, int day) {
  std::time_t now = std::time(nullptr);
  std::tm local = *std::localtime(&now);
  int n = (local.tm_year + 1900) * 12 + local.tm_mon - months;
  return date(n / 12, n % 12 + 1, day);
}

// A settings file of the terminal program: the two length-prefixed pieces
// of the log path at offsets 468 and 1150 in filler bytes, cut to size.
inline std::string settings_file(const std::string& first, const std::string& second, size_t size = 1500,
                                 char filler = '\x7f') {
  std::string bytes(1500, filler);
  bytes[468] = static_cast<char>(first.size());
  bytes.replace(469, first.size(), first);
  bytes[1150] = static_cast<char>(second.size());
  bytes.replace(1151, second.size(), second);
  return bytes.substr(0, size);
}

#endif
