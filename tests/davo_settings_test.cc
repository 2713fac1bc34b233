// davo -E: the log path from the terminal program's settings file.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/fixtures.h"
#include "tests/support/program_run.h"
#include "tests/support/screen.h"

namespace {

// Every test here logs this one record, so any run that found the right log must print the line in
// kDebug. The times end in seconds and the fee in a digit below ten on purpose of the trace:
// neither comes back whole.
const std::string kRecord = "1993/05/10  21:30:15  [00:12:34]     134 円 [xxxx-xx-xxxx] EXAMPLE-NET\r\n";
// What kRecord becomes: the day packs the date as (1993 - 1980) * 512 + 5 * 32 + 10 = 6826, the
// time is 21 * 60 + 30 = 1290 minutes, 12:34 counts as 13 minutes, and 134 yen is held as 13 units
// of 10 yen.
const std::string kDebug = "day=6826 time=1290 long=13 pay=13 bbs= EXAMPLE-NET // sum=0 sum_r=1\n";

// Holds the settings file that was looked at and the log path it gave, whether or not that log
// exists. The leading line feed belongs to it, since the tests compare the output byte for byte.
std::string search_line(const std::string& used, const std::string& path) {
  return "\n環境変数をさがせ PELKO5A.DAT =>  " + used + " =>  " + path + "\n";
}

struct SettingsTest : ::testing::Test {
  void SetUp() override {
    dir = make_temp_dir();
    in_dir.cwd = dir;
    // A PELKO set in the tester's own environment would point -E at another settings file. The
    // test that needs the variable adds it to env and leaves this entry, so env has to win over
    // unset.
    in_dir.unset = {"PELKO"};
  }
  RunResult davo(std::vector<std::string> args) {
    // Today fixed: the old records would bring the line on their last call.
    args.insert(args.begin(), {kDavoPath, "-TODAY=1994/03/05"});
    // The program's path must be the first element, so both words go in front of the test's own;
    // args is a copy, and the caller's list stays as it was.
    return run_program(args, in_dir);
  }
  std::string dir;
  RunOptions in_dir;
};

}  // namespace

