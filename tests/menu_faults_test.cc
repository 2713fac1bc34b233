// davomenu under faults: a signal at a key wait or a line input leaves the
// terminal as it was, and a davo that crashes or is killed is reported in
// one line, after which the menu pauses and redraws.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>

#include <fstream>
#include <string>

#include "tests/support/menu_install.h"
#include "tests/support/program_run.h"
#include "tests/support/screen.h"
#include "tests/support/terminal_modes.h"

namespace {

// The menu in a directory of its own beside a davo (the real one, or a
// stand-in script), with a small log in the working directory.
class MenuFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    MenuInstall install;
    ASSERT_NO_FATAL_FAILURE(install_menu("bin", &install));
    work_ = install.work;
    bin_ = install.bin;
    options_ = install.options;
  }
  // Puts a shell script in davo's place.
  void stand_in(const std::string& script) {
    std::string real = bin_ + "davo.real";
    rename((bin_ + "davo").c_str(), real.c_str());
    write_file(bin_ + "davo", "#!/bin/sh\n" + script + "\n");
    chmod((bin_ + "davo").c_str(), 0755);
  }

  std::string work_;
  std::string bin_;
  RunOptions options_;
};

}  // namespace

TEST_F(MenuFaults, SignalAtAKeyOrLineInputRestoresTheTerminal) {
  for (int sig : {SIGINT, SIGTERM}) {
    for (bool line_input : {false, true}) {
      SCOPED_TRACE(std::to_string(sig) + (line_input ? " at the -D editor's line" : " at the menu key"));
      PtySession session({bin_ + "davomenu"}, options_);
      const termios& before = session.initial_modes();
      ASSERT_TRUE(session.wait_for(kInputKey));
      if (line_input) {
        session.send("d");
        ASSERT_TRUE(session.wait_for("== "));
      }
      // Both the key wait and the line editor switch canonical mode off.
      ASSERT_TRUE(wait_for_mode(session.master(), false));
      ASSERT_EQ(kill(session.pid(), sig), 0);
      EXPECT_EQ(session.wait_exit(), 128 + sig);
      termios after;
      ASSERT_EQ(tcgetattr(session.master(), &after), 0);
      EXPECT_TRUE(same_modes(before, after));
    }
  }
}

TEST_F(MenuFaults, DavoThatCrashesIsReportedThenPauseAndRedraw) {
  stand_in("kill -SEGV $$");
  PtySession session({bin_ + "davomenu"}, options_);
  ASSERT_TRUE(session.wait_for(kInputKey));
  session.send("x");
  ASSERT_TRUE(session.wait_for(kMenuPauseBar)) << session.output();
  std::string out = session.output();
  size_t shown = out.find(bin_ + "davo ");
  ASSERT_NE(shown, std::string::npos);
  size_t line_end = out.find("\r\n", shown);
  // The interpreter may say so in its own words first; the menu's line
  // comes right before its pause.
  std::string report = out.substr(line_end + 2, out.find(kMenuPauseBar) - line_end - 2);
  std::string said = std::string("davo が異常終了しました (シグナル 11: Segmentation fault)\r\n\r") +
                     std::string(23, ' ') + "\033[45m";
  ASSERT_GE(report.size(), said.size());
  EXPECT_EQ(report.substr(report.size() - said.size()), said);
  EXPECT_EQ(report.find("davo "), report.size() - said.size());
  session.send(" ");
  ASSERT_TRUE(session.wait_for(kInputKey, 10, out.find(kMenuPauseBar)));
  session.send("q");
  EXPECT_EQ(session.wait_exit(), 0);
}

TEST_F(MenuFaults, DavoKilledAtItsPauseIsReportedThenPauseAndRedraw) {
  // ^C typed at davo's pause reaches davo alone; SIGKILL comes from outside.
  stand_in("echo $$ > \"$0.pid\"; exec \"$0.real\" \"$@\"");
  struct Kill {
    const char* how;
    int sig;
  } kills[] = {{"typed ^C", SIGINT}, {"SIGKILL", SIGKILL}};
  for (const Kill& k : kills) {
    SCOPED_TRACE(k.how);
    PtySession session({bin_ + "davomenu", "CALLS.TEL"}, options_);
    const termios& before = session.initial_modes();
    ASSERT_TRUE(session.wait_for(kInputKey));
    session.send("1");
    ASSERT_TRUE(session.wait_for(kDavoPauseBar)) << session.output();
    ASSERT_TRUE(wait_for_mode(session.master(), false));
    if (k.sig == SIGINT) {
      session.send("\003");
    } else {
      int pid = 0;
      std::ifstream(bin_ + "davo.pid") >> pid;
      ASSERT_GT(pid, 0);
      ASSERT_EQ(kill(pid, SIGKILL), 0);
    }
    size_t pause = session.output().find(kDavoPauseBar);
    ASSERT_TRUE(session.wait_for(kMenuPauseBar, 10, pause)) << session.output();
    std::string after = session.output().substr(pause);
    std::string said = "davo が異常終了しました (シグナル " + std::to_string(k.sig) + ": ";
    EXPECT_EQ(after.find(said), after.rfind(said)) << after;
    ASSERT_NE(after.find(said), std::string::npos) << after;
    // On a line of its own, not after the pause bar that davo died in.
    EXPECT_EQ(after.substr(after.find(said) - 2, 2), "\r\n") << after;
    session.send(" ");
    ASSERT_TRUE(session.wait_for(kInputKey, 10, pause));
    session.send("q");
    EXPECT_EQ(session.wait_exit(), 0);
    // Even a davo killed in raw mode leaves the terminal as the menu had it.
    termios at_exit;
    ASSERT_EQ(tcgetattr(session.master(), &at_exit), 0);
    EXPECT_TRUE(same_modes(before, at_exit));
  }
}

TEST_F(MenuFaults, DavoThatCannotStartIsNamedWithTheShellsStatus) {
  struct Case {
    const char* what;
    bool remove;  // no davo at all; otherwise one without the execute bit
    const char* said;
  } cases[] = {
      {"no davo", true, " が見つかりません (終了コード 127)"},
      {"davo of mode 644", false, " を実行できません (終了コード 126)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.remove)
      unlink((bin_ + "davo").c_str());
    else
      write_file(bin_ + "davo", "#!/bin/sh\n"), chmod((bin_ + "davo").c_str(), 0644);
    PtySession session({bin_ + "davomenu"}, options_);
    ASSERT_TRUE(session.wait_for(kInputKey));
    session.send("1");
    ASSERT_TRUE(session.wait_for(kMenuPauseBar)) << session.output();
    std::string out = session.output();
    // The shell's own words come first; the menu's line right before its pause.
    std::string said = bin_ + "davo" + c.said + "\r\n\r" + std::string(23, ' ') + "\033[45m";
    std::string before_pause = out.substr(0, out.find(kMenuPauseBar));
    ASSERT_GE(before_pause.size(), said.size());
    EXPECT_EQ(before_pause.substr(before_pause.size() - said.size()), said);
    session.send(" ");
    ASSERT_TRUE(session.wait_for(kInputKey, 10, out.find(kMenuPauseBar)));
    session.send("q");
    EXPECT_EQ(session.wait_exit(), 0);
  }
}
