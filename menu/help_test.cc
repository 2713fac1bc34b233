// davomenu --help lists every code the menu offers.
#include "menu/help.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "menu/menu_entries.h"
#include "tests/support/capture.h"

namespace {

TEST(MenuHelp, ListsEveryCodeOfTheMenuTable) {
  std::string help = captured_output(print_menu_help);
  EXPECT_EQ(help.rfind("usage: davomenu ", 0), 0u);
  for (int row = 0; menu_query(row, '?'); ++row) {
    auto code = reinterpret_cast<const char*>(menu_query(row, 'R'));
    if (code == nullptr) continue;
    // The newline and the padding to six columns pin the whole code: "M" needs five spaces after
    // it, so no longer code that starts or ends with M can pass for it.
    std::string line = "\n  " + std::string(code) + std::string(6 - std::strlen(code), ' ');
    EXPECT_NE(help.find(line), std::string::npos) << code;
  }
}

}  // namespace
