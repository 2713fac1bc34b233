// Logs saved as UTF-8 read as their Shift-JIS originals, and a log read
// from standard input reads as the same file named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp932_utf8.h"
#include "tests/support/log_builder.h"
#include "tests/support/program_run.h"

namespace {

const std::string kSample = SAMPLE_DIR "/PELKO.TEL";
const std::string kTodayOption = "-TODAY=1994/03/05";

// davo with args and the log, standard input given; stdout and stderr.
RunResult davo(std::vector<std::string> args, const std::string& log, const std::string& input = "") {
  args.insert(args.begin(), kDavoPath);
  args.push_back(log);
  RunOptions options;
  options.input = input;
  return run_program(args, options);
}

// davo with args and "-", standard input redirected from the file at path
// as a shell does it.
RunResult davo_redirected(const std::vector<std::string>& args, const std::string& path) {
  std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" - < \"$LOG\"", kDavoPath};
  argv.insert(argv.end(), args.begin(), args.end());
  RunOptions options;
  options.env["LOG"] = path;
  return run_program(argv, options);
}

// The option lists every equivalence below is tried with.
const std::vector<std::vector<std::string>> kRuns = {
    {"-F"}, {kTodayOption, "-MBX"}, {kTodayOption, "--json"}, {kTodayOption},
};

}  // namespace

TEST(Utf8Log, ReadsAsTheShiftJisOriginal) {
  const std::string utf8 = make_temp_dir() + "/UTF8.TEL";
  write_file(utf8, sjis_to_utf8(read_file(kSample)));
  for (const auto& args : kRuns) {
    SCOPED_TRACE(args.back());
    RunResult original = davo(args, kSample);
    RunResult converted = davo(args, utf8);
    EXPECT_EQ(converted.status, 0);
    EXPECT_EQ(converted.err, "");
    EXPECT_TRUE(converted.out == original.out) << converted.out;
  }
}

// Summary lines appended by -F stay CP932 in a UTF-8 log: each such line
// is taken as it stands and the log still reads whole, whether they fall
// in the bytes that decide the encoding (a small log) or after them.
TEST(Utf8Log, SummaryLinesAppendedInShiftJisReadAsTheyStand) {
  const std::string sjis = read_file(kSample);
  for (size_t least : {size_t{0}, size_t{64 * 1024}}) {
    SCOPED_TRACE(least);
    std::string repeated_sjis, repeated_utf8;
    while (repeated_utf8.size() <= least) {
      repeated_sjis += sjis;
      repeated_utf8 += sjis_to_utf8(sjis);
    }
    const std::string dir = make_temp_dir();
    write_file(dir + "/SJIS.TEL", repeated_sjis);
    RunResult summaries = davo({"-F"}, dir + "/SJIS.TEL");
    ASSERT_NE(summaries.out.find(" 回"), std::string::npos);
    write_file(dir + "/SJIS.TEL", repeated_sjis + summaries.out);
    write_file(dir + "/UTF8.TEL", repeated_utf8 + summaries.out);
    for (const auto& args : kRuns) {
      SCOPED_TRACE(args.back());
      EXPECT_TRUE(davo(args, dir + "/UTF8.TEL").out == davo(args, dir + "/SJIS.TEL").out);
    }
  }
}

// A UTF-8 log over twice the stretch size is read in parts side by side,
// named or redirected to standard input, and in one pass from a pipe: all
// give the output of the original.
TEST(Utf8Log, PartsSideBySideGiveTheOutputOfOnePass) {
  const std::string sjis = read_file(kSample);
  const std::string utf8 = sjis_to_utf8(sjis);
  std::string big_sjis, big_utf8;
  while (big_utf8.size() <= 9 << 20) {
    big_sjis += sjis;
    big_utf8 += utf8;
  }
  const std::string dir = make_temp_dir();
  write_file(dir + "/SJIS.TEL", big_sjis);
  write_file(dir + "/UTF8.TEL", big_utf8);
  for (const auto& args : {kRuns[0], kRuns[2]}) {
    SCOPED_TRACE(args.back());
    RunResult original = davo(args, dir + "/SJIS.TEL");
    ASSERT_EQ(original.status, 0);
    EXPECT_TRUE(davo(args, dir + "/UTF8.TEL").out == original.out);
    EXPECT_TRUE(davo(args, "-", big_utf8).out == original.out);
    EXPECT_TRUE(davo_redirected(args, dir + "/UTF8.TEL").out == original.out);
  }
}

