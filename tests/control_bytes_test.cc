// Control bytes in data (names, paths, what the user typed) never reach a
// terminal as they are: each shows as a substitute, while the programs'
// own sequences go out as ever; to a pipe the text reports keep the bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/fixtures.h"
#include "tests/support/locales.h"
#include "tests/support/log_builder.h"
#include "tests/support/menu_install.h"
#include "tests/support/program_run.h"

namespace {

const std::string kTitleName = "A\033]0;pwned\007B";  // sets a window's title
const std::string kClearName = "C\033[2JD";           // clears the screen
const std::string kBellName = "E\007F";
// CSI 2 J, OSC 0;OWNED ST, RLO and LRI: each a command to a terminal or a
// reordering of the text around it, in UTF-8 as an argument holds them.
const std::string kC1AndBidi = "\xc2\x9b" "2J\xc2\x9d" "0;OWNED\xc2\x9c\xe2\x80\xae\xe2\x81\xa6" "Z";

// kC1AndBidi as a terminal shows it, each control as sub.
std::string c1_and_bidi_shown(const std::string& sub) { return sub + "2J" + sub + "0;OWNED" + sub + sub + sub + "Z"; }

// 8-bit CSI, OSC and ST, bytes that start no CP932 character here.
const std::string kC1Name = "K1\x9b" "2J\x9b" "31mX\x9d" "0;T\x9c";

std::string names_log() {
  return record("1994/03/01", "10:00:00", 10, 100, kTitleName) + record("1994/03/02", "10:00:00", 10, 100, kClearName) +
         record("1994/03/03", "10:00:00", 10, 100, kBellName) + record("1994/03/04", "10:00:00", 10, 100, kC1Name);
}

// The names as a terminal shows them, each control byte as sub.
std::vector<std::string> shown_names(const std::string& sub) {
  return {"A" + sub + "]0;pwned" + sub + "B", "C" + sub + "[2JD", "E" + sub + "F",
          "K1" + sub + "2J" + sub + "31mX" + sub + "0;T" + sub};
}

// Which of names out holds, each one or "(missing)".
std::vector<std::string> names_in(const std::string& out, const std::vector<std::string>& names) {
  std::vector<std::string> found;
  for (const std::string& name : names) found.push_back(out.find(name) != std::string::npos ? name : "(missing)");
  return found;
}

// No byte of the names' sequences: the report's own ESC [ K and colours
// are the only escapes, and nothing rings.
void expect_no_data_control(const std::string& out) {
  EXPECT_EQ(out.find("\033]"), std::string::npos) << out;
  EXPECT_EQ(out.find('\007'), std::string::npos) << out;
  EXPECT_EQ(out.find("\033[2J"), std::string::npos) << out;
}

struct Terminal {
  std::string locale;
  RunOptions options;
  std::string substitute;
};

// Terminals in UTF-8 (a UTF-8 locale, and C, which gets UTF-8 too), in
// Shift-JIS and in EUC-JP where those locales can be made.
std::vector<Terminal> terminals() {
  std::vector<Terminal> all = {{"C.UTF-8", in_locale("C.UTF-8"), u8"\uFFFD"}, {"C", in_locale("C"), u8"\uFFFD"}};
  for (const char* charmap : {"SHIFT_JIS", "EUC-JP"}) {
    Terminal terminal{charmap, {}, "?"};
    std::string why;
    if (use_japanese_locale(charmap, &terminal.options, &why))
      all.push_back(terminal);
    else
      std::printf("not on a %s terminal: %s\n", charmap, why.c_str());
  }
  return all;
}

}  // namespace

TEST(ControlBytes, NamesShowSubstitutesOnATerminal) {
  std::string log = write_log(names_log());
  for (const Terminal& terminal : terminals()) {
    SCOPED_TRACE(terminal.locale);
    for (const char* report : {"-MX", "-MBX", "-V"}) {
      SCOPED_TRACE(report);
      // -V with an empty list: its debug lines alone
      PtySession davo({kDavoPath, "-TODAY=1994/03/05", report, report[1] == 'V' ? "-M" : "-MX", log},
                      terminal.options);
      ASSERT_EQ(davo.wait_exit(), 0);
      expect_no_data_control(davo.output());
      EXPECT_EQ(names_in(davo.output(), shown_names(terminal.substitute)), shown_names(terminal.substitute));
    }
  }
}

TEST(ControlBytes, PipesKeepTheBytesAndPlainTextSubstitutes) {
  std::string log = write_log(names_log());
  RunResult piped = run_program({kDavoPath, "-TODAY=1994/03/05", "-MX", log}, in_locale("C.UTF-8"));
  ASSERT_EQ(piped.status, 0);
  std::vector<std::string> raw = {kTitleName, kClearName, kBellName, kC1Name};
  EXPECT_EQ(names_in(piped.out, raw), raw);

  RunResult plain = run_program({kDavoPath, "-TODAY=1994/03/05", "-MX", "--plain", log});
  ASSERT_EQ(plain.status, 0);
  expect_no_data_control(plain.out);
  EXPECT_EQ(names_in(plain.out, shown_names(u8"\uFFFD")), shown_names(u8"\uFFFD"));

  PtySession davo({kDavoPath, "-TODAY=1994/03/05", "-MX", "--plain", log}, in_locale("C"));
  ASSERT_EQ(davo.wait_exit(), 0);
  expect_no_data_control(davo.output());
  EXPECT_EQ(names_in(davo.output(), shown_names(u8"\uFFFD")), shown_names(u8"\uFFFD"));
}

