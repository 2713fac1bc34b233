// Both programs at a Linux terminal: a screen that starts at the top-left
// corner, a fresh line at the end, Ctrl-Z and fg, pages the size of the
// window, and line editors that take text, not keys.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <string>
#include <vector>

#include "tests/support/fixtures.h"
#include "tests/support/log_builder.h"
#include "tests/support/menu_install.h"
#include "tests/support/program_run.h"
#include "tests/support/screen.h"
#include "tests/support/terminal_modes.h"

namespace {

class TerminalSession : public ::testing::Test {
 protected:
  void SetUp() override {
    MenuInstall install;
    ASSERT_NO_FATAL_FAILURE(install_menu("bin", &install));
    menu_ = install.bin + "davomenu";
    options_ = install.options;
  }

  std::string menu_;
  RunOptions options_;
};

}  // namespace

// In a 40-row window the menu's first screen is drawn from row 1, not from
// wherever the shell's prompt left the cursor; quitting leaves the cursor
// at the start of a line of its own. A pipe gets the bytes as they were.
TEST_F(TerminalSession, MenuStartsAtTheTopLeftAndEndsOnAFreshLine) {
  RunOptions options = options_;
  options.rows = 40;
  PtySession session({menu_}, options);
  ASSERT_TRUE(session.wait_for(kInputKey));
  EXPECT_EQ(session.output().rfind(kClear + kHome + "DAVO version  3.1", 0), 0u) << session.output();
  session.send("q");
  ASSERT_EQ(session.wait_exit(), 0);
  const std::string& out = session.output();
  ASSERT_GE(out.size(), kInputKey.size() + 3);
  const std::string end = on_terminal(kInputKey + "\r\n");
  EXPECT_EQ(out.substr(out.size() - end.size()), end);

  RunResult piped = run_program({menu_}, options_);
  EXPECT_EQ(piped.out.rfind(kClear + "DAVO version  3.1", 0), 0u);
  EXPECT_EQ(piped.out.find(kHome), std::string::npos);
  EXPECT_EQ(piped.out.substr(piped.out.size() - kInputKey.size()), kInputKey);
}

