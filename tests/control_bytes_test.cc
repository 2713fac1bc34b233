// Control bytes in data (names, paths, what the user typed) never reach a
// terminal as they are: each shows as a substitute, while the programs'
// own sequences go out as ever; to a pipe the text reports keep the bytes.
#include <gtest/gtest.h>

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

std::string names_log() {
  return record("1994/03/01", "10:00:00", 10, 100, kTitleName) + record("1994/03/02", "10:00:00", 10, 100, kClearName) +
         record("1994/03/03", "10:00:00", 10, 100, kBellName);
}

// The names as a terminal shows them, each control byte as sub.
std::vector<std::string> shown_names(const std::string& sub) {
  return {"A" + sub + "]0;pwned" + sub + "B", "C" + sub + "[2JD", "E" + sub + "F"};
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
  std::vector<std::string> raw = {kTitleName, kClearName, kBellName};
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
  ASSERT_NO_FATAL_FAILURE(install_menu("bin\033[2J\007", &install, true));
  install.options.env["LC_ALL"] = "C.UTF-8";
  PtySession menu({install.bin + "davomenu"}, install.options);
  ASSERT_TRUE(menu.wait_for("input key"));
  menu.send("?");
  ASSERT_TRUE(menu.wait_for(" push any key "));
  menu.send("q");
  menu.send("q");
  ASSERT_EQ(menu.wait_exit(), 0);
  std::string out = menu.output();
  EXPECT_NE(out.find(u8"path = " + install.work + u8"/bin\uFFFD[2J\uFFFD/"), std::string::npos) << out;
  EXPECT_EQ(out.find('\007'), std::string::npos) << out;
  EXPECT_EQ(out.find("bin\033"), std::string::npos) << out;
}
