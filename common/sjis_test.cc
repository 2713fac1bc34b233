#include "common/sjis.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(SjStrchr, SkipsTwoByteCharacters) {
  char text[] = "\x83\x78x";  // a two-byte character whose second byte is 'x', then 'x'
  EXPECT_EQ(sj_strchr(text, 'x'), text + 2);
  char alone[] = "\x83\x78";
  EXPECT_EQ(sj_strchr(alone, 'x'), nullptr);
}

TEST(SjStrchr, ComparesKatakanaAndFfSingly) {
  char kana[] = "\xb1x";  // half-width katakana, then 'x'
  EXPECT_EQ(sj_strchr(kana, 'x'), kana + 1);
  char ff[] = "\xffx";
  EXPECT_EQ(sj_strchr(ff, 0xff), ff);
  EXPECT_EQ(sj_strchr(ff, 'x'), ff + 1);
  char lead_at_end[] = "ab\x83";
  EXPECT_EQ(sj_strchr(lead_at_end, 'x'), nullptr);
  EXPECT_EQ(sj_strchr(lead_at_end, '\0'), nullptr);
}

TEST(SjStrupr, UpperCasesAsciiOnly) {
  char text[] = "bm,\x82\x61x\xb1y\xff" "az";  // 0xFF takes the 'a' with it
  sj_strupr(text);
  EXPECT_STREQ(text, "BM,\x82\x61X\xb1Y\xff" "aZ");
  // A lead byte before the terminator ends the walk: nothing past it changes.
  char lead_at_end[] = "a\x83\0z";
  sj_strupr(lead_at_end);
  EXPECT_STREQ(lead_at_end, "A\x83");
  EXPECT_EQ(lead_at_end[3], 'z');
}

TEST(SjFitLength, NeverSplitsATwoByteCharacter) {
  EXPECT_EQ(sj_fit_length("abc", 24), 3u);
  EXPECT_EQ(sj_fit_length("abcdefghijklmnopqrstuvwxyz", 24), 24u);
  // 23 ASCII bytes, then a two-byte character: cut to 23.
  EXPECT_EQ(sj_fit_length("abcdefghijklmnopqrstuvw\x82\x61", 24), 23u);
  EXPECT_EQ(sj_fit_length("abcdefghijklmnopqrstuv\x82\x61", 24), 24u);
}

