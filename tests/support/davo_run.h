// Runs of davo on a log for the report tests.
#ifndef DAVO_TESTS_SUPPORT_DAVO_RUN_H
#define DAVO_TESTS_SUPPORT_DAVO_RUN_H

#include <string>
#include <vector>

#include "tests/support/program_run.h"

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

#endif
