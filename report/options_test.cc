#include "report/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/platform.h"
#include "report/accumulators.h"
#include "report/call_record.h"
#include "tests/support/fixtures.h"
#include "tests/support/program_run.h"

namespace {

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_options();
    out_capture(&out_);
    unsetenv("PELKO");
  }
  void TearDown() override {
    out_capture(nullptr);
    reset_options();
  }

  // Runs the option passes over the arguments after "davo".
  void take(std::vector<std::string> args) {
    reset_options();
    out_.clear();
    args_ = std::move(args);
    args_.insert(args_.begin(), "davo");
    argv_.clear();
    for (std::string& a : args_) argv_.push_back(&a[0]);
    argv_.push_back(nullptr);
    take_command_line(static_cast<int>(args_.size()), argv_.data());
  }
  bool banner_shown() const { return out_.find("DAVO version  3.1\r\n") == 0; }

  std::string out_;
  std::vector<std::string> args_;
  std::vector<char*> argv_;
};

}  // namespace

TEST_F(OptionsTest, Defaults) {
  take({});
  EXPECT_TRUE(banner_shown());
  EXPECT_EQ(verbosity, 0);
  EXPECT_STREQ(report_list, "BM,BGM,BX,BGX,T0,TGP,TGR,M,X,*");
  EXPECT_STREQ(log_file_name, "PELKO.TEL");
  EXPECT_EQ(today, date_parse(today_text()));
  EXPECT_EQ(closing_offset, 0);
  EXPECT_EQ(name_separator, nullptr);
  EXPECT_EQ(screen_lines, 24);
  EXPECT_EQ(one_screen, 0);
  EXPECT_EQ(hardware_kind, 0);
}

TEST_F(OptionsTest, SilentSummaryAndVerbosity) {
  take({"-F", "-V"});
  EXPECT_EQ(verbosity, -1);
  EXPECT_STREQ(report_list, "F");
  EXPECT_EQ(out_, "");
  take({"-V", "-MF"});
  EXPECT_EQ(verbosity, -1);
  EXPECT_EQ(out_, "");
  take({"-F", "-MBM"});
  EXPECT_EQ(verbosity, -1);
  EXPECT_STREQ(report_list, "BM");
  EXPECT_EQ(out_, "");
  take({"-MBM", "-F"});  // the last -M wins also when it stands first
  EXPECT_STREQ(report_list, "BM");
  take({"-V"});
  EXPECT_EQ(verbosity, 1);
  EXPECT_TRUE(banner_shown());
  for (const char* ignored : {"-V1", "-v", "-FF", "-f", "-MFX"}) {
    take({ignored});
    EXPECT_EQ(verbosity, 0) << ignored;
  }
  take({"-MFX"});
  EXPECT_STREQ(report_list, "FX");
}

TEST_F(OptionsTest, ReportList) {
  take({"-M"});
  EXPECT_STREQ(report_list, "");
  take({"-mBM"});
  EXPECT_STREQ(report_list, "BM,BGM,BX,BGX,T0,TGP,TGR,M,X,*");
  take({"-Mbm,x"});
  EXPECT_STREQ(report_list, "BM,X");
  take({"-MT0", "-Mtgp"});
  EXPECT_STREQ(report_list, "TGP");
  take({"-Mx草m"});  // a two-byte character's bytes are left alone
  EXPECT_EQ(std::string(report_list), "X草M");
}

TEST_F(OptionsTest, Today) {
  take({"-TODAY=1993/05/10"});
  EXPECT_EQ(today, date_parse("1993/05/10"));
  take({"-TODAY=1993-05-10xyz"});
  EXPECT_EQ(today, date_parse("1993/05/10"));
  DosDate system = date_parse(today_text());
  for (const char* ignored : {"-TODAY=93/5/10", "-TODAY=1993/05/1", "-TODAY 1993/05/10", "-today=1993/05/10",
                              "-T", "-TODAY="}) {
    take({ignored});
    EXPECT_EQ(today, system) << ignored;
  }
  take({"-TODAY=1993/05/10", "-TODAY=1994/01/02", "-TODAY=94/1/1"});
  EXPECT_EQ(today, date_parse("1994/01/02"));
}

TEST_F(OptionsTest, ClosingDay) {
  struct Case {
    const char* arg;
    int offset;
  } cases[] = {
      {"-D20", 12}, {"-D17", 15}, {"-D31", 1},  {"-D16", -17}, {"-D1", -2},   {"-D10", -11},
      {"-D0", 0},   {"-D32", 0},  {"-D-5", 0},  {"-D", 0},     {"-Dx", 0},    {"-D 20", 12},
      {"-D20x", 12},
  };
  for (const Case& c : cases) {
    take({c.arg});
    EXPECT_EQ(closing_offset, c.offset) << c.arg;
  }
  take({"-D20", "-D32", "-D0"});
  EXPECT_EQ(closing_offset, 12);
  take({"-D20", "-D10"});
  EXPECT_EQ(closing_offset, -11);
}

TEST_F(OptionsTest, ScreenLinesAreCutToSixteenBits) {
  // The number is taken modulo 65536 as a signed 16-bit field; a cut of 0
  // leaves the default. The page budget of every value stays in range.
  struct Case {
    const char* arg;
    int lines;
    int first_page;
  } cases[] = {
      {"-L65541", 5, 0},          {"-L-2147483647", 1, -4},       {"-L65536", 24, 19},
      {"-L32768", -32768, -32773}, {"-L32767", 32767, 32762},       {"-L-1", -1, -6},
      {"-L4294967301", 5, 0},     {"-L99999999999999999999", -1, -6},
  };
  for (const Case& c : cases) {
    take({c.arg});
    EXPECT_EQ(screen_lines, c.lines) << c.arg;
    EXPECT_EQ(first_page_rows(), c.first_page) << c.arg;
  }
  take({"-L-32768x"});
  EXPECT_EQ(first_page_rows(), -32776);
}

