#include "report/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/platform/output.h"
#include "common/platform/today.h"
#include "report/tally/accumulators.h"
#include "report/davo_main.h"
#include "report/read/call_record.h"
#include "tests/support/argv.h"
#include "tests/support/fixtures.h"
#include "tests/support/program_run.h"

namespace {

// The system date is fixed, so that no test sees two days.
const LocalDate kSystemDate = {1995, 7, 14, 5};

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    out_capture(&out_);
    date_script(&kSystemDate);
    // A PELKO left in the caller's environment could steer the "-E" search to a real settings
    // file.
    unsetenv("PELKO");
  }
  void TearDown() override {
    date_script(nullptr);
    out_capture(nullptr);
  }

  // Runs the option passes over the arguments after "davo" into settings,
  // then the steps of davo_main that show the opening and take today.
  void take(std::vector<std::string> args) {
    out_.clear();
    args.insert(args.begin(), "davo");
    Argv argv(std::move(args));
    settings = settings_of_command_line(argv.argc(), argv.argv());
    EXPECT_EQ(out_, "") << "the command line is only read";
    show_opening(settings);
    take_today(&settings);
  }
  // The first page of a report under the settings' screen lines.
  int first_page_rows_of() {
    set_up_console(settings);
    int rows = first_page_rows();
    screen_lines = 24;
    one_screen = 0;
    return rows;
  }
  bool banner_shown() const { return out_.find("DAVO version  3.1\r\n") == 0; }

  Settings settings;
  std::string out_;
};

}  // namespace

TEST_F(OptionsTest, Defaults) {
  take({});
  EXPECT_TRUE(banner_shown());
  EXPECT_EQ(settings.verbosity, 0);
  EXPECT_EQ(settings.report_list, "BM,BGM,BX,BGX,T0,TGP,TGR,M,X,*");
  EXPECT_EQ(settings.log_file_name, "PELKO.TEL");
  EXPECT_EQ(settings.period.today, date_parse("1995/07/14"));
  EXPECT_EQ(settings.period.closing_offset, 0);
  EXPECT_EQ(settings.name_separator, "");
  EXPECT_EQ(settings.period.closing_day, 0);
  EXPECT_EQ(settings.export_word, "");
  EXPECT_EQ(settings.screen_lines, 0);  // the window's
  EXPECT_EQ(settings.one_screen, 0);
  EXPECT_EQ(settings.hardware_kind, 0);
}

TEST_F(OptionsTest, SilentSummaryAndVerbosity) {
  // "-F" is taken in an earlier pass than "-V", which counts only while verbosity is still 0; so
  // silence wins in either order.
  take({"-F", "-V"});
  EXPECT_EQ(settings.verbosity, -1);
  EXPECT_EQ(settings.report_list, "F");
  EXPECT_EQ(out_, "");
  take({"-V", "-MF"});
  EXPECT_EQ(settings.verbosity, -1);
  EXPECT_EQ(out_, "");
  // The early pass makes the run silent and sets the list to "F"; the last pass then replaces the
  // list, but the silence stays.
  take({"-F", "-MBM"});
  EXPECT_EQ(settings.verbosity, -1);
  EXPECT_EQ(settings.report_list, "BM");
  EXPECT_EQ(out_, "");
  take({"-MBM", "-F"});  // the last -M wins also when it stands first
  EXPECT_EQ(settings.report_list, "BM");
  take({"-V"});
  EXPECT_EQ(settings.verbosity, 1);
  EXPECT_TRUE(banner_shown());
  // Both options are compared as whole words. "-MFX" is therefore an ordinary report list and does
  // not silence the banner.
  for (const char* ignored : {"-V1", "-v", "-FF", "-f", "-MFX"}) {
    take({ignored});
    EXPECT_EQ(settings.verbosity, 0) << ignored;
  }
  take({"-MFX"});
  EXPECT_EQ(settings.report_list, "FX");
}

TEST_F(OptionsTest, ReportList) {
  // A bare "-M" is a list that names no report, not a request for the default one.
  take({"-M"});
  EXPECT_EQ(settings.report_list, "");
  take({"-mBM"});
  EXPECT_EQ(settings.report_list, "BM,BGM,BX,BGX,T0,TGP,TGR,M,X,*");
  take({"-Mbm,x"});
  EXPECT_EQ(settings.report_list, "BM,X");
  take({"-MT0", "-Mtgp"});
  EXPECT_EQ(settings.report_list, "TGP");
  take({"-Mx草m"});  // a two-byte character's bytes are left alone
  EXPECT_EQ(std::string(settings.report_list), "X草M");
}

TEST_F(OptionsTest, Today) {
  take({"-TODAY=1993/05/10"});
  EXPECT_EQ(settings.period.today, date_parse("1993/05/10"));
  EXPECT_EQ(settings.period.today_source, TodaySource::kOption);
  take({"-TODAY=1993-05-10xyz"});
  EXPECT_EQ(settings.period.today, date_parse("1993/05/10"));
  DosDate system = date_parse("1995/07/14");
  for (const char* ignored : {"-TODAY=93/5/10", "-TODAY=1993/05/1", "-TODAY 1993/05/10", "-today=1993/05/10",
                              "-T", "-TODAY="}) {
    take({ignored});
    EXPECT_EQ(settings.period.today, system) << ignored;
    EXPECT_EQ(settings.period.today_source, TodaySource::kClock) << ignored;
  }
  take({"-TODAY=1993/05/10", "-TODAY=1994/01/02", "-TODAY=94/1/1"});
  EXPECT_EQ(settings.period.today, date_parse("1994/01/02"));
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
    EXPECT_EQ(settings.period.closing_offset, c.offset) << c.arg;
    // The day is kept beside its offset, 0 where the offset stays 0.
    EXPECT_EQ(settings.period.closing_day != 0, c.offset != 0) << c.arg;
  }
  take({"-D20", "-D32", "-D0"});
  EXPECT_EQ(settings.period.closing_offset, 12);
  EXPECT_EQ(settings.period.closing_day, 20);
  take({"-D20", "-D10"});
  EXPECT_EQ(settings.period.closing_offset, -11);
}

