// Running davo's exports and reading them back with real parsers, for the
// export tests.
#ifndef DAVO_TESTS_SUPPORT_EXPORT_RUN_H
#define DAVO_TESTS_SUPPORT_EXPORT_RUN_H

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/davo_run.h"
#include "tests/support/fixtures.h"
#include "tests/support/log_builder.h"
#include "tests/support/program_run.h"

namespace export_test {

using nlohmann::json;

const char kClosingDay[] = "-D20";

// Closing day 20 and today 5 March: the December call counts in January,
// the one of 21 February in March; November stands as a summary line,
// December has no month of its own and February costs nothing.
inline std::string mixed_log() {
  return write_log("1993-11-00      5 回  [02:00:00]    1200 円 [0000-00-0000] 1993-11-00 \r\n" +
                   record("1993/12/25", "21:00:00", 30, 250, "草の根ネット") +
                   record("1994/01/05", "22:10:00", 10, 100, "ＰＣ通信ひろば") +
                   record("1994/02/10", "20:00:00", 5, 0, "FREE NET") +
                   record("1994/02/21", "21:30:00", 20, 180, "草の根ネット") +
                   record("1994/03/01", "23:59:00", 3, 40, "ＰＣ通信ひろば"));
}

// davo with today, the arguments and the log.
inline RunResult run_davo(const std::string& log, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {kDavoPath, std::string("-TODAY=") + kToday};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back(log);
  return run_program(argv);
}

// The document of davo --json with the arguments; a test fails on invalid JSON.
inline json run_json(const std::string& log, const std::vector<std::string>& args = {}) {
  std::vector<std::string> all = {"--json"};
  all.insert(all.end(), args.begin(), args.end());
  RunResult result = run_davo(log, all);
  EXPECT_EQ(result.status, 0) << result.err;
  return json::parse(result.out);
}

// Why support/export_check.py cannot read the files of command here, or
// empty: it needs python3, and html5lib for a page.
inline std::string checker_missing(const std::string& command) {
  if (std::string(PYTHON_PATH).empty()) return "python3 is not installed (scripts/install-deps --test installs it)";
  if (command == "html" && run_program({PYTHON_PATH, "-c", "import html5lib"}).status != 0)
    return "python3-html5lib is not installed (scripts/install-deps --test installs it)";
  return "";
}

// Skips the test, with the reason, where the export checker cannot run.
#define SKIP_WITHOUT_CHECKER(command)                                            \
  if (std::string why = export_test::checker_missing(command); !why.empty()) \
  GTEST_SKIP() << why

// What support/export_check.py reads from the file at path with its
// command "csv", "html", "png" or "words".
inline json export_check(const std::string& command, const std::string& path) {
  RunResult result = run_program({PYTHON_PATH, EXPORT_CHECK, command, path});
  EXPECT_EQ(result.status, 0) << command << ": " << result.err;
  return json::parse(result.out.empty() ? "null" : result.out);
}

// Writes bytes to a new file and reads it with export_check.
inline json check_bytes(const std::string& command, const std::string& bytes) {
  std::string path = make_temp_dir() + "/export." + command;
  write_file(path, bytes);
  return export_check(command, path);
}

}  // namespace export_test

#endif
