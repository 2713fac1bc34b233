#include "common/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/banner.h"
#include "common/platform/output.h"
#include "common/platform/terminal.h"
#include "tests/support/screen.h"

namespace {

// Captures console output and feeds scripted keys for one test.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_capture(&out_);
    stop_requested = 0;
    one_screen = 0;
    screen_lines = 24;
    hardware_kind = 0;
  }
  void TearDown() override {
    out_capture(nullptr);
    key_script(nullptr);
    stop_requested = 0;
    one_screen = 0;
    screen_lines = 24;
    hardware_kind = 0;
  }
  void keys(const std::string& k) {
    keys_ = k;
    key_script(&keys_);
  }
  std::string take() {
    std::string s = out_;
    out_.clear();
    return s;
  }

  std::string out_;
  std::string keys_;
};

}  // namespace

TEST_F(ConsoleTest, WritesTextAndLineEnds) {
  con_putc('A');
  con_puts("bc");
  con_putline("de");
  con_newline();
  con_putline_eol("f");
  con_repeat(0, '*');
  con_repeat(3, '*');
  EXPECT_EQ(take(), "Abcde\r\n\r\nf\033[K\r\n***");
}

TEST_F(ConsoleTest, PutfieldCutsOrPadsInBytes) {
  con_putfield("abc", 24);
  EXPECT_EQ(take(), "abc" + std::string(21, ' '));
  con_putfield("abcdefghijklmnopqrstuvwxyz0123", 24);
  EXPECT_EQ(take(), "abcdefghijklmnopqrstuvwx");
  con_putfield("専用", 3);  // the second character would be split
  EXPECT_EQ(take(), "専 ");
  con_putfield("ab専", 3);
  EXPECT_EQ(take(), "ab ");
  con_putfield("ab専", 4);
  EXPECT_EQ(take(), "ab専");
  con_putfield("ｱ専", 2);  // a half-width katakana is one byte
  EXPECT_EQ(take(), "ｱ ");
  con_putfield("", 2);
  EXPECT_EQ(take(), "  ");
}

TEST_F(ConsoleTest, RunsAndColumnsOfAnyLength) {
  // Runs and padded columns go out in pieces: lengths around a piece's size.
  for (int count : {1, 63, 64, 65, 128, 200}) {
    con_repeat(count, '=');
    EXPECT_EQ(take(), std::string(static_cast<size_t>(count), '=')) << count;
    con_putfield("abc", count);
    EXPECT_EQ(take(), ("abc" + std::string(200, ' ')).substr(0, static_cast<size_t>(count))) << count;
  }
  con_repeat(-3, '=');
  con_putfield("abc", -1);
  EXPECT_EQ(take(), "");
  std::string wide(100, 'x');
  wide += "専";  // split at 101
  con_putfield(wide.c_str(), 101);
  EXPECT_EQ(take(), std::string(100, 'x') + " ");
  char field[8] = "-------";
  EXPECT_EQ(con_field_into(field, "専用", 3), field + 3);
  EXPECT_STREQ(field, "専 ----");
}

TEST_F(ConsoleTest, AttributesAndCursor) {
  con_attr(0);
  con_attr(5);
  con_attr(145);
  con_attr(45);
  EXPECT_EQ(take(), "\033[00m\033[05m\033[45m\033[45m");
  con_locate(1, 1);
  con_locate(12, 3);
  con_locate(80, 24);
  con_locate(5, 0x105);  // the low byte of the row
  EXPECT_EQ(take(), "\033[01;01H\033[03;12H\033[24;80H\033[05;05H");
}

TEST_F(ConsoleTest, HardwareColourSlots) {
  const char* expected[3][4] = {
      {"", "", "", ""},
      {"\033[45m", "\033[02m", "\033[44m", "\033[35m"},
      {"\033[42m", "\033[04m", "\033[32m", "\033[31m"},
  };
  for (int kind = 0; kind < 3; ++kind) {
    hardware_kind = kind;
    for (int slot = 0; slot < 4; ++slot) {
      con_hwattr(slot);
      EXPECT_EQ(take(), expected[kind][slot]) << kind << " " << slot;
    }
  }
  hardware_kind = 3;  // outside the table: MSDOS, which sends nothing
  con_hwattr(2);
  EXPECT_EQ(take(), "");
}

TEST_F(ConsoleTest, KeysAndEndOfInput) {
  keys("a\033");
  EXPECT_EQ(con_keywaiting(), 255);
  EXPECT_EQ(con_getkey(), 'a');
  EXPECT_EQ(con_pollkey(), 27);
  EXPECT_EQ(con_keywaiting(), 0);
  EXPECT_EQ(con_pollkey(), 0);
  // At end of input a key read answers CR, never ESC.
  EXPECT_EQ(con_getkey(), '\r');
  EXPECT_EQ(con_getkey(), '\r');
  keys(std::string("\xff", 1));
  EXPECT_EQ(con_getkey(), 255);
}

