// davo --help lists every code of the report table.
#include "report/help.h"

#include <gtest/gtest.h>

#include <string>

#include "report/report_table.h"
#include "tests/support/capture.h"

namespace {

TEST(DavoHelp, ListsEveryReportCodeOnALineOfItsOwn) {
  std::string help = captured_output(print_davo_help);
  EXPECT_EQ(help.rfind("usage: davo ", 0), 0u);
  int rows = 0;
  for (; report_mode(rows) != nullptr; ++rows) {
    std::string code = report_mode(rows)->code;
    std::string line = "\n  " + code + std::string(6 - code.size(), ' ');
    EXPECT_NE(help.find(line), std::string::npos) << code;
  }
  EXPECT_EQ(rows, 13);  // the design's eleven, then Y and TD
  EXPECT_EQ(help.find('\r'), std::string::npos);  // plain lines, not console lines
}

}  // namespace
