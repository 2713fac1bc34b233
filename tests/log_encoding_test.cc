// Logs saved as UTF-8 read as their Shift-JIS originals, and a log read
// from standard input reads as the same file named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp932_utf8.h"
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