// Ctrl-Z at a wait for a key gives the shell its terminal back as it was;
// fg puts the key mode back and the same wait answers the next key. (The
// session's process group has no shell above it, so the system drops the
// stop itself; the modes between the two signals are what a shell gets.)
TEST_F(TerminalSession, SuspendAndResumeAtAPauseAndAtTheMenu) {
  struct Case {
    const char* where;
    std::vector<std::string> argv;
    std::string wait;   // shown when the key wait begins
    std::string key;    // typed after fg
    std::string acted;  // shown once it has acted
    std::string end;    // typed then, to end the program
  };
  const Case cases[] = {
      {"davo's pause", {kDavoPath, "-M,,", fixture(kThreeMonths)}, kDavoPauseBar, " ", kDavoPauseBar, "\033"},
      {"the menu", {menu_}, kInputKey, "?", kMenuPauseBar, " q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    PtySession session(c.argv, options_);
    ASSERT_TRUE(session.wait_for(c.wait));
    ASSERT_TRUE(wait_for_mode(session.master(), false));
    ASSERT_EQ(kill(session.pid(), SIGTSTP), 0);
    ASSERT_TRUE(wait_for_mode(session.master(), true));
    termios suspended;
    ASSERT_EQ(tcgetattr(session.master(), &suspended), 0);
    EXPECT_TRUE(same_modes(session.initial_modes(), suspended));
    ASSERT_EQ(kill(session.pid(), SIGCONT), 0);
    ASSERT_TRUE(wait_for_mode(session.master(), false));
    size_t before = session.output().size();
    session.send(c.key);
    ASSERT_TRUE(session.wait_for(c.acted, 10, before)) << session.output();
    session.send(c.end);
    EXPECT_EQ(session.wait_exit(), 0);
  }
}

// With no -L number, a report pages by the window: rows - 1 screen lines,
// so 34 rows on the first page of a 40-row window; a window under 10 rows
// keeps the 24 lines of the design, and -L wins over any window.
TEST_F(TerminalSession, PagesAreTheSizeOfTheWindow) {
  struct Case {
    unsigned short rows;
    std::vector<std::string> args;
    int first_page;
  };
  const Case cases[] = {
      {40, {}, 34}, {25, {}, 19}, {10, {}, 4}, {9, {}, 19}, {40, {"-L30"}, 25}, {40, {"-Lx"}, 31},
  };
  const std::string log = month_log(240);
  RunOptions options = options_;
  options.env["LC_ALL"] = "C";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows" + (c.args.empty() ? "" : " " + c.args[0]));
    options.rows = c.rows;
    std::vector<std::string> argv = {kDavoPath, "-TODAY=2000/01/05", "-MT0"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.push_back(log);
    PtySession session(argv, options);
    const std::string& out = session.output();
    if (c.args.empty() || c.args[0] != "-Lx") {
      // The prompt's CR comes after the key.
      const std::string prompt = kPressPrompt.substr(0, kPressPrompt.size() - 1);
      ASSERT_TRUE(session.wait_for(prompt)) << out;
      EXPECT_EQ(count_of(out.substr(0, out.find(prompt)), "/00 |"), c.first_page);
      session.send("\033" + std::string(60, ' '));  // ESC still lets the table run to its end
    }
    ASSERT_EQ(session.wait_exit(), 0);
    if (!c.args.empty() && c.args[0] == "-Lx") {
      EXPECT_EQ(count_of(out, "/00 |"), c.first_page);
    }
  }
}

// An arrow, Home or Delete key typed in a line editor is read whole and
// dropped: nothing of it is echoed or stored. The erase key still erases.
TEST_F(TerminalSession, LineEditorsDropTheKeysThatAreNotText) {
  PtySession session({menu_}, options_);
  ASSERT_TRUE(session.wait_for(kInputKey));
  session.send("t");
  ASSERT_TRUE(session.wait_for("(yyyy/mm/dd) == "));
  size_t prompt = session.output().find("(yyyy/mm/dd) == ");
  session.send("1994/03/0");
  session.send("\033[D");
  session.send("\033OH\033[3~9\177");
  session.send("5\r");
  const std::string set = " -TODAY オプションは -TODAY=1994/03/05  に設定されました";
  ASSERT_TRUE(session.wait_for(set)) << session.output();
  std::string typed = session.output().substr(prompt, session.output().find(set) - prompt);
  EXPECT_EQ(typed.find('\033'), std::string::npos) << typed;
  EXPECT_EQ(typed.find("[D"), std::string::npos) << typed;
  EXPECT_NE(typed.find("1994/03/09\b \b5"), std::string::npos) << typed;
  ASSERT_TRUE(session.wait_for(kMenuPauseBar));
  session.send(" q");
  EXPECT_EQ(session.wait_exit(), 0);
}

// ESC in the -TODAY editor gives up what was typed: the setting stays as
// the command line gave it, shown on a line of its own, and the next key
// answers the menu's pause.
TEST_F(TerminalSession, EscInTheTodayEditorKeepsTheOldValue) {
  PtySession session({menu_, "-TODAY=1994/03/05"}, options_);
  ASSERT_TRUE(session.wait_for(kInputKey));
  session.send("t");
  ASSERT_TRUE(session.wait_for("(yyyy/mm/dd) == "));
  size_t prompt = session.output().find("(yyyy/mm/dd) == ");
  session.send("1995/04/01");
  ASSERT_TRUE(session.wait_for("1995/04/01", 10, prompt));
  session.send("\033");
  const std::string kept = "1995/04/01\r\n -TODAY オプションは -TODAY=1994/03/05 に設定されました\r\n";
  ASSERT_TRUE(session.wait_for(kept + kMenuPause, 10, prompt)) << session.output();
  size_t pause = session.output().find(kMenuPause, prompt);
  session.send("7t");
  ASSERT_TRUE(session.wait_for("現在の設定は -TODAY=1994/03/05 です", 10, pause)) << session.output();
  session.send("\033 q");
  EXPECT_EQ(session.wait_exit(), 0);
}

// With the log on standard input, a pause reads its key from the terminal.
TEST_F(TerminalSession, LogOnStandardInputLeavesTheKeysToTheTerminal) {
  PtySession session({"/bin/sh", "-c", "exec \"$0\" -M,X - < \"$1\"", kDavoPath, fixture(kThreeMonths)}, options_);
  ASSERT_TRUE(session.wait_for(kDavoPauseBar));
  ASSERT_TRUE(wait_for_mode(session.master(), false));
  EXPECT_EQ(session.output().find(" Last 10 access"), std::string::npos);
  session.send(" ");
  ASSERT_TRUE(session.wait_for(" Last 10 access")) << session.output();
  EXPECT_EQ(session.wait_exit(), 0);
}
