/*
 * Drives the menu table, the pause, the start-up and the key loop with scripted keys, and checks
 * the captured screen output and the option texts. A MenuSession empties the option texts and
 * program_dir when it is built, so a test that presets either must do so after that. One script
 * feeds the loop, the line input and the pause in turn, so a key goes to whichever of them reads
 * next.
 */
#include "menu/menu_entries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "menu/menu_test_support.h"

namespace {

// Five of the 19 rows have key 0 and add no character, which leaves the 14 keys.
TEST(MenuQuery, FourteenKeysInTableOrder) {
  std::string keys;
  int rows = 0;
  for (; menu_query(rows, '?'); ++rows)
    if (int key = static_cast<int>(menu_query(rows, 'M'))) keys += static_cast<char>(key);
  EXPECT_EQ(rows, 19);
  EXPECT_EQ(keys, "1234XMRTL[VEDH");
}

TEST(MenuQuery, SelectorsAnyCaseAndRowsOutsideAnswerNothing) {
  // Row 18 is the last one, and the lower-case selector is folded before the switch.
  EXPECT_STREQ(reinterpret_cast<const char*>(menu_query(18, 'r')), ",");
  EXPECT_STREQ(reinterpret_cast<const char*>(menu_query(0, 't')), "今月のBBS別通信データ一覧  ");
  EXPECT_EQ(menu_query(9, 'R'), 0);  // an option row has no code
  EXPECT_EQ(menu_query(0, 'Z'), 0);
  MenuSession session;
  for (int row : {-1, 19, 1000})
    for (int selector : {'?', 'T', 'R', 'M', 'X'}) EXPECT_EQ(menu_query(row, selector), 0) << row;
  EXPECT_EQ(session.out(), "");  // 'X' outside the table ran nothing
}

TEST(MenuQuery, RunningARowRunsItsAction) {
  MenuSession session;
  menu_query(17, 'x');
  // rfind from position 0 can match only there, so the output must begin with this text.
  EXPECT_EQ(session.out().rfind(" -H ", 0), 0u);
}

TEST(MenuPause, BarsOfMiddleDotsAndAnyKeyGoesOn) {
  std::string bar(20, static_cast<char>(0xA5));
  // NO_COLOR drops the colour but keeps the reset; an empty value is as unset.
  const struct {
    const char* no_colour;
    const char* colour;
  } cases[] = {{nullptr, "\033[45m"}, {"", "\033[45m"}, {"1", ""}};
  for (const auto& c : cases) {
    if (c.no_colour != nullptr)
      setenv("NO_COLOR", c.no_colour, 1);
    else
      unsetenv("NO_COLOR");
    MenuSession session("\033");
    menu_pause();
    // 23 spaces, two bars of 20 and the 14 characters of the prompt fill 77 columns.
    EXPECT_EQ(session.out(), "\r" + std::string(23, ' ') + c.colour + bar + " push any key " + bar + "\033[00m\r\n")
        << (c.no_colour ? c.no_colour : "unset");
  }
  unsetenv("NO_COLOR");
}

TEST(MenuStart, DropsReportListArgumentsAndKeepsTheOthers) {
  MenuSession session;
  // menu_start itself turns "-MBM" away; "-mBM" gets as far as take_argument, which has no slot
  // for 'm'.
  char name[] = "davomenu", m[] = "-MBM", v[] = "-V", lower[] = "-mBM", log[] = "LOG.TEL";
  char* argv[] = {name, m, v, lower, log, nullptr};
  menu_start(5, argv);
  EXPECT_STREQ(option_texts[kSlotV], "-V");
  EXPECT_STREQ(option_texts[kSlotLogFile], "LOG.TEL");
  EXPECT_STREQ(option_texts[kSlotReportList], "");
  EXPECT_NE(program_dir[0], '\0');  // the test program's own directory
  EXPECT_EQ(std::string(program_dir).back(), '/');
}

TEST(MenuLoop, EndOfInputQuitsAndUnknownKeysRedrawWithoutPause) {
  // Each of the three keys selects no row and brings a redraw; the fourth screen then meets the
  // end of input.
  MenuSession session("5\r ");
  menu_loop();
  const std::string& out = session.out();
  size_t screens = 0;
  for (size_t at = out.find("\033[2J"); at != std::string::npos; at = out.find("\033[2J", at + 1)) ++screens;
  EXPECT_EQ(screens, 4u);
  EXPECT_EQ(out.find("push any key"), std::string::npos);
}

// ESC on the R entry's line runs nothing, and the menu comes back at once.
TEST(MenuLoop, EscAtTheReportListRunsNothing) {
  MenuSession session("rBM\033q");
  menu_loop();
  const std::string& out = session.out();
  // Searching from 1 passes over the first screen's clear at the start of the output.
  size_t second_screen = out.find("\033[2J", 1);
  ASSERT_NE(second_screen, std::string::npos);
  EXPECT_EQ(out.find("\033[2J", second_screen + 1), std::string::npos);
  EXPECT_EQ(out.find("-MBM"), std::string::npos);
  EXPECT_EQ(session.out().find("push any key"), std::string::npos);
}

TEST(MenuLoop, QuestionMarkShowsTheDirectoryThenPauses) {
  // The x only answers the pause, so it does not select the X row; q then quits.
  MenuSession session("?xq");
  set_program_dir("/opt/davo/davomenu");
  menu_loop();
  std::string input_key = std::string(55, ' ') + "input key";
  EXPECT_NE(session.out().find(input_key + "\r\npath = /opt/davo/\n\r" + std::string(23, ' ') + "\033[45m"),
            std::string::npos);
}

}  // namespace
