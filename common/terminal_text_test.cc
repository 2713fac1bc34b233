#include "common/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(WellFormedUtf8, ALogLooksLikeUtf8OnlyWithWellFormedHighBytes) {
  auto looks_like_utf8 = [](const char* text, size_t n, bool whole) {
    bool any_high;
    return is_well_formed_utf8(text, n, whole, &any_high) && any_high;
  };
  auto is_well_formed = [](const char* text, size_t n) {
    bool any_high;
    return is_well_formed_utf8(text, n, true, &any_high);
  };
  const std::string name = u8"草の根ネット";
  EXPECT_TRUE(looks_like_utf8(name.data(), name.size(), true));
  EXPECT_FALSE(looks_like_utf8("ASCII", 5, true));  // no byte of 0x80 or more
  const std::string sjis = "草の根ネット";
  EXPECT_FALSE(looks_like_utf8(sjis.data(), sjis.size(), true));
  // A character cut by the end of a sample, not by the end of the log.
  EXPECT_TRUE(looks_like_utf8(name.data(), name.size() - 1, false));
  EXPECT_FALSE(looks_like_utf8(name.data(), name.size() - 1, true));
  EXPECT_FALSE(is_well_formed("\xc0\xaf", 2));      // overlong
  EXPECT_FALSE(is_well_formed("\xf4\x90\x80\x80", 4));  // above U+10FFFF
}