// An escape sequence is one key, 0, that nothing acts on; what follows it
// is the next key. ESC followed by anything else is still ESC.
TEST_F(ConsoleTest, EscapeSequencesAreReadWholeAsOneKey) {
  struct Case {
    const char* typed;
    std::vector<int> keys;  // con_getkey answers until input ends
  };
  const Case cases[] = {
      {"\033[Aq", {0, 'q'}},       // Up
      {"\033[6~\033[B", {0, 0}},  // Page Down, Down
      {"\033OPx", {0, 'x'}},       // F1
      {"\033[1;5C1", {0, '1'}},    // Ctrl+Right
      {"\033[15~", {0}},           // F5
      {"\033", {27}},
      {"\033\033", {27, 27}},
      {"\033x", {27, 'x'}},
      {"\033[\r", {0, '\r'}},    // cut short: the byte that cannot belong stays a key
  };
  for (const Case& c : cases) {
    keys(c.typed);
    std::vector<int> got;
    while (con_keywaiting()) got.push_back(con_getkey());
    EXPECT_EQ(got, c.keys) << c.typed;
    keys(c.typed);
    got.clear();
    for (size_t i = 0; i < c.keys.size(); ++i) got.push_back(con_getkey());
    EXPECT_EQ(got, c.keys) << c.typed;
    EXPECT_EQ(con_keywaiting(), 0) << c.typed;
  }
}

TEST_F(ConsoleTest, PushAnyKeyPrompt) {
  keys("x\033");
  pause_push_any_key();
  EXPECT_EQ(take(), kPushPrompt);
  EXPECT_EQ(stop_requested, 0);
  pause_push_any_key();
  EXPECT_EQ(take(), kPushPrompt);
  EXPECT_EQ(stop_requested, 1);
  // Another key does not clear it; one-screen mode leaves the cursor on the line.
  one_screen = 1;
  pause_push_any_key();
  EXPECT_EQ(take(), push_prompt('=') + "\r");
  EXPECT_EQ(stop_requested, 1);
  EXPECT_EQ(push_prompt('=').size() - 1 - 10, 77u);  // visible width, less CR and two attributes
}

TEST_F(ConsoleTest, PressAnyKeyPrompt) {
  keys(" \033");
  pause_press_any_key();
  EXPECT_EQ(take(), kPressPrompt);
  EXPECT_EQ(stop_requested, 0);
  one_screen = 1;
  pause_press_any_key();
  EXPECT_EQ(take(), kPressPrompt);
  EXPECT_EQ(stop_requested, 1);
}

TEST_F(ConsoleTest, PagingBudget) {
  EXPECT_EQ(first_page_rows(), 19);
  report_home();
  EXPECT_EQ(take(), "");
  one_screen = 1;
  EXPECT_EQ(first_page_rows(), 16);
  report_home();
  EXPECT_EQ(take(), "\033[01;01H");
  screen_lines = 30;
  EXPECT_EQ(first_page_rows(), 22);
}

TEST_F(ConsoleTest, PageBudgetPausesAfterEachPage) {
  keys("");
  PageBudget budget;
  int rows = 0;
  for (; rows < 19 + 21 + 1; ++rows) {
    ASSERT_TRUE(budget.more());
    budget.row_printed();
    if (rows + 1 == 19 || rows + 1 == 40) {
      EXPECT_EQ(take(), kPressPrompt) << rows;
    }
  }
  EXPECT_EQ(take(), "");
}

TEST_F(ConsoleTest, PageBudgetStopsAfterOneScreen) {
  one_screen = 1;
  PageBudget budget;
  int rows = 0;
  while (budget.more()) {
    budget.row_printed();
    ++rows;
  }
  EXPECT_EQ(rows, 16);
  EXPECT_EQ(take(), "");
}

TEST_F(ConsoleTest, FormattedPrintSharesTheStream) {
  con_puts("a");
  out_printf("%d-%s\n", 12, "b");
  con_putc('c');
  EXPECT_EQ(take(), "a12-b\nc");
}

TEST_F(ConsoleTest, BannerLines) {
  show_banner();
  std::string out = take();
  const std::string line2 = std::string(20, ' ') + "PELKO  専用　電話料金計算プログラム\r\n";
  ASSERT_EQ(out.compare(0, 19, "DAVO version  3.1\r\n"), 0) << out;
  EXPECT_EQ(out.compare(19, line2.size(), line2), 0);
  // Five text lines and an empty one.
  size_t lines = 0;
  for (size_t p = 0; (p = out.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
  EXPECT_EQ(lines, 6u);
  EXPECT_EQ(out.substr(out.size() - 4), "\r\n\r\n");
  EXPECT_EQ(out.find('\033'), std::string::npos);
  // Lines 3 to 5 start after 40, 50 and 50 spaces.
  size_t third = 19 + line2.size();
  EXPECT_EQ(out.find_first_not_of(' ', third), third + 40);
  size_t fourth = out.find("\r\n", third) + 2;
  EXPECT_EQ(out.find_first_not_of(' ', fourth), fourth + 50);
  size_t fifth = out.find("\r\n", fourth) + 2;
  EXPECT_EQ(out.find_first_not_of(' ', fifth), fifth + 50);
}

TEST_F(ConsoleTest, NoDataMessage) {
  show_no_data();
  EXPECT_EQ(take(), kNoData);
}

TEST(ShiftJisTexts, CompileToTheirDesignedByteLengths) {
  // Full-width characters are two bytes, so these prove the texts are CP932.
  EXPECT_EQ(sizeof "PELKO  専用　電話料金計算プログラム" - 1, 35u);
  EXPECT_EQ(sizeof "データが有りません (@o@)" - 1, 24u);
  EXPECT_EQ(sizeof " 回" - 1, 3u);
  EXPECT_EQ(sizeof "環境変数をさがせ" - 1, 16u);
  const unsigned char kai[] = "回";
  EXPECT_EQ(kai[0], 0x89);
  EXPECT_EQ(kai[1], 0xF1);
}
