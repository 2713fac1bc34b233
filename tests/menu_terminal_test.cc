// davomenu in a real pseudo-terminal, with keys typed as a person would.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/support/menu_install.h"
#include "tests/support/program_run.h"
#include "tests/support/screen.h"

namespace {

class MenuTerminal : public ::testing::Test {
 protected:
  void install(const std::string& bin_name) {
    MenuInstall install;
    ASSERT_NO_FATAL_FAILURE(install_menu(bin_name, &install));
    work_ = install.work;
    bin_ = install.bin;
    options_ = install.options;
  }
  void SetUp() override { install("bin"); }
  std::vector<std::string> menu(const std::vector<std::string>& args = {}) {
    std::vector<std::string> argv = {bin_ + "davomenu"};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
  }

  std::string work_;
  std::string bin_;
  RunOptions options_;
};

TEST_F(MenuTerminal, ScreenShowsBannerFourteenEntriesAndPrompt) {
  PtySession session(menu(), options_);
  ASSERT_TRUE(session.wait_for(kInputKey));
  const std::string& out = session.output();
  ASSERT_EQ(out.rfind(kClear + kHome + "DAVO version  3.1", 0), 0u);
  std::string entries;
  const char* rows[][2] = {{"1", "今月のBBS別通信データ一覧  "},
                           {"2", "BBS別通信データ一覧、累計です"},
                           {"3", "月別通信データ一覧"},
                           {"4", "今月末の結果の予測を表示"},
                           {"X", "最新１０アクセスの表示"},
                           {"M", "-M オプション、データ・コード一覧"},
                           {"R", "-M オプションの入力→実行"},
                           {"T", "-TODAY オプションの設定\t"},
                           {"L", "-L オプションの設定　"},
                           {"[", "-[ オプションの設定"},
                           {"V", "-V オプションの設定"},
                           {"E", "-E オプションの設定"},
                           {"D", "-D オプションの設定"},
                           {"H", "指定できるハードウェアのリスト"}};
  for (const auto& row : rows) entries += std::string(10, ' ') + row[0] + " ..... " + row[1] + kEol;
  std::string tail = on_terminal(entries + std::string(30, ' ') + "[esc],q = 終了" + kEol + kInputKey);
  size_t menu_at = out.find(std::string(10, ' ') + "1 ..... ");
  ASSERT_NE(menu_at, std::string::npos);
  EXPECT_EQ(out.substr(menu_at), tail);
  // Six banner lines between the clear and the first entry.
  EXPECT_EQ(count_of(out.substr(0, menu_at), "\n"), 6);
}

TEST_F(MenuTerminal, EscAndQuitKeysEndWithStatusZeroLeavingTheMenu) {
  for (const char* key : {"q", "Q", "\033"}) {
    PtySession session(menu(), options_);
    ASSERT_TRUE(session.wait_for(kInputKey)) << key;
    session.send(key);
    EXPECT_EQ(session.wait_exit(), 0) << key;
    EXPECT_EQ(count_of(session.output(), kClear), 1) << key;
  }
}

// Keys that select nothing redraw the menu at once, without a pause. A
// terminal sends arrow and function keys as escape sequences: each is one
// key, and none of its bytes is left to act as a key later.
TEST_F(MenuTerminal, KeysThatSelectNothingRedrawAtOnce) {
  PtySession session(menu(), options_);
  ASSERT_TRUE(session.wait_for(kInputKey));
  const char* keys[] = {"5", "\r", " ", "\033[A", "\033[B", "\033OP", "\033[6~"};
  size_t screen = 0;
  for (const char* key : keys) {
    session.send(key);
    ASSERT_TRUE(session.wait_for(kClear, 10, screen + 1)) << key + (key[0] == '\033');
    screen = session.output().find(kClear, screen + 1);
    ASSERT_TRUE(session.wait_for(kInputKey, 10, screen)) << key + (key[0] == '\033');
  }
  session.send("q");
  EXPECT_EQ(session.wait_exit(), 0);
  EXPECT_EQ(count_of(session.output(), kClear), static_cast<int>(std::size(keys)) + 1);
  EXPECT_EQ(session.output().find("push any key"), std::string::npos);
}

TEST_F(MenuTerminal, QuestionMarkShowsTheProgramDirectoryAndPauses) {
  PtySession session(menu(), options_);
  ASSERT_TRUE(session.wait_for(kInputKey));
  session.send("?");
  std::string expected = on_terminal(kInputKey + "\r\npath = " + bin_ + "\n" + kMenuPause);
  ASSERT_TRUE(session.wait_for(expected));
  session.send(" ");
  ASSERT_TRUE(session.wait_for(kClear, 10, session.output().find(expected)));
  session.send("q");
  EXPECT_EQ(session.wait_exit(), 0);
}

TEST_F(MenuTerminal, EndOfInputQuits) {
  PtySession session({"/bin/sh", "-c", "exec \"$0\" </dev/null", bin_ + "davomenu"}, options_);
  EXPECT_EQ(session.wait_exit(), 0);
  EXPECT_EQ(count_of(session.output(), kClear), 1);
  RunResult piped = run_program(menu(), options_);
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(count_of(piped.out, kClear), 1);
}

// Entry 1 runs the real davo from a directory whose name the shell must
// see quoted, answers its two pauses, then the menu pauses and redraws.
TEST_F(MenuTerminal, EntryOneRunsDavoThenPausesAndRedraws) {
  install("my bin");
  PtySession session(menu({"-MX", "CALLS.TEL"}), options_);
  ASSERT_TRUE(session.wait_for(kInputKey));
  session.send("1");
  std::string line = "'" + bin_ + "'davo" + std::string(7, ' ') + "-MBM,BGM," + std::string(2, ' ') + "CALLS.TEL" +
                     std::string(4, ' ');
  ASSERT_TRUE(session.wait_for(on_terminal(kInputKey + "\r\n\r\n" + line + "\r\n"))) << session.output();
  size_t shown = session.output().find(line);
  ASSERT_TRUE(session.wait_for("DAVO version  3.1", 10, shown));
  ASSERT_TRUE(session.wait_for(kDavoPauseBar, 10, shown));
  size_t first_pause = session.output().find(kDavoPauseBar, shown);
  session.send(" ");
  ASSERT_TRUE(session.wait_for(kDavoPauseBar, 10, first_pause + 1));
  size_t second_pause = session.output().find(kDavoPauseBar, first_pause + 1);
  session.send(" ");
  ASSERT_TRUE(session.wait_for(kMenuPause, 10, second_pause));
  size_t menu_pause = session.output().find(kMenuPause, second_pause);
  session.send(" ");
  ASSERT_TRUE(session.wait_for(kClear, 10, menu_pause));
  ASSERT_TRUE(session.wait_for(kInputKey, 10, menu_pause));
  session.send("q");
  EXPECT_EQ(session.wait_exit(), 0);
}

// The -V editor's setting reaches davo as the option it acts on.
TEST_F(MenuTerminal, VerboseSetInTheMenuGivesDebugLines) {
  PtySession session(menu({"CALLS.TEL"}), options_);
  ASSERT_TRUE(session.wait_for(kInputKey));
  session.send("v");
  ASSERT_TRUE(session.wait_for("=====>"));
  session.send("1\r");
  ASSERT_TRUE(session.wait_for(kMenuPause)) << session.output();
  size_t set = session.output().find(kMenuPause);
  EXPECT_NE(session.output().find(std::string(" -V オプションは -V に設定されました")), std::string::npos);
  session.send(" ");
  ASSERT_TRUE(session.wait_for(kInputKey, 10, set));
  session.send("x");
  ASSERT_TRUE(session.wait_for(kMenuPause, 10, set + 1)) << session.output();
  const std::string after = session.output().substr(set + 1);
  EXPECT_NE(after.find(bin_ + "davo -V"), std::string::npos) << after;
  EXPECT_EQ(count_of(after, "// sum=0 sum_r=1"), 4) << after;
  session.send(" ");
  ASSERT_TRUE(session.wait_for(kClear, 10, set + 1));
  session.send("q");
  EXPECT_EQ(session.wait_exit(), 0);
}

// When the menu starts nothing it says why on the line after the shown
// command line, then pauses and redraws as after any launch. A stand-in
// interpreter that records its calls, as COMSPEC or as the sh along PATH,
// shows that nothing ran; a line of exactly 122 characters still runs.
TEST_F(MenuTerminal, SaysWhyNothingWasStarted) {
  const std::string calls = work_ + "/calls";
  const std::string shells = work_ + "/shells/";
  mkdir(shells.c_str(), 0755);
  write_file(shells + "sh", "#!/bin/sh\nprintf '%s\\n' \"$2\" >> '" + calls + "'\n");
  chmod((shells + "sh").c_str(), 0755);
  const std::string blank7(7, ' ');
  const std::string group_line = bin_ + "davo" + blank7 + "-MBM,BGM," + std::string(6, ' ');
  // Entry X with a log name and an -H option that fill the line.
  const std::string option_h = "-H" + std::string(45, 'h');
  const std::string head = bin_ + "davo" + blank7 + "-MX  ";
  const std::string name(122 - head.size() - 4 - option_h.size(), 'n');
  auto x_line = [&](const std::string& log) { return head + log + "  " + option_h + "  "; };
  const std::string list(44, 'B');
  const std::string not_started = "davo は起動しません: ";

  struct Case {
    std::string what;
    std::map<std::string, std::string> env;
    std::vector<std::string> args;
    std::string keys;
    std::string line;    // the command line shown
    std::string reason;  // the line after it, or "" when it runs
  };
  const Case cases[] = {
      {"COMSPEC missing", {{"COMSPEC", work_ + "/no-such-shell"}, {"PATH", shells}}, {}, "1", group_line,
       not_started + work_ + "/no-such-shell が見つかりません (No such file or directory)"},
      {"no sh along PATH", {{"PATH", "/nowhere"}}, {}, "1", group_line,
       not_started + "sh が PATH に見つかりません"},
      {"123 characters", {{"COMSPEC", shells + "sh"}}, {name + "n", option_h}, "x", x_line(name + "n"),
       not_started + "コマンドラインが 122 文字を超えています (123 文字)"},
      {"44-character list", {{"COMSPEC", shells + "sh"}}, {}, "r" + list + "\r",
       bin_ + "davo" + blank7 + "-M" + list + std::string(6, ' '),
       not_started + "レポートリストが 43 文字を超えています (44 文字)"},
      {"122 characters", {{"COMSPEC", shells + "sh"}}, {name, option_h}, "x", x_line(name), ""},
  };
  for (const Case& c : cases) {
    std::remove(calls.c_str());
    RunOptions options = options_;
    for (const auto& [variable, value] : c.env) options.env[variable] = value;
    PtySession session(menu(c.args), options);
    ASSERT_TRUE(session.wait_for(kInputKey)) << c.what;
    session.send(c.keys);
    std::string shown = c.line + "\r\n" + (c.reason.empty() ? "" : c.reason + "\n");
    ASSERT_TRUE(session.wait_for(on_terminal(shown) + kMenuPause)) << c.what << session.output();
    size_t pause = session.output().find(kMenuPause);
    EXPECT_EQ(read_file(calls), c.reason.empty() ? c.line + "\n" : "") << c.what;
    session.send(" ");
    ASSERT_TRUE(session.wait_for(kClear, 10, pause)) << c.what;
    session.send("q");
    EXPECT_EQ(session.wait_exit(), 0) << c.what;
  }
}

}  // namespace