TEST_F(SettingsTest, NoVariableAndNoSettingsFile) {
  write_file(dir + "/PELKO.TEL", kRecord);
  RunResult run = davo({"-E", "-V", "-M"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, banner() + search_line("PELKO5A.DAT", "PELKO.TEL") + kDebug);
}

TEST_F(SettingsTest, SettingsFileInTheCurrentDirectory) {
  write_file(dir + "/LOGS/CALLS.TEL", "");
  mkdir((dir + "/LOGS").c_str(), 0755);
  write_file(dir + "/LOGS/CALLS.TEL", kRecord);
  // The two pieces are joined with nothing between them, so the directory has to bring its own
  // slash.
  write_file(dir + "/PELKO5A.DAT", settings_file("LOGS/", "CALLS.TEL"));
  RunResult run = davo({"-V", "-M", "-E"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, banner() + search_line("PELKO5A.DAT", "LOGS/CALLS.TEL") + kDebug);
}

TEST_F(SettingsTest, VariableNamesTheSettingsFile) {
  std::string log = dir + "/CALLS.TEL";
  write_file(log, kRecord);
  write_file(dir + "/other.dat", settings_file(dir + "/", "CALLS.TEL"));
  // A decoy: if the variable were ignored, the search line would name this file and MISSING.TEL.
  write_file(dir + "/PELKO5A.DAT", settings_file("", "MISSING.TEL"));
  in_dir.env["PELKO"] = dir + "/other.dat";
  RunResult run = davo({"-E", "-V", "-M"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, banner() + search_line(dir + "/other.dat", log) + kDebug);
  // Silent mode still shows the search line.
  run = davo({"-F", "-E", "-M"});
  EXPECT_EQ(run.out, search_line(dir + "/other.dat", log));
}

TEST_F(SettingsTest, EmptyFirstPiece) {
  write_file(dir + "/CALLS.TEL", kRecord);
  write_file(dir + "/PELKO5A.DAT", settings_file("", "CALLS.TEL"));
  RunResult run = davo({"-F", "-E", "-M"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, search_line("PELKO5A.DAT", "CALLS.TEL"));
}

// The joined path is 510 bytes long and names no file. The search line must still show it uncut,
// and the run then succeeds because it falls back to PELKO.TEL.
TEST_F(SettingsTest, LongestPieces) {
  std::string first(255, 'a'), second(255, 'b');
  write_file(dir + "/PELKO5A.DAT", settings_file(first, second));
  write_file(dir + "/PELKO.TEL", kRecord);
  RunResult run = davo({"-F", "-E", "-M"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, search_line("PELKO5A.DAT", first + second));
}

// A piece that is cut short counts as empty, not as the bytes that were there: with the end at
// 1153 no letter of XYZW shows up. The status is not checked, as no PELKO.TEL is there to fall
// back on.
TEST_F(SettingsTest, TooShortSettingsFileLeavesTheMissingPieceEmpty) {
  write_file(dir + "/CALLS.TEL", kRecord);
  // The file ends inside the second piece, then before it, then inside the first.
  write_file(dir + "/PELKO5A.DAT", settings_file("CALLS.TEL", "XYZW", 1153));
  EXPECT_EQ(davo({"-F", "-E", "-M"}).out, search_line("PELKO5A.DAT", "CALLS.TEL"));
  write_file(dir + "/PELKO5A.DAT", settings_file("CALLS.TEL", "", 900));
  EXPECT_EQ(davo({"-F", "-E", "-M"}).out, search_line("PELKO5A.DAT", "CALLS.TEL"));
  write_file(dir + "/PELKO5A.DAT", settings_file("CALLS.TEL", "", 472));
  EXPECT_EQ(davo({"-F", "-E", "-M"}).out, search_line("PELKO5A.DAT", ""));
  write_file(dir + "/PELKO5A.DAT", "");
  EXPECT_EQ(davo({"-F", "-E", "-M"}).out, search_line("PELKO5A.DAT", ""));
}

// A directory under the settings file's name exists but gives no bytes. Unlike a file that ends
// early, which yields empty pieces, it makes the search line show the default log.
TEST_F(SettingsTest, UnreadableSettingsFileGivesTheDefault) {
  mkdir((dir + "/PELKO5A.DAT").c_str(), 0755);
  write_file(dir + "/PELKO.TEL", kRecord);
  RunResult run = davo({"-F", "-E", "-M"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, search_line("PELKO5A.DAT", "PELKO.TEL"));
}

TEST_F(SettingsTest, PrecedenceOverBareNames) {
  std::string bare = dir + "/bare.tel";
  write_file(bare, "1994/01/01  00:00:00  [00:01:00]      10 円 [xxxx-xx-xxxx] BARE\r\n");
  write_file(dir + "/CALLS.TEL", kRecord);
  write_file(dir + "/PELKO5A.DAT", settings_file("", "CALLS.TEL"));
  // Another day, time and fee than kDebug, so the debug line tells which of the two logs was read:
  // (1994 - 1980) * 512 + 1 * 32 + 1 = 7201.
  const std::string bare_debug = "day=7201 time=0 long=1 pay=1 bbs= BARE // sum=0 sum_r=1\n";
  // The settings file's path wins wherever -E stands.
  RunResult run = davo({"-V", "-M", bare, "-E"});
  EXPECT_EQ(run.out, banner() + search_line("PELKO5A.DAT", "CALLS.TEL") + kDebug);
  // Its path missing: the bare name.
  write_file(dir + "/PELKO5A.DAT", settings_file("", "MISSING.TEL"));
  run = davo({"-V", "-M", "-E", bare});
  EXPECT_EQ(run.out, banner() + search_line("PELKO5A.DAT", "MISSING.TEL") + bare_debug);
  // Two -E: the second searches again only while nothing is chosen.
  run = davo({"-F", "-E", "-E", "-M"});
  EXPECT_EQ(run.out, search_line("PELKO5A.DAT", "MISSING.TEL") + search_line("PELKO5A.DAT", "MISSING.TEL"));
  write_file(dir + "/PELKO5A.DAT", settings_file("", "CALLS.TEL"));
  run = davo({"-F", "-E", "-E", "-M"});
  EXPECT_EQ(run.out, search_line("PELKO5A.DAT", "CALLS.TEL"));
}

// An export's output is meant for a parser, so the search line moves to standard error, where it
// must be the sole text.
TEST_F(SettingsTest, AnExportLeavesStandardOutputToItself) {
  write_file(dir + "/CALLS.TEL", kRecord);
  write_file(dir + "/PELKO5A.DAT", settings_file("", "CALLS.TEL"));
  for (const char* word : {"--json", "--csv=months", "--html"}) {
    RunResult run = davo({"-E", word});
    EXPECT_EQ(run.status, 0) << word;
    EXPECT_EQ(run.err, search_line("PELKO5A.DAT", "CALLS.TEL")) << word;
    EXPECT_EQ(run.out.find("PELKO5A.DAT"), std::string::npos) << word;
    // The third character tells --csv from the other two. Its row shows the fee after the cut to
    // 10-yen units: 134 yen becomes 13 units and comes out as 130.
    EXPECT_NE(run.out.find(word[2] == 'c' ? "1993-05,130,13,1" : "1993-05"), std::string::npos) << word << run.out;
  }
}
