// Mistaken command lines and logs get one line on stderr each, of at most
// 79 columns besides the arguments it names, with the behaviour and the
// exit status as before; the ordinary runs stay silent.
// And --plain: text that a pager or an editor can show.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/screen.h"

namespace {

// SAMPLE_DIR is a string literal macro, so the path is joined at compile time. Two tests copy this
// log into a scratch directory under the name PELKO.TEL, where a run that names no log finds it;
// the others pass the path itself.
const std::string kSample = SAMPLE_DIR "/PELKO.TEL";

// argv with each "@" that starts an argument replaced by dir.
std::vector<std::string> in_dir(std::vector<std::string> argv, const std::string& dir) {
  // Only a leading "@" is replaced and the slash after it stays: with dir "/tmp/a", "@/LOG.TEL"
  // becomes "/tmp/a/LOG.TEL". The vector is taken by value, so the caller's table keeps its
  // placeholders for the next use.
  for (std::string& a : argv)
    if (!a.empty() && a[0] == '@') a = dir + a.substr(1);
  return argv;
}

}  // namespace

// Runs every row of the table in a scratch directory of its own and compares exit status and
// stderr exactly. A new message needs a row here, and its fixed wording has to pass the width
// check at the end of the loop.
TEST(Mistakes, EachGetsOneLineOnStandardError) {
  struct Case {
    std::vector<std::string> argv;  // "@/" is in a directory with LOG.TEL, and PELKO.TEL unless no_default
    // Leaves PELKO.TEL out of the directory. This is what separates the two typo.tel rows: with a
    // default log to fall back on the name is ignored and the status is 0, without one the run
    // ends with 1.
    bool no_default;
    // The whole of stderr, with "@/" where the scratch directory will stand; empty when the run
    // has to stay silent.
    std::string err;
    // 0 when the mistake is passed over and the run goes on, 1 when no log can be opened, 2 for a
    // usage error.
    int status;
  };
  const std::string davo = kDavoPath, menu = kDavoMenuPath;
  // Rows sit on both sides of a limit where there is one: -D0 and -D33 are refused while -D32 is
  // accepted. A date in the wrong form (93/5/10) and a well-formed date that does not exist
  // (1994/02/30) have different messages. A month given to --begin or --end is reported as a day,
  // so 1994/03 with 1994/02 reads 1994/03/01 and 1994/02/28.
  const Case cases[] = {
      {{davo, "typo.tel"}, false, "davo: typo.tel: No such file or directory; ignored\n", 0},
      {{davo, "typo.tel"}, true, "davo: typo.tel: No such file or directory\n", 1},
      {{davo, "@/LOG.TEL", "@/LOG.TEL"}, false,
       "davo: '@/LOG.TEL': a log is chosen already; ignored\ndavo: @/LOG.TEL: no call records\n", 0},
      {{davo, "--jsn"}, false, "davo: '--jsn': unknown option; ignored\n", 0},
      {{davo, "-x"}, false, "davo: '-x': unknown option; ignored\n", 0},
      {{davo, "-D99"}, false, "davo: '-D99': the closing day is not from 1 to 31; ignored\n", 0},
      {{davo, "-D0"}, false, "davo: '-D0': the closing day is not from 1 to 31; ignored\n", 0},
      {{davo, "-Dx"}, false, "davo: '-Dx': the closing day is not from 1 to 31; ignored\n", 0},
      {{davo, "-D33"}, false, "davo: '-D33': the closing day is not from 1 to 31; ignored\n", 0},
      {{davo, "-D-5"}, false, "davo: '-D-5': the closing day is not from 1 to 31; ignored\n", 0},
      {{davo, "-D32"}, false, "", 0},  // calendar months, as the menu's -D editor offers them
      {{davo, "-HAMIGA"}, false, "davo: '-HAMIGA': no such hardware name (MSDOS, DOS_V, PC_98); MSDOS is used\n", 0},
      {{davo, "-Hpc_98"}, false, "davo: '-Hpc_98': no such hardware name (MSDOS, DOS_V, PC_98); MSDOS is used\n", 0},
      {{davo, "-H"}, false, "davo: '-H': no such hardware name (MSDOS, DOS_V, PC_98); MSDOS is used\n", 0},
      {{davo, "-HMSDOS"}, false, "", 0},
      {{davo, "-h"}, false, "", 0},
      {{menu, "-h"}, false, "", 0},
      {{davo, "-Lfoo"}, false, "davo: '-Lfoo': no number of lines and no x; ignored\n", 0},
      {{davo, "-TODAY=93/5/10"}, false, "davo: '-TODAY=93/5/10': the date is not yyyy/mm/dd; ignored\n", 0},
      {{davo, "-TODAY=1994/02/30"}, false, "davo: '-TODAY=1994/02/30': no such day; ignored\n", 0},
      {{davo, "-TODAY=1994/13/01"}, false, "davo: '-TODAY=1994/13/01': no such day; ignored\n", 0},
      {{davo, "-TODAY=1994/00/10"}, false, "davo: '-TODAY=1994/00/10': no such day; ignored\n", 0},
      // Years that no DosDate holds; the first two overflowed the month count.
      {{davo, "-TODAY=1900000001"}, false, "davo: '-TODAY=1900000001': no such day; ignored\n", 0},
      {{davo, "-TODAY=99990000003"}, false, "davo: '-TODAY=99990000003': no such day; ignored\n", 0},
      {{davo, "-TODAY=1979/12/31"}, false, "davo: '-TODAY=1979/12/31': no such day; ignored\n", 0},
      {{davo, "-TODAY=2108/01/01"}, false, "davo: '-TODAY=2108/01/01': no such day; ignored\n", 0},
      {{davo, "-MBM,Q"}, false, "davo: 'Q': no report has this code; shown as ?\? (@o@) ?\?\n", 0},
      {{davo, "@/EMPTY.TEL"}, false, "davo: @/EMPTY.TEL: no call records\n", 0},
      {{davo, "@/NOISE.TEL"}, false, "davo: @/NOISE.TEL: no call records\n", 0},
      {{davo, "--begin=2030/01/01"}, false, "davo: PELKO.TEL: no call records from 2030/01/01\n", 0},
      {{davo, "--end=1990/06"}, false, "davo: PELKO.TEL: no call records to 1990/06/30\n", 0},
      {{davo, "/bin/true"}, false, "davo: /bin/true: no call records\n", 0},
      {{davo, "--plain", "-F"}, false,
       "davo: --plain: not with -F, whose summary lines stay in the log's own encoding\n", 2},
      {{davo, "--log-encoding=latin1"}, false, "davo: --log-encoding=latin1: the log's encoding is cp932 or utf-8\n", 2},
      {{davo, "-E", "--log-encoding=euc"}, false, "davo: --log-encoding=euc: the log's encoding is cp932 or utf-8\n", 2},
      {{davo, "--begin=x"}, false,
       "davo: --begin=x: the date is not yyyy/mm/dd, yyyy-mm-dd, yyyy/mm or yyyy-mm\n", 2},
      {{davo, "--end"}, false, "davo: --end: needs =DATE (yyyy/mm/dd or yyyy/mm)\n", 2},
      {{davo, "--begin=1994/03", "--end=1994/02"}, false, "davo: --begin: 1994/03/01 is after the --end 1994/02/28\n", 2},
      {{davo, "--csv=monthz"}, false,
       "davo: '--csv=monthz': no such table (months, bbs, bbs-month, recent, hours, days)\n", 2},
      {{davo, "--csv"}, false, "davo: --csv needs a table (months, bbs, bbs-month, recent, hours, days)\n", 2},
      {{davo, "--json", "--csv=months"}, false, "davo: '--json': a later export is asked for; ignored\n", 0},
      {{davo, "--html", "--csv=bbs", "--json"}, false,
       "davo: '--html': a later export is asked for; ignored\n"
       "davo: '--csv=bbs': a later export is asked for; ignored\n", 0},
      {{menu, "-x"}, false, "davomenu: '-x': no davo option the menu passes on; ignored\n", 0},
      {{menu, "-MBM"}, false, "davomenu: '-MBM': the report list is chosen in the menu; ignored\n", 0},
  };
  for (const Case& c : cases) {
    const std::string dir = make_temp_dir();
    // Two logs without a byte and one with text but no call in it: all three have to end in "no
    // call records" with status 0.
    write_file(dir + "/LOG.TEL", "");
    write_file(dir + "/EMPTY.TEL", "");
    write_file(dir + "/NOISE.TEL", "no call in here\r\n" + std::string(60, '-') + "\r\n");
    if (!c.no_default) {
      // An ASSERT leaves the whole test, not just this row, since without the sample the later
      // rows would fail for the wrong reason.
      ASSERT_EQ(run_program({"/bin/cp", kSample, dir + "/PELKO.TEL"}).status, 0);
    }
    std::vector<std::string> argv = in_dir(c.argv, dir);
    // Names the row by its last argument in any failure below, as the table has no labels.
    SCOPED_TRACE(argv.back());
    RunOptions options;
    // The default log is looked for in the working directory, which is why the expected messages
    // say plain PELKO.TEL without a path.
    options.cwd = dir;
    RunResult run = run_program(argv, options);
    EXPECT_EQ(run.status, c.status);
    // A usage error is found before anything is shown.
    if (c.status == 2) {
      EXPECT_EQ(run.out, "");
    }
    // The same placeholder as in argv, but here it stands inside a message. Replacing one
    // character keeps the slash, and the search resumes at at + dir.size(), which is that slash,
    // so the inserted path is not scanned again. The "(@o@)" of the unknown code has no slash
    // after its "@" and is left alone.
    std::string err = c.err;
    for (size_t at = err.find("@/"); at != std::string::npos; at = err.find("@/", at + dir.size())) err.replace(at, 1, dir);
    EXPECT_EQ(run.err, err);
    // Each line fits a terminal of 80 columns, but for what it quotes.
    for (size_t start = 0, end; (end = run.err.find('\n', start)) != std::string::npos; start = end + 1) {
      // The line without its newline. Text after a last newline would not be seen by this loop,
      // but the exact comparison above covers it.
      std::string line = run.err.substr(start, end - start);
      // Cuts out every argument the line quotes before measuring. The '--csv=monthz' line is 81
      // bytes long, and 69 once the 12 of the argument are gone, so it passes. The test for empty
      // matters: an empty string is found at 0 and erasing it changes nothing, so the loop would
      // not end.
      for (const std::string& quoted : argv)
        for (size_t at = line.find(quoted); !quoted.empty() && at != std::string::npos; at = line.find(quoted))
          line.erase(at, quoted.size());
      // The failure shows the line as printed, not the shortened copy that was measured.
      EXPECT_LE(line.size(), 79u) << run.err.substr(start, end - start);
    }
  }
}

