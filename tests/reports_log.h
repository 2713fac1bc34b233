// Writing call logs and running davo on them for the report tests.
#ifndef DAVO_TESTS_REPORTS_LOG_H
#define DAVO_TESTS_REPORTS_LOG_H

#include <cstdio>
#include <string>
#include <vector>

#include "report/log_layout.h"
#include "tests/support/program_run.h"

namespace reports_test {

// The end of every report line.
const std::string kEol = "\033[K\r\n";
// The page prompt, ending with CR only.
const std::string kPressPrompt =
    std::string(40, ' ') + "\033[45m" + std::string(10, '-') + " press any key " + std::string(10, '-') + "\033[00m\r";
// The pause between reports.
const std::string kPushPrompt = "\r" + std::string(23, ' ') + "\033[45m" + std::string(20, '=') + " push any key " +
                                std::string(20, '=') + "\033[00m\r\n";
const std::string kNoData = "データが有りません (@o@)\r\n";

// One layout-1 record: date yyyy/mm/dd, start hh:mm:ss, minutes, yen, name.
inline std::string record(const std::string& date, const std::string& start, int minutes, long yen,
                          const std::string& name) {
  std::string line = kRecordTemplate;
  line.replace(kDateColumn, kDateLength, date);
  line.replace(kLayout1StartColumn, start.size(), start);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  line.replace(kLayout1DurationColumn, 5, text);
  std::snprintf(text, sizeof text, "%*ld", static_cast<int>(kLayout1FeeWidth), yen);
  line.replace(kLayout1FeeColumn, kLayout1FeeWidth, text);
  return line + name + "\r\n";
}

// yyyy/mm/dd of a day.
inline std::string date(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", year, month, day);
  return text;
}

// The log of the worked example: January (10 calls, 300 minutes, 2500
// yen), March (2 calls, 40 minutes, 360 yen) and February (20 calls, 600
// minutes, 5000 yen), first met in that order.
inline std::string fixture(const std::string& name) { return std::string(FIXTURE_DIR) + "/" + name; }
const char kThreeMonths[] = "three_months_1994.tel";

// Writes text as a log in a new directory; its path.
inline std::string write_log(const std::string& text) {
  std::string path = make_temp_dir() + "/CALLS.TEL";
  write_file(path, text);
  return path;
}

// What davo writes after its banner of six lines.
inline std::string after_banner(const std::string& out) {
  size_t at = 0;
  for (int line = 0; line < 6 && at != std::string::npos; ++line) {
    at = out.find("\r\n", at);
    if (at != std::string::npos) at += 2;
  }
  return at == std::string::npos ? out : out.substr(at);
}

// Runs davo on a log with today and the extra arguments; the output after
// the banner.
inline std::string run_reports(const std::string& log, const std::string& today,
                               const std::vector<std::string>& args) {
  std::vector<std::string> argv = {kDavoPath, "-TODAY=" + today};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(log);
  return after_banner(run_program(argv).out);
}

// The same, with one report code.
inline std::string run_report(const std::string& log, const std::string& today, const std::string& code) {
  return run_reports(log, today, {"-M" + code});
}

// Counts the occurrences of text.
inline int count_of(const std::string& out, const std::string& text) {
  int n = 0;
  for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + text.size())) ++n;
  return n;
}

}  // namespace reports_test

#endif
