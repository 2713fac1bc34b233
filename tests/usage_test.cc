// --help and --version of both programs, and the arguments that stay
// ignored beside them.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/fixtures.h"
#include "tests/support/program_run.h"

namespace {

const std::string kLog = fixture(kLayoutsAndSummary);

TEST(Usage, HelpAndVersionAnswerOnStandardOutput) {
  const struct {
    const char* program;
    const char* name;
  } programs[] = {{kDavoPath, "davo"}, {kDavoMenuPath, "davomenu"}};
  for (const auto& p : programs) {
    // Anywhere among other arguments, and before any banner or menu.
    RunResult help = run_program({p.program, "-TODAY=1994/03/05", "--help", "-V"});
    EXPECT_EQ(help.status, 0) << p.name;
    EXPECT_EQ(help.err, "") << p.name;
    EXPECT_EQ(help.out.rfind(std::string("usage: ") + p.name + " [", 0), 0u) << help.out;
    for (const char* code : {"BM", "BX", "BGM", "BGX", "T0", "TGP", "TGR", "M", "X", "F"})
      EXPECT_NE(help.out.find("\n  " + std::string(code) + " "), std::string::npos) << p.name << " " << code;
    EXPECT_NE(help.out.find("NO_COLOR"), std::string::npos) << p.name;
    EXPECT_NE(help.out.find("Exit status"), std::string::npos) << p.name;
    // Every line fits a terminal of 80 columns.
    for (size_t start = 0, end; (end = help.out.find('\n', start)) != std::string::npos; start = end + 1)
      EXPECT_LE(end - start, 79u) << p.name << ": " << help.out.substr(start, end - start);

    // -h and -help alone are the same request.
    for (const char* word : {"-h", "-help"}) {
      RunResult short_help = run_program({p.program, word});
      EXPECT_EQ(short_help.status, 0) << p.name << " " << word;
      EXPECT_TRUE(short_help.out == run_program({p.program, "--help"}).out) << p.name << " " << word;
    }

    RunResult version = run_program({p.program, "--version"});
    EXPECT_EQ(version.status, 0) << p.name;
    // The version that the banner shows, and this build's own.
    EXPECT_EQ(version.out, std::string(p.name) + " 3.1 (Linux build " DAVO_VERSION ")\n");
  }
}

TEST(Usage, OtherDoubleDashWordsAreStillIgnored) {
  std::vector<std::string> plain = {kDavoPath, "-TODAY=1994/03/05", "-MBM,X", kLog};
  std::vector<std::string> more = plain;
  more.insert(more.begin() + 1, {"--word", "--", "--helpme", "--version=2"});
  RunResult expected = run_program(plain);
  RunResult run = run_program(more);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, expected.out);
  ASSERT_NE(expected.out.find("DAVO version"), std::string::npos);

  // The menu drops them too: they reach no slot, so no launch carries them.
  RunOptions keys;
  keys.input = "1q";
  RunResult menu = run_program({kDavoMenuPath, "--word", "--", "-D20"}, keys);
  EXPECT_EQ(menu.status, 0);
  EXPECT_NE(menu.out.find("davo     -D20"), std::string::npos);
  EXPECT_EQ(menu.out.find("--"), std::string::npos);
}

}  // namespace