// The number is taken modulo 65536 as a signed 16-bit field; 0, given or
// cut to, leaves the window's (24 without a window), and an 'x' anywhere
// but as a two-byte character's second byte asks for one screen. The page
// budget of every value stays in range.
TEST_F(OptionsTest, ScreenLines) {
  struct Case {
    const char* arg;
    int lines;  // the field; 0 for the window's
    int one_screen;
    int first_page;
  } cases[] = {
      {"-L30", 30, 0, 25},
      {"-Lx", 0, 1, 16},
      {"-L0x", 0, 1, 16},
      {"-L40x", 40, 1, 32},
      {"-L25X", 25, 0, 20},
      {"-L\x83x", 0, 0, 19},  // 'x' as the second byte of a two-byte character
      {"-L\xb1x", 0, 1, 16},
      {"-L65541", 5, 0, 0},
      {"-L-2147483647", 1, 0, -4},
      {"-L65536", 0, 0, 19},
      {"-L32768", -32768, 0, -32773},
      {"-L32767", 32767, 0, 32762},
      {"-L-1", -1, 0, -6},
      {"-L4294967301", 5, 0, 0},
      {"-L99999999999999999999", -1, 0, -6},
      {"-L-32768x", -32768, 1, -32776},
  };
  for (const Case& c : cases) {
    take({c.arg});
    EXPECT_EQ(settings.screen_lines, c.lines) << c.arg;
    EXPECT_EQ(settings.one_screen, c.one_screen) << c.arg;
    EXPECT_EQ(first_page_rows_of(), c.first_page) << c.arg;
  }
}

TEST_F(OptionsTest, NameSeparator) {
  take({"-["});
  EXPECT_EQ(settings.name_separator, " [");
  take({"-[("});
  EXPECT_EQ(settings.name_separator, " (");
  // A bare "-[" supplies the default only while no separator is set, so the '(' survives.
  take({"-[(", "-["});
  EXPECT_EQ(settings.name_separator, " (");
  take({"-[(", "-[<"});
  EXPECT_EQ(settings.name_separator, " <");
  take({"-[\x14"});  // not above 0x14: the '[' stays
  EXPECT_EQ(settings.name_separator, " [");
  take({"-[\x15"});
  EXPECT_EQ(settings.name_separator, " \x15");
}

// Names must match whole and in case, and an unknown one gives 0. The last "-H" wins even when
// unknown, so "-HXX" undoes "-HPC_98", where a bad "-D" would change nothing.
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
    EXPECT_EQ(settings.hardware_kind, c.kind) << c.args.back();
  }
}

TEST_F(OptionsTest, LogFileChoice) {
  std::string dir = make_temp_dir();
  std::string a = dir + "/a.tel", b = dir + "/b.tel", missing = dir + "/none.tel";
  write_file(a, "");
  write_file(b, "");
  // The missing name is passed over and the first file that exists is taken, not the last.
  take({missing, b, a});
  EXPECT_EQ(settings.log_file_name, b);
  take({a, "-Mx", b});
  EXPECT_EQ(settings.log_file_name, a);
  take({dir});  // a directory exists
  EXPECT_EQ(settings.log_file_name, dir);
  // A name that is no file gives way to the default; when the default is
  // missing too, the log is the name given, which the error then names.
  char* here = getcwd(nullptr, 0);
  // The default name is relative, so the test moves into a directory where it can decide whether
  // PELKO.TEL exists.
  ASSERT_EQ(chdir(dir.c_str()), 0);
  take({missing});
  EXPECT_EQ(settings.log_file_name, missing);
  write_file("PELKO.TEL", "");
  take({missing});
  EXPECT_EQ(settings.log_file_name, "PELKO.TEL");
  ASSERT_EQ(chdir(here), 0);
  // getcwd was given no buffer and allocated this one, so the caller frees it.
  std::free(here);
}

TEST_F(OptionsTest, SettingsFileWinsOverABareName) {
  std::string dir = make_temp_dir();
  std::string bare = dir + "/bare.tel", logged = dir + "/logged.tel";
  write_file(bare, "");
  write_file(logged, "");
  write_file(dir + "/settings.dat", settings_file(dir + "/", "logged.tel"));
  setenv("PELKO", (dir + "/settings.dat").c_str(), 1);

  // "-E" is searched for before the last pass looks at bare names, so it wins although it stands
  // second.
  take({bare, "-E"});
  EXPECT_EQ(std::string(settings.log_file_name), logged);
  EXPECT_NE(out_.find(" =>  " + logged + "\n"), std::string::npos);
  // The path from the settings file does not exist: the bare name.
  std::remove(logged.c_str());
  // PELKO still points at the settings file, but a path that does not exist is not taken, and the
  // choice is left open for the bare name.
  take({"-E", bare});
  EXPECT_EQ(std::string(settings.log_file_name), bare);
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
    Totals totals;
    totals.add_bbs(CallRecord{date_parse(c.call), 0, 0, 0, 1, 0, "A", 1},
                   settings.period.this_month, settings.period.closing_offset, "");
    totals.publish();
    EXPECT_EQ(totals.bbs_this_month()[0]->sums.count, c.this_month ? 1u : 0u) << c.args[0] << " " << c.call;
    EXPECT_EQ(totals.bbs_cumulative()[0]->sums.count, 1u);
  }
}