// What is ignored is still ignored: the output is that of the run without
// the mistake, and an impossible today leaves the last valid one.
TEST(Mistakes, IgnoredArgumentsChangeNoOutput) {
  // The position of each element counts below: index 1 is the valid today and index 2 the report
  // list.
  const std::vector<std::string> plain = {kDavoPath, "-TODAY=1994/03/05", "-MBX,M", kSample};
  const std::string expected = run_program(plain).out;
  for (const char* mistake : {"-D99", "-Lfoo", "--jsn", "-TODAY=1994/02/30", "-TODAY=94/3/5"}) {
    std::vector<std::string> argv = plain;
    // Puts the mistake right after the valid -TODAY, so a bad date comes second and would show in
    // the reports if it replaced 1994/03/05.
    argv.insert(argv.begin() + 2, mistake);
    // Compared inside EXPECT_TRUE, so a failure prints the mistake rather than two complete
    // outputs.
    EXPECT_TRUE(run_program(argv).out == expected) << mistake;
  }
  // Of two exports the later is written.
  EXPECT_TRUE(run_program({kDavoPath, "--json", "-TODAY=1994/03/05", "--csv=months", kSample}).out ==
              run_program({kDavoPath, "-TODAY=1994/03/05", "--csv=months", kSample}).out);
  std::vector<std::string> unknown = plain;
  // An unknown report code is the exception: it does change stdout, where the marker stands in the
  // place of the report.
  unknown[2] = "-MBX,M,Q";
  RunResult run = run_program(unknown);
  EXPECT_NE(run.out.find("?\? (@o@) ?\?"), std::string::npos);
}