// -E names $PELKO and the path the settings file gives, and a log that
// cannot be opened is named on standard error: all shown, none obeyed.
TEST(ControlBytes, PathsShowSubstitutesOnATerminal) {
  std::string dir = make_temp_dir();
  std::string settings = dir + "/SET\007.DAT";
  write_file(dir + "/LOG\033[2J.TEL", names_log());
  write_file(settings, settings_file(dir + "/", "LOG\033[2J.TEL"));
  for (const Terminal& terminal : terminals()) {
    SCOPED_TRACE(terminal.locale);
    RunOptions options = terminal.options;
    options.env["PELKO"] = settings;
    std::string sub = terminal.substitute;
    PtySession davo({kDavoPath, "-TODAY=1994/03/05", "-E", "-MX"}, options);
    ASSERT_EQ(davo.wait_exit(), 0);
    expect_no_data_control(davo.output());
    EXPECT_NE(davo.output().find("SET" + sub + ".DAT =>  " + dir + "/LOG" + sub + "[2J.TEL"), std::string::npos)
        << davo.output();
    EXPECT_EQ(names_in(davo.output(), shown_names(sub)), shown_names(sub));

    // An export says the settings file's line on standard error.
    PtySession exported({kDavoPath, "-TODAY=1994/03/05", "-E", "--csv=bbs"}, options);
    ASSERT_EQ(exported.wait_exit(), 0);
    expect_no_data_control(exported.output());
    EXPECT_NE(exported.output().find("SET" + sub + ".DAT =>  " + dir + "/LOG" + sub + "[2J.TEL"), std::string::npos)
        << exported.output();

    PtySession missing({kDavoPath, "-MX", dir + "/NO\033]0;x\007.TEL"}, options);
    ASSERT_EQ(missing.wait_exit(), 1);
    expect_no_data_control(missing.output());
    EXPECT_NE(missing.output().find("NO" + sub + "]0;x" + sub + ".TEL: "), std::string::npos) << missing.output();
  }
}

TEST(ControlBytes, PipesKeepTheBytesOfPaths) {
  std::string dir = make_temp_dir();
  write_file(dir + "/LOG\033[2J.TEL", names_log());
  write_file(dir + "/SET\007.DAT", settings_file(dir + "/", "LOG\033[2J.TEL"));
  RunOptions options = in_locale("C.UTF-8");
  options.env["PELKO"] = dir + "/SET\007.DAT";
  RunResult run = run_program({kDavoPath, "-E", "-M"}, options);
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("SET\007.DAT =>  " + dir + "/LOG\033[2J.TEL\n"), std::string::npos) << run.out;
  RunResult missing = run_program({kDavoPath, "-MX", dir + "/NO\033]0;x\007.TEL"}, options);
  EXPECT_EQ(missing.err, "davo: " + dir + "/NO\033]0;x\007.TEL: No such file or directory\n");
}

// The menu's echo of its program directory and of the command line it runs.
TEST(ControlBytes, MenuShowsItsDirectoryWithSubstitutes) {
  MenuInstall install;
  ASSERT_NO_FATAL_FAILURE(install_menu("bin\033[2J\007" + kC1AndBidi, &install, true));
  install.options.env["LC_ALL"] = "C.UTF-8";
  PtySession menu({install.bin + "davomenu"}, install.options);
  ASSERT_TRUE(menu.wait_for("input key"));
  menu.send("?");
  ASSERT_TRUE(menu.wait_for(" push any key "));
  menu.send("q");
  menu.send("q");
  ASSERT_EQ(menu.wait_exit(), 0);
  std::string out = menu.output();
  EXPECT_NE(out.find(u8"path = " + install.work + u8"/bin\uFFFD[2J\uFFFD" + c1_and_bidi_shown(u8"\uFFFD") + "/"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find('\007'), std::string::npos) << out;
  EXPECT_EQ(out.find("bin\033"), std::string::npos) << out;
  EXPECT_EQ(out.find("\xc2\x9b"), std::string::npos) << out;
}

namespace {

// The raw forms that must never reach a terminal: on a UTF-8 one any C1
// control in UTF-8 and the bidirectional controls; on another (whose own
// text may hold those bytes) the sequences of kC1AndBidi.
std::vector<std::string> raw_controls_in(const std::string& out, bool utf8) {
  std::vector<std::string> found;
  if (!utf8) {
    for (const char* raw : {"\xc2\x9b", "\xc2\x9d", "\xc2\x9c", "\xe2\x80\xae", "\xe2\x81\xa6"})
      if (out.find(raw) != std::string::npos) found.push_back(raw);
    return found;
  }
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(out[i]), b = static_cast<unsigned char>(out[i + 1]);
    unsigned char c = i + 2 < out.size() ? static_cast<unsigned char>(out[i + 2]) : 0;
    if ((a == 0xC2 && b >= 0x80 && b <= 0x9F) ||
        (a == 0xE2 && ((b == 0x80 && c >= 0xAA && c <= 0xAE) || (b == 0x81 && c >= 0xA6 && c <= 0xA9))))
      found.push_back(out.substr(i, a == 0xC2 ? 2 : 3));
  }
  return found;
}

// argv with only stream ("stdout" or "stderr") on the terminal, the other
// to /dev/null: what the terminal shows is that stream's alone.
std::vector<std::string> only_on_terminal(const std::string& stream, const std::vector<std::string>& argv) {
  std::vector<std::string> run = {"/bin/sh", "-c", stream == "stdout" ? "exec \"$@\" 2>/dev/null" : "exec \"$@\" >/dev/null",
                                  "sh"};
  run.insert(run.end(), argv.begin(), argv.end());
  return run;
}

}  // namespace

