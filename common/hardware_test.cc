#include "common/hardware.h"

#include <gtest/gtest.h>

TEST(HardwareTable, ThreeKindsInOrderThenNothing) {
  const char* names[] = {"MSDOS", "DOS_V", "PC_98"};
  for (int kind = 0; kind < 3; ++kind) {
    ASSERT_NE(hardware_row(kind), nullptr) << kind;
    EXPECT_STREQ(hardware_row(kind)->name, names[kind]);
    EXPECT_EQ(hardware_index_of(names[kind]), kind);
  }
  EXPECT_EQ(hardware_row(3), nullptr);
  EXPECT_EQ(hardware_row(-1), nullptr);
  // Names match whole and in upper case only; anything else is MSDOS.
  for (const char* other : {"", "pc_98", "PC_9", "DOS_V "}) EXPECT_EQ(hardware_index_of(other), 0) << other;
}
