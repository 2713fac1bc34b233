/*
 * Prints the fixed banner from a table of indented lines that ends at a null text, and the message
 * shown when there is no data.
 */
#include "common/banner.h"

#include "common/console.h"

namespace {

struct BannerLine {
  int column;        // spaces written before the text
  const char* text;  // null ends the table
};

const BannerLine kBanner[] = {
    {0, "DAVO version  3.1"},
    {20, "PELKO  専用　電話料金計算プログラム"},
    {40, "通信ログから BBS 毎の電話料金を集計します"},
    {50, "月締め日の指定・月末予想つき"},
    {50, "Linux 版"},
    {0, nullptr},
};

const char kNoData[] = "データが有りません (@o@)";

}  // namespace

// Repeats the number inside kBanner's first text; change both together.
const char kBannerVersion[] = "3.1";

void show_banner() {
  for (const BannerLine* line = kBanner; line->text != nullptr; ++line) {
    con_repeat(line->column, ' ');
    con_putline(line->text);
  }
  con_newline();
}

int show_no_data() {
  con_putline(kNoData);
  return 0;
}
