// File and directory names as they are: a name that is well-formed UTF-8
// (every Linux name, nearly) is shown as UTF-8, or in the terminal's set
// through the system's converter; any other is taken as Shift-JIS. The
// names inside the log follow the log's encoding, and pipes keep bytes.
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
#include "tests/support/screen.h"

namespace {

const std::string kLogText = record("1994/03/01", "21:30:15", 12, 180, "ABC");

// The log's name in UTF-8 and in Shift-JIS: both are 通話.tel to a reader.
const std::string kUtf8Name = u8"通話.tel";
const std::string kSjisName = "通話.tel";

// A terminal: its options, and a UTF-8 text as it shows it.
struct Terminal {
  std::string name;
  RunOptions options;
  const char* charset;
};

// A UTF-8 terminal, C (which gets UTF-8), and Shift-JIS and EUC-JP ones
// where those locales can be made.
std::vector<Terminal> terminals() {
  std::vector<Terminal> all = {{"C.UTF-8", in_locale("C.UTF-8"), "UTF-8"}, {"C", in_locale("C"), "UTF-8"}};
  for (const auto& made : {std::pair<const char*, const char*>{"SHIFT_JIS", "CP932"}, {"EUC-JP", "EUC-JP"}}) {
    Terminal terminal{made.first, {}, made.second};
    std::string why;
    if (use_japanese_locale(made.first, &terminal.options, &why))
      all.push_back(terminal);
    else
      std::printf("not on a %s terminal: %s\n", made.first, why.c_str());
  }
  return all;
}

}  // namespace

// The page's title and heading name the log as a reader knows it,
// whichever encoding its name has.
TEST(FileNames, ThePageNamesTheLogAsItIs) {
  for (const std::string& name : {kUtf8Name, kSjisName}) {
    std::string dir = make_temp_dir();
    write_file(dir + "/" + name, kLogText);
    RunOptions options;
    options.cwd = dir;
    RunResult run = run_program({kDavoPath, "-TODAY=1994/03/05", "--html", name}, options);
    ASSERT_EQ(run.status, 0) << run.err;
    auto line_of = [&run](const std::string& tag) {
      size_t at = run.out.find(tag);
      return at == std::string::npos ? std::string() : run.out.substr(at, run.out.find('\n', at) - at);
    };
    EXPECT_NE(line_of("<title>").find(u8"通話.tel"), std::string::npos) << line_of("<title>");
    EXPECT_NE(line_of("<h1>").find(u8"通話.tel"), std::string::npos) << line_of("<h1>");
  }
}

// davomenu in a directory named 日本語 shows it (key ?) and the command
// line it runs in the terminal's set; a directory named in Shift-JIS reads
// the same on a UTF-8 terminal.
TEST(FileNames, TheMenuShowsItsDirectoryAsItIs) {
  for (const Terminal& terminal : terminals()) {
    for (const std::string& dir_name : {std::string(u8"日本語"), std::string("日本語")}) {
      bool utf8_name = dir_name == u8"日本語";
      if (!utf8_name && std::string(terminal.charset) != "UTF-8") continue;
      SCOPED_TRACE(terminal.name + (utf8_name ? ", a UTF-8 name" : ", a Shift-JIS name"));
      MenuInstall install;
      ASSERT_NO_FATAL_FAILURE(install_menu(dir_name, &install, true));
      RunOptions options = terminal.options;
      options.cwd = install.work;
      options.unset.push_back("COMSPEC");
      PtySession menu({install.bin + "davomenu", "-TODAY=1994/03/05"}, options);
      ASSERT_TRUE(menu.wait_for("input key"));
      menu.send("?");
      ASSERT_TRUE(menu.wait_for(" push any key "));
      menu.send("\r");
      menu.send("4");  // the month table: the command line is echoed
      ASSERT_TRUE(menu.wait_for(to_charset(u8"日本語/'davo", terminal.charset))) << menu.output();
      menu.send("\r\r\r\r\033");
      menu.wait_exit();
      const std::string shown = to_charset(install.work + u8"/日本語/", terminal.charset);
      EXPECT_NE(menu.output().find("path = " + shown), std::string::npos) << menu.output();
      EXPECT_NE(menu.output().find("'" + shown + "'davo"), std::string::npos) << menu.output();  // quoted for the shell
    }
  }
}

// A name in a message on standard error, and -E's paths on standard
// output, in each terminal's set; to a pipe the bytes stay.
TEST(FileNames, MessagesAndPathsShowNamesAsTheyAre) {
  std::string dir = make_temp_dir();
  write_file(dir + "/" + kUtf8Name, kLogText);
  write_file(dir + u8"/設定.DAT", settings_file(dir + "/", kUtf8Name));
  for (const Terminal& terminal : terminals()) {
    SCOPED_TRACE(terminal.name);
    RunOptions options = terminal.options;
    options.cwd = dir;
    options.env["PELKO"] = dir + u8"/設定.DAT";
    for (const std::string& missing : {std::string(u8"無い.tel"), std::string("無い.tel")}) {
      bool utf8_name = missing == u8"無い.tel";
      if (!utf8_name && std::string(terminal.charset) != "UTF-8") continue;
      PtySession run({kDavoPath, "-M", missing}, options);
      ASSERT_EQ(run.wait_exit(), 1);
      EXPECT_NE(run.output().find(to_charset(u8"davo: 無い.tel: No such file or directory", terminal.charset)),
                std::string::npos)
          << run.output();
    }
    PtySession search({kDavoPath, "-TODAY=1994/03/05", "-E", "-M"}, options);
    ASSERT_EQ(search.wait_exit(), 0);
    EXPECT_NE(search.output().find(to_charset(u8"設定.DAT =>  " + dir + u8"/通話.tel", terminal.charset)),
              std::string::npos)
        << search.output();
  }
  RunOptions options = in_locale("C.UTF-8");
  options.cwd = dir;
  options.env["PELKO"] = dir + u8"/設定.DAT";
  RunResult plain = run_program({kDavoPath, "-TODAY=1994/03/05", "-E", "-M", "--plain"}, options);
  EXPECT_NE(plain.out.find(u8"設定.DAT =>  " + dir + u8"/通話.tel\n"), std::string::npos) << plain.out;
  RunResult piped = run_program({kDavoPath, "-TODAY=1994/03/05", "-E", "-M"}, options);
  EXPECT_NE(piped.out.find(u8"設定.DAT =>  " + dir + u8"/通話.tel\n"), std::string::npos) << piped.out;
  RunResult missing = run_program({kDavoPath, "-M", "無い.tel"}, options);
  EXPECT_EQ(missing.err, "davo: 無い.tel: No such file or directory\n");
}
