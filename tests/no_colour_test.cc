// NO_COLOR keeps every colour sequence off and changes no other byte.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/fixtures.h"
#include "tests/support/program_run.h"

namespace {

const std::string kLog = fixture(kLayoutsAndSummary);

std::string without(std::string text, const std::string& sequence) {
  for (size_t at; (at = text.find(sequence)) != std::string::npos;) text.erase(at, sequence.size());
  return text;
}

TEST(NoColour, TheDefaultListDiffersOnlyInColourSequences) {
  const struct {
    const char* hardware;
    const char* row_colour;
  } cases[] = {{"-HDOS_V", "\033[44m"}, {"-HPC_98", "\033[32m"}, {"-HMSDOS", nullptr}};
  for (const auto& c : cases) {
    std::vector<std::string> argv = {kDavoPath, "-TODAY=1994/03/05", c.hardware, kLog};
    RunOptions plain;
    plain.unset = {"NO_COLOR"};
    RunOptions empty;
    empty.env = {{"NO_COLOR", ""}};
    RunOptions off;
    off.env = {{"NO_COLOR", "1"}};
    RunResult coloured = run_program(argv, plain);
    RunResult uncoloured = run_program(argv, off);
    ASSERT_EQ(coloured.status, 0);
    EXPECT_EQ(uncoloured.status, 0);

    // The pauses' colour, and the rows' colour where the hardware has one.
    std::string expected = without(coloured.out, "\033[45m");
    EXPECT_NE(expected, coloured.out) << c.hardware;
    if (c.row_colour != nullptr) {
      EXPECT_NE(coloured.out.find(c.row_colour), std::string::npos) << c.hardware;
      expected = without(expected, c.row_colour);
    }
    EXPECT_EQ(uncoloured.out, expected) << c.hardware;
    // The resets and the unknown code's marker stay.
    EXPECT_NE(uncoloured.out.find("\033[00m"), std::string::npos);
    EXPECT_NE(uncoloured.out.find("\033[07m?? (@o@) ?\?"), std::string::npos);
    // An empty value is the same as none.
    EXPECT_EQ(run_program(argv, empty).out, coloured.out) << c.hardware;
  }
}

}  // namespace
