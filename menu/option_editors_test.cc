/*
 * Runs each option editor on scripted input and checks the slot it leaves and the dialogue it
 * prints. The slot tables start from empty texts, since each run gets a MenuSession of its own;
 * the tests of kept and shown settings store a preset through take_argument once the session
 * exists. Expected texts are compared whole, so padding and trailing spaces count.
 */
#include "menu/option_editors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/console.h"
#include "menu/menu_test_support.h"

namespace {

struct EditorCase {
  const char* typed;     // keys and lines given to the editor
  const char* expected;  // the slot afterwards
};

// The result is a copy of the slot. The session ends with this call, but option_texts is global
// and would be emptied by the next session.
std::string run_editor(void (*editor)(), int slot, const char* typed) {
  MenuSession session(typed);
  editor();
  return option_texts[slot];
}

TEST(OptionEditors, ClosingDayKeepsOneToThirtyTwo) {
  // The bounds are tried from both sides: 32 is kept, 0 and 33 are not. The empty script is end of
  // input, which reads as an empty line and so as 0. In " +7 days" the blank and the sign are
  // accepted and the rest is ignored.
  const EditorCase cases[] = {{"5\n", "-D05"}, {"31\n", "-D31"}, {"32\n", "-D32"}, {"0\n", ""},
                              {"33\n", ""},    {"-3\n", ""},     {"abc\n", ""},    {"\n", ""},
                              {"", ""},        {" +7 days\n", "-D07"}};
  for (const EditorCase& c : cases) EXPECT_EQ(run_editor(edit_option_d, kSlotD, c.typed), c.expected) << c.typed;
}

TEST(OptionEditors, VerboseNumberAboveZeroStoresTheOptionDavoActsOn) {
  // The size of the number leaves no trace: 1 and 123 store the same text.
  const EditorCase cases[] = {{"1\n", "-V"}, {"123\n", "-V"}, {" +7\n", "-V"}, {"12abc\n", "-V"},
                              {"0\n", ""},   {"-2\n", ""},    {"\n", ""},     {"", ""}};
  for (const EditorCase& c : cases) EXPECT_EQ(run_editor(edit_option_v, kSlotV, c.typed), c.expected) << c.typed;
}

TEST(OptionEditors, LinesAndOneScreen) {
  // The second byte of ベ in Shift-JIS is an 'x' that must not count.
  const EditorCase cases[] = {{"25x\n", "-L25x"}, {"25\n", "-L25"}, {"x\n", "-Lx"}, {"0x\n", "-Lx"},
                              {"25X\n", "-L25"},  {"-5x\n", ""},    {"\n", ""},     {"30 ベ\n", "-L30"}};
  for (const EditorCase& c : cases) EXPECT_EQ(run_editor(edit_option_l, kSlotL, c.typed), c.expected) << c.typed;
}

TEST(OptionEditors, BracketTakesOneKey) {
  // Space, CR, LF and end of input all store "-[" without a key. The last two scripts begin with
  // escape sequences, which are skipped until a plain key comes; a lone ESC empties the slot.
  const EditorCase cases[] = {{"(", "-[("},         {"\r", "-["}, {"\n", "-["},
                              {" ", "-["},          {"\033", ""}, {"", "-["},
                              {"\033[D(", "-[("},   {"\033OP\033[1;5H\r", "-["}};
  for (const EditorCase& c : cases)
    EXPECT_EQ(run_editor(edit_option_bracket, kSlotBracket, c.typed), c.expected) << int(c.typed[0]);
}

TEST(OptionEditors, TodayNeedsTenCharactersAndNormalisesSeparators) {
  // Blank-padded parts pass because the line still has ten bytes or more, and the text after the
  // day is ignored. 1994/3/15 is a valid date but only 9 bytes long.
  const EditorCase cases[] = {{"1994/03/15\n", "-TODAY=1994/03/15 "},
                              {"1994-03-15\n", "-TODAY=1994/03/15 "},
                              {"1994/ 3/ 5(Sa)\n", "-TODAY=1994/03/05 "},
                              {"1994/3/15\n", ""},
                              {"\n", ""}};
  for (const EditorCase& c : cases)
    EXPECT_EQ(run_editor(edit_option_today, kSlotToday, c.typed), c.expected) << c.typed;
}

// ESC alone gives the line up: the setting stays as it was, the last line
// shows it, and the keys after ESC are left for the menu. An escape
// sequence is no ESC.
TEST(OptionEditors, EscKeepsTheSettingAsItWas) {
  const struct {
    void (*editor)();
    int slot;
    const char* preset;
    const char* last_line;
  } editors[] = {
      {edit_option_d, kSlotD, "-D20", " -D オプションは -D20 に設定されました\n"},
      {edit_option_v, kSlotV, "-V", " -V オプションは -V に設定されました\n"},
      {edit_option_l, kSlotL, "-L30x", " -Lオプション = -L30x \n"},
      {edit_option_today, kSlotToday, "-TODAY=1994/03/05 ", " -TODAY オプションは -TODAY=1994/03/05  に設定されました\n"},
  };
  for (const auto& e : editors) {
    for (const char* preset : {e.preset, ""}) {
      // An octal escape takes at most three digits, so this is ESC followed by the keys 7 and T.
      // The text before ESC is one that would change the presets if it were used: 1995 is out of
      // range for -D, and a new count for -L.
      MenuSession session("1995/04/01\0337T");
      if (preset[0] != '\0') take_argument(preset);
      e.editor();
      EXPECT_STREQ(option_texts[e.slot], preset) << e.preset;
      // With an empty preset the last line differs from last_line, so only the slot is checked.
      if (preset[0] != '\0') {
        const std::string& out = session.out();
        EXPECT_EQ(out.substr(out.size() - std::strlen(e.last_line)), e.last_line);
      }
      // The next key must be the 7: ESC itself is used up, and nothing after it.
      EXPECT_EQ(con_getkey(), '7') << e.preset;
    }
  }
  // The arrow sequence neither gives up the line nor joins the digits: the number is 2, not 25.
  EXPECT_EQ(run_editor(edit_option_d, kSlotD, "2\033[D5\n"), "-D02");
}

TEST(OptionEditors, ToggleSwitchesBetweenEAndEmpty) {
  MenuSession session;
  toggle_option_e();
  EXPECT_STREQ(option_texts[kSlotE], "-E");
  toggle_option_e();
  EXPECT_STREQ(option_texts[kSlotE], "");
  // A text that merely starts with "-E" is not taken as on, so the toggle sets "-E" instead of
  // emptying the slot.
  take_argument("-Exyz");
  session.clear_out();
  toggle_option_e();
  EXPECT_EQ(session.out(),
            "-Eオプションの設定 .. ﾄｸﾞﾙｽｲｯﾁ になっています \n"
            "現在の設定は -Exyz です\n"
            "新しい設定は -E です\n");
}

// The dialogue texts, each with the current value shown where it has one.
TEST(OptionEditors, DialoguesShowCurrentAndNewSetting) {
  struct Dialogue {
    void (*editor)();
    const char* preset;
    const char* typed;
    const char* expected;
  };
  // Typed lines are not echoed into the captured output, so each prompt is followed directly by
  // the closing message. The bracket editor does not show its old setting, so the preset "-[("
  // appears nowhere in its text. The two spaces after the -TODAY date are the slot's own trailing
  // one and the message's.
  const Dialogue dialogues[] = {
      {edit_option_d, "-D20", "5\n",
       " -D オプションを設定します\n現在の設定は -D20 です\n オプションを入力してください == "
       " -D オプションは -D05 に設定されました\n"},
      {edit_option_v, "", "0\n",
       " -V オプションを設定します\n現在の設定は  です\n"
       " オプションを入力してください { 0 = 指定解除 }  =====> -V オプションは  に設定されました\n"},
      {edit_option_bracket, "-[(", "\033",
       " -[ オプションを設定します\n キーを入力してください ( [esc] = 設定解除 ) "
       "[esc]!\n 設定を解除します\n -[ オプションは  に設定されました\n"},
      {edit_option_bracket, "", "(",
       " -[ オプションを設定します\n キーを入力してください ( [esc] = 設定解除 ) "
       " ( ! \n -[ オプションは -[( に設定されました\n"},
      {edit_option_bracket, "", "\n",
       " -[ オプションを設定します\n キーを入力してください ( [esc] = 設定解除 ) "
       "  ! \n -[ オプションは -[ に設定されました\n"},
      {edit_option_l, "-L30", "25x\n",
       " -L オプションを設定します\n現在の設定は -L30 です\n オプションを入力してください \n"
       " -Lオプション = -L25x \n"},
      {edit_option_today, "", "1994-03-15\n",
       " -TODAY オプションを設定します\n現在の設定は  です\n"
       " オプションを入力してください (yyyy/mm/dd) ==  -TODAY オプションは -TODAY=1994/03/15  "
       "に設定されました\n"},
  };
  for (const Dialogue& d : dialogues) {
    MenuSession session(d.typed);
    // This must follow the session, whose constructor empties the slots.
    if (d.preset[0] != '\0') take_argument(d.preset);
    d.editor();
    EXPECT_EQ(session.out(), d.expected);
  }
}

}  // namespace
