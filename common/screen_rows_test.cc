#include "common/screen_rows.h"

#include <gtest/gtest.h>

#include <string>

// The rows a terminal of 10 columns moves down for each text: a full row
// waits for the next character to wrap, a two-byte character that would
// straddle the edge goes whole to the next row, and escape sequences,
// CR and the second byte of a character take no column.
TEST(ScreenRows, FollowTheCursorOfANarrowTerminal) {
  const struct {
    std::string bytes;
    int rows;
  } cases[] = {
      {"", 0},
      {"0123456789", 0},
      {"0123456789\033[K\r\n", 1},
      {"0123456789a\r\n", 2},
      {"012345678\x82\xa0", 1},           // あ at column 9 goes to the next row
      {"01234567\x82\xa0", 0},            // and fits at column 8
      {"\033[45m0123456789\033[00m", 0},  // colour is no text
      {"\xb1\xb1\xb1\xb1\xb1\xb1\xb1\xb1\xb1\xb1\xb1", 1},  // half-width katakana: one column each
      {"abc\rdefghijklmn", 1},
      {"a\n\n\n", 3},
      {std::string(25, 'x') + "\r\n", 3},
  };
  for (const auto& c : cases) {
    ScreenRows rows;
    rows.start(10);
    for (char b : c.bytes) rows.feed(&b, 1);  // pieces split anywhere
    EXPECT_EQ(rows.rows(), c.rows) << c.bytes;
  }
  ScreenRows off;
  off.start(0);
  off.feed("a\nb\n", 4);
  EXPECT_EQ(off.rows(), 0);
  EXPECT_FALSE(off.on());
}