TEST_F(OptionsTest, ScreenLines) {
  take({"-L30"});
  EXPECT_EQ(screen_lines, 30);
  EXPECT_EQ(one_screen, 0);
  take({"-Lx"});
  EXPECT_EQ(screen_lines, 24);
  EXPECT_EQ(one_screen, 1);
  take({"-L0x"});
  EXPECT_EQ(screen_lines, 24);
  EXPECT_EQ(one_screen, 1);
  take({"-L40x"});
  EXPECT_EQ(screen_lines, 40);
  EXPECT_EQ(one_screen, 1);
  take({"-L25X"});
  EXPECT_EQ(one_screen, 0);
  take({"-L\x83x"});  // 'x' as the second byte of a two-byte character
  EXPECT_EQ(one_screen, 0);
  take({"-L\xb1x"});
  EXPECT_EQ(one_screen, 1);
}

TEST_F(OptionsTest, NameSeparator) {
  take({"-["});
  ASSERT_NE(name_separator, nullptr);
  EXPECT_STREQ(name_separator, " [");
  take({"-[("});
  EXPECT_STREQ(name_separator, " (");
  take({"-[(", "-["});
  EXPECT_STREQ(name_separator, " (");
  take({"-[(", "-[<"});
  EXPECT_STREQ(name_separator, " <");
  take({"-[\x14"});  // not above 0x14: the '[' stays
  EXPECT_STREQ(name_separator, " [");
  take({"-[\x15"});
  EXPECT_STREQ(name_separator, " \x15");
}

TEST_F(OptionsTest, HardwareKind) {
  struct Case {
    std::vector<std::string> args;
    int kind;
  } cases[] = {
      {{"-HPC_98"}, 2}, {{"-HDOS_V"}, 1}, {{"-HMSDOS"}, 0}, {{"-Hpc_98"}, 0},
      {{"-H"}, 0},      {{"-HPC_98x"}, 0}, {{"-HDOS_V", "-HPC_98"}, 2}, {{"-HPC_98", "-HXX"}, 0},
  };
  for (const Case& c : cases) {
    take(c.args);
    EXPECT_EQ(hardware_kind, c.kind) << c.args.back();
  }
}

TEST_F(OptionsTest, LogFileChoice) {
  std::string dir = make_temp_dir();
  std::string a = dir + "/a.tel", b = dir + "/b.tel", missing = dir + "/none.tel";
  write_file(a, "");
  write_file(b, "");
  take({missing, b, a});
  EXPECT_EQ(log_file_name, b);
  take({a, "-Mx", b});
  EXPECT_EQ(log_file_name, a);
  take({dir});  // a directory exists
  EXPECT_EQ(log_file_name, dir);
  // A name that is no file gives way to the default; when the default is
  // missing too, the log is the name given, which the error then names.
  char* here = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  take({missing});
  EXPECT_EQ(log_file_name, missing);
  write_file("PELKO.TEL", "");
  take({missing});
  EXPECT_STREQ(log_file_name, "PELKO.TEL");
  ASSERT_EQ(chdir(here), 0);
  std::free(here);
}

TEST_F(OptionsTest, SettingsFileWinsOverABareName) {
  std::string dir = make_temp_dir();
  std::string bare = dir + "/bare.tel", logged = dir + "/logged.tel";
  write_file(bare, "");
  write_file(logged, "");
  write_file(dir + "/settings.dat", settings_file(dir + "/", "logged.tel"));
  setenv("PELKO", (dir + "/settings.dat").c_str(), 1);

  take({bare, "-E"});
  EXPECT_EQ(std::string(log_file_name), logged);
  EXPECT_NE(out_.find(" =>  " + logged + "\n"), std::string::npos);
  // The path from the settings file does not exist: the bare name.
  std::remove(logged.c_str());
  take({"-E", bare});
  EXPECT_EQ(std::string(log_file_name), bare);
  // Silent mode still prints the search line.
  take({"-F", "-E"});
  EXPECT_EQ(out_.find("\n環境変数をさがせ"), 0u);
  unsetenv("PELKO");
}

TEST_F(OptionsTest, TodayAndClosingDayDecideTheCurrentMonth) {
  struct Case {
    std::vector<std::string> args;
    const char* call;
    bool this_month;
  } cases[] = {
      {{"-TODAY=1993/05/20", "-D20"}, "1993/05/25", true},
      {{"-TODAY=1993/05/20", "-D20"}, "1993/05/19", false},
      {{"-TODAY=1993/05/20", "-D20"}, "1993/06/19", true},
      {{"-D20", "-TODAY=1993/12/25"}, "1994/01/05", true},
      {{"-TODAY=1993/06/10", "-D10"}, "1993/05/11", true},
      {{"-TODAY=1993/06/10", "-D10"}, "1993/06/11", false},
      {{"-TODAY=1993/06/10"}, "1993/05/31", false},
      {{"-TODAY=1993/06/10", "-D10", "-D0"}, "1993/05/11", true},
  };
  for (const Case& c : cases) {
    take(c.args);
    reset_accumulators();
    add_bbs(CallRecord{date_parse(c.call), 0, 0, 0, 1, 0, "A", 1}, month_key(today));
    EXPECT_EQ(bbs_this_month[0]->count, c.this_month ? 1u : 0u) << c.args[0] << " " << c.call;
    EXPECT_EQ(bbs_cumulative[0]->count, 1u);
  }
  reset_accumulators();
}
