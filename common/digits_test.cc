/*
 * Exercises the digit writers and readers on literal fields and at their limits. Most writer tests
 * start from a template string and compare the whole string afterwards, so a byte changed outside
 * the digits fails as surely as a wrong digit. Where a literal would not cover enough,
 * std::to_string and snprintf supply the expected text.
 */
#include "common/digits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {

// Works on a copy of templ, which must be at least width characters long because digits_into
// writes through a bare pointer.
std::string written(uint16_t value, const char* templ, int width) {
  std::string field = templ;
  digits_into(value, &field[0], width);
  return field;
}

}  // namespace

TEST(DigitsInto, RightAlignsAndKeepsTheTemplate) {
  EXPECT_EQ(written(0, "   0", 4), "   0");
  EXPECT_EQ(written(7, "   0", 4), "   7");
  EXPECT_EQ(written(1234, "   0", 4), "1234");
  EXPECT_EQ(written(999, "00", 2), "99");
  // The pair 34 fills the last two positions; 12 is left for one position, which takes 12 % 10 =
  // 2.
  EXPECT_EQ(written(1234, "000", 3), "234");
  EXPECT_EQ(written(65535, "      0", 7), "  65535");
  // Nothing left of the field is touched.
  std::string line = "ab0cd";
  digits_into(5, &line[2], 1);
  EXPECT_EQ(line, "ab5cd");
}

TEST(LongDigitsInto, WritesThirtyTwoBits) {
  std::string field = "         0";
  long_digits_into(4294967295u, &field[0], 10);
  EXPECT_EQ(field, "4294967295");
  field = "   0";
  long_digits_into(static_cast<uint32_t>(-1), &field[0], 4);
  EXPECT_EQ(field, "7295");
  field = "   0";
  long_digits_into(0, &field[0], 4);
  EXPECT_EQ(field, "   0");
  field = "   0";
  long_digits_into(100000, &field[0], 0);
  EXPECT_EQ(field, "   0");
}

TEST(LongDigitsInto, KeepsTheLowDigitsThatFitAtEveryWidth) {
  // Two digits go at a time: odd and even widths, inner zeros and values
  // just past a power of ten are where a pair could be misplaced.
  const uint32_t kValues[] = {1, 9, 10, 11, 99, 100, 101, 1000, 10203, 99999, 1000000, 4294967295u};
  for (uint32_t value : kValues) {
    std::string digits = std::to_string(value);
    for (int width = 0; width <= 11; ++width) {
      // Guards on both sides: nothing outside the field is written.
      std::string line = "##" + std::string(static_cast<size_t>(width), '.') + "##";
      long_digits_into(value, &line[2], width);
      // The min keeps the start from wrapping below zero when width exceeds the digit count: "10"
      // at width 5 starts at 0.
      std::string kept = digits.substr(digits.size() - std::min(digits.size(), static_cast<size_t>(width)));
      EXPECT_EQ(line, "##" + std::string(static_cast<size_t>(width) - kept.size(), '.') + kept + "##")
          << value << " in " << width;
    }
  }
}

TEST(DecimalText, WritesWhatSnprintfWrites) {
  const int kValues[] = {0, 1, 9, 10, 99, 100, 999, 1000, 10000, 123456789, INT_MAX, -1, -10, -9999, INT_MIN};
  for (int value : kValues) {
    for (int width : {0, 2, 3, 5, 11}) {
      char expected[32];
      std::snprintf(expected, sizeof expected, "%*d", width, value);
      char out[32];
      int n = decimal_text(value, width, out);
      // decimal_text writes no NUL, so the count it returns has to bound the string.
      EXPECT_EQ(std::string(out, static_cast<size_t>(n)), expected) << value << " in " << width;
    }
  }
}

TEST(FillBytes, FillsWithoutTerminator) {
  char buf[] = "abcdef";
  fill_bytes(3, '*', buf);
  EXPECT_STREQ(buf, "***def");
  fill_bytes(0, '#', buf);
  fill_bytes(-2, '#', buf);
  EXPECT_STREQ(buf, "***def");
}

TEST(ReadDecimal, ReadsLikeAtol) {
  EXPECT_EQ(read_decimal("  \t 134 円"), 134);
  EXPECT_EQ(read_decimal("-5x"), -5);
  EXPECT_EQ(read_decimal("+12"), 12);
  EXPECT_EQ(read_decimal("1,234"), 1);
  EXPECT_EQ(read_decimal("abc"), 0);
  EXPECT_EQ(read_decimal(""), 0);
  // The sign is consumed, then the blank ends the digits before any is read.
  EXPECT_EQ(read_decimal("- 5"), 0);
  EXPECT_EQ(read_decimal("99999999999999999999"), 0x7FFFFFFFL);
  // Every figure up to the cap reads as itself; only what passes it is capped.
  EXPECT_EQ(read_decimal("2147483640"), 2147483640L);
  EXPECT_EQ(read_decimal("-2147483646"), -2147483646L);
  // Before the final 8, 214748364 exceeds (2147483647 - 8) / 10 = 214748363, so the value is
  // capped.
  EXPECT_EQ(read_decimal("2147483648"), 0x7FFFFFFFL);
}
