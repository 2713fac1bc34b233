// davo on a real pseudo-terminal: character set conversion and the
// terminal modes around key waits.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/program_run.h"

namespace {

const std::string kLog = std::string(FIXTURE_DIR) + "/layouts_and_summary.tel";

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

// Waits until the terminal leaves canonical mode, as it does while a key is awaited.
bool wait_for_raw(int master) {
  for (int i = 0; i < 200; ++i) {
    termios now;
    if (tcgetattr(master, &now) == 0 && (now.c_lflag & ICANON) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

RunOptions locale(const char* name) {
  RunOptions options;
  options.env["LC_ALL"] = name;
  return options;
}

}  // namespace

TEST(Terminal, Utf8LocaleSeesUtf8) {
  PtySession davo({kDavoPath, "-V", "-M", kLog}, locale("C.UTF-8"));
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
  PtySession davo({kDavoPath, "-TODAY=1994/03/05", "-MBX", log}, locale("C.UTF-8"));
  ASSERT_EQ(davo.wait_exit(), 0);
  EXPECT_NE(davo.output().find(u8"   1.ＰＣ通信ひろば東京支 |      100 100"), std::string::npos) << davo.output();
  EXPECT_EQ(davo.output().find(u8"\uFFFD"), std::string::npos);
  EXPECT_EQ(davo.output().find(u8"怖"), std::string::npos);
}

TEST(Terminal, OtherLocalesSeeShiftJis) {
  PtySession davo({kDavoPath, "-V", "-M", kLog}, locale("C"));
  ASSERT_EQ(davo.wait_exit(), 0);
  EXPECT_NE(davo.output().find(to_sjis(u8"PELKO  専用　電話料金計算プログラム")), std::string::npos);
  EXPECT_EQ(davo.output().find(u8"専用"), std::string::npos);
}

TEST(Terminal, PipedOutputStaysShiftJisUnderUtf8) {
  RunResult run = run_program({kDavoPath, "-M", kLog}, locale("C.UTF-8"));
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find(to_sjis(u8"PELKO  専用　電話料金計算プログラム")), std::string::npos);
}

TEST(Terminal, KeysAtThePausesAreReadWithoutEcho) {
  termios before;
  PtySession davo({kDavoPath, "-M,,,", kLog}, locale("C"));
  ASSERT_EQ(tcgetattr(davo.master(), &before), 0);
  ASSERT_TRUE(davo.wait_for(" push any key "));
  ASSERT_TRUE(wait_for_raw(davo.master()));
  davo.send("q");
  size_t first = davo.output().find(" push any key ");
  ASSERT_TRUE(davo.wait_for(" push any key ", 10, first + 1));
  ASSERT_TRUE(wait_for_raw(davo.master()));
  davo.send("\033");  // ESC stops the list: the third pause never comes
  ASSERT_EQ(davo.wait_exit(), 0);
  std::string out = davo.output();
  size_t prompts = 0;
  for (size_t p = 0; (p = out.find(" push any key ", p)) != std::string::npos; ++p) ++prompts;
  EXPECT_EQ(prompts, 2u);
  EXPECT_EQ(out.find('q'), std::string::npos);  // not echoed
  termios after;
  ASSERT_EQ(tcgetattr(davo.master(), &after), 0);
  EXPECT_TRUE(same_modes(before, after));
}

// An arrow key answers a pause like any key; ESC after it still stops.
TEST(Terminal, ArrowKeyAtAPauseContinues) {
  PtySession davo({kDavoPath, "-M,,,", kLog}, locale("C"));
  ASSERT_TRUE(davo.wait_for(" push any key "));
  ASSERT_TRUE(wait_for_raw(davo.master()));
  davo.send("\033[A");
  size_t first = davo.output().find(" push any key ");
  ASSERT_TRUE(davo.wait_for(" push any key ", 10, first + 1));
  ASSERT_TRUE(wait_for_raw(davo.master()));
  davo.send("\033");
  ASSERT_EQ(davo.wait_exit(), 0);
  std::string out = davo.output();
  size_t prompts = 0;
  for (size_t p = 0; (p = out.find(" push any key ", p)) != std::string::npos; ++p) ++prompts;
  EXPECT_EQ(prompts, 2u);
}

TEST(Terminal, SignalDuringAKeyWaitRestoresTheTerminal) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    PtySession davo({kDavoPath, "-M,", kLog}, locale("C.UTF-8"));
    termios before;
    ASSERT_EQ(tcgetattr(davo.master(), &before), 0);
    ASSERT_TRUE(davo.wait_for(" push any key ")) << sig;
    ASSERT_TRUE(wait_for_raw(davo.master())) << sig;
    ASSERT_EQ(kill(davo.pid(), sig), 0);
    EXPECT_EQ(davo.wait_exit(), 128 + sig);
    termios after;
    ASSERT_EQ(tcgetattr(davo.master(), &after), 0);
    EXPECT_TRUE(same_modes(before, after)) << "signal " << sig;
    EXPECT_NE(after.c_lflag & ICANON, 0u);
    EXPECT_NE(after.c_lflag & ECHO, 0u);
  }
}
