/*
 * Checks the quotients against worked values, first small ones around the half, then ones near the
 * top of 32 bits.
 */
#include "common/quotients.h"

#include <gtest/gtest.h>

TEST(Quotients, RoundHalfUpOrUp) {
  const struct {
    uint32_t dividend, divisor, half_up, up;
  } cases[] = {
      {0, 7, 0, 0},       {5, 2, 3, 3},       {4, 3, 1, 2},    {1234, 50, 25, 25},
      {1250, 50, 25, 25}, {1251, 50, 25, 26}, {1, 50, 0, 1},   {24, 50, 0, 1},
  };
  // 1250 / 50 is exact, so both give 25; 1251 leaves 1 over, which only pieces_for counts.
  for (const auto& c : cases) {
    EXPECT_EQ(rounded_quotient(c.dividend, c.divisor), c.half_up) << c.dividend << "/" << c.divisor;
    EXPECT_EQ(pieces_for(c.dividend, c.divisor), c.up) << c.dividend << "/" << c.divisor;
  }
}

TEST(Quotients, NothingWrapsNearTheTopOf32Bits) {
  EXPECT_EQ(pieces_for(4294967295u, 1), 4294967295u);
  EXPECT_EQ(pieces_for(4294967295u, 2), 2147483648u);
  EXPECT_EQ(pieces_for(4294967295u, 5999), 715948u);
  EXPECT_EQ(pieces_for(4294967295u, 4294967295u), 1u);
  EXPECT_EQ(wide_rounded_quotient(4294967295u, 2), 2147483648u);
  // The ull suffix keeps the sum at 4294967320; in 32 bits it would wrap to 24.
  EXPECT_EQ(wide_rounded_quotient(4294967295ull + 25, 50), 85899346u);
}
