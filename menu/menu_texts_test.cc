/*
 * Checks which slot an argument goes to, that the last one wins, and where overlong texts are cut.
 * Each test opens a MenuSession first, because it empties the slots left by earlier tests.
 */
#include "menu/menu_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "menu/menu_test_support.h"

namespace {

TEST(TakeArgument, SecondByteChoosesTheSlot) {
  MenuSession session;
  const char* arguments[] = {"-V", "-L25x", "-F", "-[(", "-D20", "LOG.TEL", "-E", "-HPC_98", "-TODAY=1994/03/15"};
  for (const char* a : arguments) take_argument(a);
  // The sixth text, the report list, stays empty because no argument letter leads to that slot;
  // -TODAY is chosen by its T alone.
  const char* expected[kOptionSlots] = {"-V", "-L25x", "-F", "-[(", "-D20", "", "LOG.TEL", "-E", "-HPC_98",
                                        "-TODAY=1994/03/15"};
  for (int slot = 0; slot < kOptionSlots; ++slot) EXPECT_STREQ(option_texts[slot], expected[slot]) << slot;
}

TEST(TakeArgument, LaterReplacesEarlierAndUnknownIsDropped) {
  MenuSession session;
  take_argument("-D10");
  take_argument("-D20");
  take_argument("A.TEL");
  take_argument("B.TEL");
  // None of these three changes a slot: letters are matched in upper case, and Q has none.
  take_argument("-v");
  take_argument("-mBM");
  take_argument("-Q");
  EXPECT_STREQ(option_texts[kSlotD], "-D20");
  EXPECT_STREQ(option_texts[kSlotLogFile], "B.TEL");
  for (int slot : {kSlotV, kSlotL, kSlotF, kSlotBracket, kSlotReportList, kSlotE, kSlotH, kSlotToday})
    EXPECT_STREQ(option_texts[slot], "") << slot;
}

TEST(TakeArgument, LongTextIsCutToTheSlotWithoutSplittingACharacter) {
  MenuSession session;
  take_argument(std::string(60, 'a').c_str());
  EXPECT_EQ(std::string(option_texts[kSlotLogFile]), std::string(47, 'a'));
  // 46 bytes, then a two-byte character that would straddle the cut.
  take_argument((std::string(46, 'b') + "漢字").c_str());
  EXPECT_EQ(std::string(option_texts[kSlotLogFile]), std::string(46, 'b'));
}

TEST(CommandBuffer, OverlongLineIsCutToTheBuffer) {
  MenuSession session(std::string(400, '7') + "\n");
  read_line_into_command_buffer();
  // Of 400 digits 255 stay, leaving the last byte for the terminator.
  EXPECT_EQ(std::string(command_buffer).size(), kCommandBufferSize - 1);
}

}  // namespace