// Every message path that shows an argument, a path or a name, on the
// stream it takes: on a UTF-8 terminal (and in C, which gets UTF-8) the C1
// and bidirectional controls show as U+FFFD, on a Shift-JIS or EUC-JP
// terminal as '?'; none reaches the terminal raw.
TEST(ControlBytes, NoC1OrBidiControlOnAnyMessagePath) {
  const std::string dir = make_temp_dir();
  const std::string log = dir + "/log.tel";
  write_file(log, record("1994/03/01", "21:30:15", 12, 180, "ABC"));
  write_file(dir + "/second" + kC1AndBidi, "");
  mkdir((dir + "/dir" + kC1AndBidi).c_str(), 0755);
  // A settings file whose log path names a directory, and one whose path
  // is a log: -E's line goes to standard output, its error to standard error.
  write_file(dir + "/ONDIR.DAT", settings_file(dir + "/", "dir" + kC1AndBidi));
  write_file(dir + "/SET" + kC1AndBidi + ".DAT", settings_file(dir + "/", "log.tel"));
  MenuInstall install;
  ASSERT_NO_FATAL_FAILURE(install_menu("bin", &install, true));
  const struct {
    const char* path;
    const char* stream;
    std::vector<std::string> argv;
    const char* pelko;  // $PELKO under dir, or null
  } cases[] = {
      {"missing log", "stderr", {kDavoPath, "-M", dir + "/NOFILE" + kC1AndBidi}, nullptr},
      {"unreadable log", "stderr", {kDavoPath, "-M", dir + "/dir" + kC1AndBidi}, nullptr},
      {"ignored second log", "stderr", {kDavoPath, "-M", log, dir + "/second" + kC1AndBidi}, nullptr},
      {"--begin", "stderr", {kDavoPath, "-M", "--begin=" + kC1AndBidi, log}, nullptr},
      {"--end", "stderr", {kDavoPath, "-M", "--end=" + kC1AndBidi, log}, nullptr},
      {"--log-encoding", "stderr", {kDavoPath, "-M", "--log-encoding=" + kC1AndBidi, log}, nullptr},
      {"--csv", "stderr", {kDavoPath, "--csv=" + kC1AndBidi, log}, nullptr},
      {"-H", "stderr", {kDavoPath, "-M", "-H" + kC1AndBidi, log}, nullptr},
      {"-TODAY=", "stderr", {kDavoPath, "-M", "-TODAY=" + kC1AndBidi, log}, nullptr},
      {"-L", "stderr", {kDavoPath, "-M", "-L" + kC1AndBidi, log}, nullptr},
      {"-D", "stderr", {kDavoPath, "-M", "-D" + kC1AndBidi, log}, nullptr},
      {"unknown option", "stderr", {kDavoPath, "-M", "-Q" + kC1AndBidi, log}, nullptr},
      {"-M code", "stderr", {kDavoPath, "-M" + kC1AndBidi, log}, nullptr},
      {"davomenu's dropped argument", "stderr", {install.bin + "davomenu", "-Q" + kC1AndBidi}, nullptr},
      {"-E path of a directory", "stderr", {kDavoPath, "-E", "-M"}, "ONDIR.DAT"},
      {"-E line", "stdout", {kDavoPath, "-E", "-M"}, "ONDIR.DAT"},
      {"-E line of $PELKO", "stdout", {kDavoPath, "-E", "-M"}, nullptr},
  };
  for (const Terminal& terminal : terminals()) {
    SCOPED_TRACE(terminal.locale);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.path) + " on " + c.stream);
      RunOptions options = terminal.options;
      options.cwd = dir;
      options.env["PELKO"] = c.pelko != nullptr ? dir + "/" + c.pelko : dir + "/SET" + kC1AndBidi + ".DAT";
      PtySession run(only_on_terminal(c.stream, c.argv), options);
      run.send("\r\rqq");  // past any pause, and out of the menu
      run.wait_exit();
      EXPECT_EQ(raw_controls_in(run.output(), terminal.substitute != "?"), std::vector<std::string>{}) << run.output();
      EXPECT_NE(run.output().find(c1_and_bidi_shown(terminal.substitute)), std::string::npos) << run.output();
    }
  }
}