TEST(Mistakes, OrdinaryRunsOnTheSampleSayNothing) {
  const std::string dir = make_temp_dir();
  ASSERT_EQ(run_program({"/bin/cp", kSample, dir + "/PELKO.TEL"}).status, 0);
  RunOptions options;
  options.cwd = dir;
  // The default log and a named one, each with the full list and with -F.
  for (const std::vector<std::string>& argv : std::vector<std::vector<std::string>>{
           {kDavoPath}, {kDavoPath, "-F"}, {kDavoPath, kSample}, {kDavoPath, "-F", kSample}}) {
    RunResult run = run_program(argv, options);
    EXPECT_EQ(run.status, 0) << argv.back();
    EXPECT_EQ(run.err, "") << argv.back();
    // Silence on stderr would prove little if the run had printed nothing at all.
    EXPECT_NE(run.out, "") << argv.back();
  }
}

// --plain gives every report of the default list as UTF-8 text without an
// escape byte, a pause bar or a space at a line end, read back by python; with an export it
// changes nothing.
TEST(PlainText, ReadsBackAsUtf8WithoutEscapes) {
  // An empty PYTHON_PATH means no interpreter was found, and the test is skipped instead of
  // failing.
  if (std::string(PYTHON_PATH).empty()) GTEST_SKIP() << "python3 is not installed (scripts/install-deps --test installs it)";
  const std::string path = make_temp_dir() + "/plain.txt";
  RunResult run = run_program({kDavoPath, "--plain", "-TODAY=1994/03/05", kSample});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  write_file(path, run.out);
  // A Python script. Opening with encoding='utf-8' raises an error on any malformed byte, and
  // newline='' turns off newline translation, without which a CR LF would be read as LF and the
  // search for CR could not fail. The doubled backslashes reach Python as single ones.
  const std::string check =
      u8"import sys\n"
      u8"text = open(sys.argv[1], encoding='utf-8', newline='').read()\n"
      u8"assert '\\x1b' not in text and '\\r' not in text, 'escape or CR'\n"
      u8"assert text.startswith('DAVO version  3.1\\n'), 'banner'\n"
      u8"for part in ('草の根ネット [2]', 'ＰＣ通信ひろば', ' Last 10 access', '?\? (@o@) ?\?'):\n"
      u8"    assert part in text, part\n"
      u8"assert 'push any key' not in text and 'press any key' not in text, 'a pause'\n"
      u8"assert not [l for l in text.split('\\n') if l.endswith(' ')], 'a space at a line end'\n";
  write_file(path + ".py", check);
  // The text file is sys.argv[1] of the script. A failed assert ends Python with a nonzero status
  // and its message on stderr, which the next line passes on.
  RunResult python = run_program({PYTHON_PATH, path + ".py", path});
  EXPECT_EQ(python.status, 0) << python.err;

  // Exports are compared byte for byte with and without --plain, one JSON and one CSV.
  for (const char* export_word : {"--json", "--csv=months"}) {
    RunResult exported = run_program({kDavoPath, export_word, "-TODAY=1994/03/05", kSample});
    RunResult plain_export = run_program({kDavoPath, "--plain", export_word, "-TODAY=1994/03/05", kSample});
    EXPECT_TRUE(plain_export.out == exported.out) << export_word;
  }
}
