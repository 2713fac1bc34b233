// davo on a real pseudo-terminal: character set conversion and the
// terminal modes around key waits.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <cstdio>
#include <string>

#include "tests/support/fixtures.h"
#include "tests/support/locales.h"
#include "tests/support/program_run.h"
#include "tests/support/screen.h"
#include "tests/support/terminal_modes.h"

namespace {

const std::string kLog = fixture(kLayoutsAndSummary);

}  // namespace

TEST(Terminal, Utf8LocaleSeesUtf8) {
  PtySession davo({kDavoPath, "-V", "-M", kLog}, in_locale("C.UTF-8"));
  ASSERT_EQ(davo.wait_exit(), 0);
  EXPECT_NE(davo.output().find(u8"PELKO  専用　電話料金計算プログラム"), std::string::npos) << davo.output();
  EXPECT_NE(davo.output().find(u8"bbs= 草の根ネット [2] //"), std::string::npos);
  EXPECT_EQ(davo.output().find(to_sjis(u8"専用")), std::string::npos);
}

// A name cut at its label's width shows no stray character on a UTF-8
// terminal, and the column's '|' is still there.
TEST(Terminal, CutNameKeepsItsColumnOnUtf8) {
  std::string log = make_temp_dir() + "/CALLS.TEL";
  write_file(log, to_sjis(u8"1994/03/01  10:00:00  [00:10:00]     100 円 [0123-45-6789] ＰＣ通信ひろば東京支部\r\n"));
  PtySession davo({kDavoPath, "-TODAY=1994/03/05", "-MBX", log}, in_locale("C.UTF-8"));
  ASSERT_EQ(davo.wait_exit(), 0);
  EXPECT_NE(davo.output().find(u8"   1.ＰＣ通信ひろば東京支 |      100 100"), std::string::npos) << davo.output();
  EXPECT_EQ(davo.output().find(u8"\uFFFD"), std::string::npos);
  EXPECT_EQ(davo.output().find(u8"怖"), std::string::npos);
}

// The locale chooses what a terminal gets: UTF-8 where its set is UTF-8
// or cannot show Japanese (nearly every terminal takes UTF-8 then),
// Shift-JIS as it is, EUC-JP through the system's converter.
TEST(Terminal, TheLocaleChoosesTheTerminalsCharacterSet) {
  const struct {
    const char* locale;  // LC_ALL, or the source of a made locale; "" for none set
    const char* charmap;  // of a made locale, or null
    const char* shows;
  } cases[] = {
      {"C.UTF-8", nullptr, "UTF-8"},       {"C", nullptr, "UTF-8"},         {"POSIX", nullptr, "UTF-8"},
      {"", nullptr, "UTF-8"},              {"en_US", "ISO-8859-1", "UTF-8"}, {"ja_JP", "SHIFT_JIS", "CP932"},
      {"ja_JP", "EUC-JP", "EUC-JP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + (c.charmap != nullptr ? std::string(".") + c.charmap : ""));
    RunOptions options;
    std::string why;
    if (c.charmap != nullptr && !use_made_locale(c.locale, c.charmap, &options, &why)) {
      std::printf("not on a %s terminal: %s\n", c.charmap, why.c_str());
      continue;
    }
    if (c.charmap == nullptr && c.locale[0] != '\0') options = in_locale(c.locale);
    if (c.locale[0] == '\0') options.unset = {"LC_ALL", "LC_CTYPE", "LANG"};
    PtySession davo({kDavoPath, "-V", "-M", kLog}, options);
    ASSERT_EQ(davo.wait_exit(), 0);
    EXPECT_NE(davo.output().find(to_charset(u8"PELKO  専用　電話料金計算プログラム", c.shows)), std::string::npos)
        << davo.output();
    EXPECT_NE(davo.output().find(to_charset(u8"bbs= 草の根ネット [2] //", c.shows)), std::string::npos);
  }
}

TEST(Terminal, PipedOutputStaysShiftJisUnderUtf8) {
  RunResult run = run_program({kDavoPath, "-M", kLog}, in_locale("C.UTF-8"));
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find(to_sjis(u8"PELKO  専用　電話料金計算プログラム")), std::string::npos);
}

// The first pause is answered by a letter or by an arrow key's sequence,
// which is one key; ESC at the second stops the list.
TEST(Terminal, KeysAtThePausesAreReadWithoutEcho) {
  for (const char* key : {"j", "\033[A"}) {
    SCOPED_TRACE(key[0] == 'j' ? "a letter" : "an arrow key");
    PtySession davo({kDavoPath, "-M,,,", kLog}, in_locale("C"));
    const termios& before = davo.initial_modes();
    ASSERT_TRUE(davo.wait_for(" push any key "));
    ASSERT_TRUE(wait_for_mode(davo.master(), false));
    davo.send(key);
    size_t first = davo.output().find(" push any key ");
    ASSERT_TRUE(davo.wait_for(" push any key ", 10, first + 1));
    ASSERT_TRUE(wait_for_mode(davo.master(), false));
    davo.send("\033");  // ESC stops the list: the third pause never comes
    ASSERT_EQ(davo.wait_exit(), 0);
    std::string out = davo.output();
    EXPECT_EQ(count_of(out, " push any key "), 2);
    EXPECT_EQ(out.find('j'), std::string::npos);  // not echoed
    EXPECT_EQ(out.find("[A"), std::string::npos);
    termios after;
    ASSERT_EQ(tcgetattr(davo.master(), &after), 0);
    EXPECT_TRUE(same_modes(before, after));
  }
}

TEST(Terminal, SignalDuringAKeyWaitRestoresTheTerminal) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    PtySession davo({kDavoPath, "-M,", kLog}, in_locale("C.UTF-8"));
    const termios& before = davo.initial_modes();
    ASSERT_TRUE(davo.wait_for(" push any key ")) << sig;
    ASSERT_TRUE(wait_for_mode(davo.master(), false)) << sig;
    ASSERT_EQ(kill(davo.pid(), sig), 0);
    EXPECT_EQ(davo.wait_exit(), 128 + sig);
    termios after;
    ASSERT_EQ(tcgetattr(davo.master(), &after), 0);
    EXPECT_TRUE(same_modes(before, after)) << "signal " << sig;
    EXPECT_NE(after.c_lflag & ICANON, 0u);
    EXPECT_NE(after.c_lflag & ECHO, 0u);
  }
}
