/*
 * Compares the two printed lists byte for byte with the expected screens, using captured output.
 * The texts repeat those of the menu table, trailing blanks included, so a change there has to be
 * made here as well.
 */
#include "menu/lists.h"

#include <gtest/gtest.h>

#include <string>

#include "menu/menu_entries.h"
#include "menu/menu_test_support.h"

namespace {

// con_putline_eol clears to the end of the line before CR LF.
const std::string kEol = "\033[K\r\n";

std::string code_line(const std::string& field, const std::string& text) {
  return std::string(12, ' ') + field + " ..... " + text + kEol;
}

// Nine of the table's 19 rows have no report code and are left out, which gives ten lines; rows
// without a menu key are listed.
TEST(CodeList, HeadingsAndTheTenCodesOfTheMenuTable) {
  MenuSession session;
  show_menu_codes();
  std::string expected = std::string(5, ' ') + "-M オプションで指定できるコード一覧です" + kEol +
                         std::string(12, ' ') + "ｺｰﾄﾞ        機能" + kEol +
                         code_line("BM  ", "今月のBBS別通信データ一覧  ") +
                         code_line("BGM ", "今月のBBS別通信データ グラフ ") +
                         code_line("BX  ", "BBS別通信データ一覧、累計です") +
                         code_line("BGX ", "BBS別通信データ グラフ  累計です") +
                         code_line("T0  ", "月別通信データ一覧") +
                         code_line("TGP ", "月別の通話料グラフを表示します") +
                         code_line("TGR ", "月別の通話時間のグラフを表示します") +
                         code_line("M   ", "今月末の結果の予測を表示") +
                         code_line("X   ", "最新１０アクセスの表示") + code_line(",   ", "キー入力");
  EXPECT_EQ(session.out(), expected);
}

TEST(HardwareList, HeadingAndThreeNames) {
  MenuSession session;
  show_hardware_list();
  std::string indent(20, ' ');
  EXPECT_EQ(session.out(), " -H オプションで指定できるハードウェア" + kEol + indent + "MSDOS" + kEol + indent +
                               "DOS_V" + kEol + indent + "PC_98" + kEol);
}

}  // namespace