// A byte-order mark that starts a log, named or on standard input, marks it
// as UTF-8 and is dropped, also under --log-encoding=utf-8; under
// --log-encoding=cp932, or anywhere else, it is data, and the line it
// starts is no record.
TEST(Utf8Log, AByteOrderMarkAtTheStartIsDropped) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string first = record("1994/03/01", "21:30:15", 13, 180, "草の根");
  const std::string second = record("1994/03/02", "21:30:15", 13, 180, "草の根");
  const std::string both = "month,fee_yen,minutes,accesses\r\n1994-03,360,26,2\r\n";
  const std::string one = "month,fee_yen,minutes,accesses\r\n1994-03,180,13,1\r\n";
  const std::string none = "month,fee_yen,minutes,accesses\r\n";
  struct Case {
    const char* what;
    std::string log;
    const char* encoding;  // the option's value, or "" for none
    std::string months;
  };
  const Case cases[] = {
      {"UTF-8", mark + sjis_to_utf8(first + second), "", both},
      {"UTF-8, asked", mark + sjis_to_utf8(first + second), "utf-8", both},
      {"CP932 after it", mark + first + second, "", both},
      {"CP932, asked", mark + first + second, "cp932", one},
      {"UTF-8 read as CP932", mark + sjis_to_utf8(first + second), "cp932", one},
      {"the second line's", sjis_to_utf8(first) + mark + sjis_to_utf8(second), "", one},
      {"the second line's, asked", sjis_to_utf8(first) + mark + sjis_to_utf8(second), "utf-8", one},
      {"two", mark + mark + sjis_to_utf8(first + second), "", one},
      {"only the mark", mark, "", none},
      {"only the mark, asked", mark, "utf-8", none},
      {"only the mark as CP932", mark, "cp932", none},
      {"the mark cut short", mark.substr(0, 2) + sjis_to_utf8(first + second), "utf-8", one},
  };
  const std::string path = make_temp_dir() + "/LOG.TEL";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(path, c.log);
    std::vector<std::string> args = {kTodayOption, "--csv=months"};
    if (*c.encoding != '\0') args.push_back(std::string("--log-encoding=") + c.encoding);
    for (const RunResult& run : {davo(args, path), davo(args, "-", c.log), davo_redirected(args, path)}) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out, c.months);
      if (c.months != none) {
        EXPECT_EQ(run.err, "");
      }
    }
    // A log of a mark alone keeps no call record, as an empty one.
    if (c.months == none) {
      EXPECT_EQ(davo(args, path).err, "davo: " + path + ": no call records\n");
    }
  }
}

// A line too long to hold that is not well-formed UTF-8 only at its end
// reads as it stands, as the whole line does under --log-encoding=cp932:
// named, from a pipe (held whole) and redirected.
TEST(Utf8Log, ALongIllFormedLineReadsAsItStands) {
  const std::string log = utf8_records_line(1500) + "\xff\r\n";
  const std::string path = make_temp_dir() + "/LONG.TEL";
  write_file(path, log);
  const std::string calls = "month,fee_yen,minutes,accesses\r\n1994-03,15000,1500,1500\r\n";
  ASSERT_EQ(davo({"--log-encoding=cp932", "--csv=months"}, path).out, calls);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--log-encoding=utf-8", "--csv=months"}, std::vector<std::string>{"--csv=months"}}) {
    SCOPED_TRACE(args.front());
    EXPECT_EQ(davo(args, path).out, calls);
    EXPECT_EQ(davo(args, "-", log).out, calls);
    EXPECT_EQ(davo_redirected(args, path).out, calls);
  }
}

// "-" is standard input; with no terminal the pauses pass as at its end.
TEST(StandardInputLog, ReadsAsTheFileNamed) {
  const std::string sjis = read_file(kSample);
  for (const auto& args : kRuns) {
    SCOPED_TRACE(args.back());
    RunResult named = davo(args, kSample);
    RunResult piped = davo(args, "-", sjis);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.err, "");
    EXPECT_TRUE(piped.out == named.out) << piped.out;
  }
}
