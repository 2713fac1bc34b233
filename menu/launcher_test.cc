/*
 * Checks how davo's command line is put together, quoted, shown and run, and how a program is
 * started through $PATH. The launch tests write a small shell script named davo that records its
 * arguments in a file next to itself, so they can compare what arrived with what was typed.
 * Environment changes live in scoped objects, and MenuSession empties the option texts first
 * because they are globals that outlast a test. An empty record means that nothing was started, so
 * a test that has already launched davo removes the old record before it expects none.
 */
#include "menu/launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "menu/menu_test_support.h"
#include "tests/support/program_run.h"

namespace {

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  // Copies the old value before the variable is changed, because the pointer from getenv may stop
  // being valid after setenv. A null value unsets the variable for the scope.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::string old_;
  // Tells an unset variable from one set to an empty text; old_ is empty in both cases.
  bool had_;
};

// chmod sets the exact mode whatever the umask is; 0644 gives a script that is found but can't be
// executed.
void write_script(const std::string& path, const std::string& body, mode_t mode = 0755) {
  write_file(path, "#!/bin/sh\n" + body + "\n");
  chmod(path.c_str(), mode);
}

// A file that can't be opened reads as an empty text, which the launch tests take as proof that
// davo did not run.
std::string read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string spaces(int n) { return std::string(static_cast<size_t>(n), ' '); }

TEST(AssembleCommand, NoOptionsAndNoDirectory) {
  MenuSession session;
  // Each slot adds a blank even when empty, and the report list has one more on either side. Five
  // empty slots, the list's own separator and the extra one make 7 before -M; the extra one, four
  // empty slots and the closing blank make 6 after it.
  EXPECT_EQ(std::string(assemble_command("BM,BGM,")), "davo" + spaces(7) + "-MBM,BGM," + spaces(6));
}

TEST(AssembleCommand, DirectoryAndTwoOptions) {
  MenuSession session;
  set_program_dir("/c/tools/davomenu");
  take_argument("-D20");
  take_argument("-E");
  // Four empty slots and its own separator put 5 blanks before -D20; two empty slots and the
  // closing blank put 3 after -E.
  EXPECT_EQ(std::string(assemble_command("BM,BGM,")),
            "/c/tools/davo" + spaces(5) + "-D20" + spaces(2) + "-MBM,BGM," + spaces(3) + "-E" + spaces(3));
}

TEST(AssembleCommand, EverySlotFilled) {
  MenuSession session;
  set_program_dir("/c/tools/davomenu");
  // The blank typed after the date is kept, so the line ends in two: that one and the closing one.
  for (const char* a : {"-V01", "-L25x", "-F", "-[(", "-D20", "LOG.TEL", "-E", "-HPC_98", "-TODAY=1994/03/15 "})
    take_argument(a);
  std::string line = assemble_command("T0,TGP,TGR,M,");
  // The shell reads an unquoted '(' as a syntax error, so that one word is quoted.
  EXPECT_EQ(line, "/c/tools/davo -V01 -L25x -F '-[(' -D20  -MT0,TGP,TGR,M,  LOG.TEL -E -HPC_98 -TODAY=1994/03/15  ");
  EXPECT_EQ(line.size(), 95u);
}

TEST(AssembleCommand, ReportListFromTheCommandBufferItself) {
  MenuSession session;
  // enter_report_list passes command_buffer itself as the list, so assembling must not overwrite
  // the list before it has been read.
  std::strcpy(command_buffer, "BM");
  EXPECT_EQ(std::string(assemble_command(command_buffer)), "davo" + spaces(7) + "-MBM" + spaces(6));
}

TEST(AssembleCommand, DirectoryWithBlanksOrQuotesIsQuoted) {
  MenuSession session;
  set_program_dir("/tmp/my dir/davomenu");
  EXPECT_EQ(std::string(assemble_command("")), "'/tmp/my dir/'davo" + spaces(7) + "-M" + spaces(6));
  set_program_dir("/tmp/it's/davomenu");
  // Inside single quotes a quote can't be escaped, so the quoted text is closed, \' is added and a
  // new quoted text is opened.
  EXPECT_EQ(std::string(assemble_command("")), "'/tmp/it'\\''s/'davo" + spaces(7) + "-M" + spaces(6));
  set_program_dir("/opt/a-b_c.d+e,f/davomenu");
  EXPECT_EQ(std::string(assemble_command("")), "/opt/a-b_c.d+e,f/davo" + spaces(7) + "-M" + spaces(6));
}

TEST(ProgramDir, DirectoryPartWithItsSlash) {
  MenuSession session;
  set_program_dir("/usr/local/bin/davomenu");
  EXPECT_STREQ(program_dir, "/usr/local/bin/");
  set_program_dir("davomenu");
  EXPECT_STREQ(program_dir, "");
  set_program_dir("");
  EXPECT_STREQ(program_dir, "");
  const char path[] = "/a/b/c";
  EXPECT_EQ(last_slash(path), path + 4);
  EXPECT_EQ(last_slash("abc"), nullptr);
}

// A stand-in for davo that records the arguments it was given.
class LaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory name holds a quote and blanks, so the launches below also depend on the
    // quoting of program_dir.
    dir_ = make_temp_dir() + "/it's a dir/";
    mkdir(dir_.c_str(), 0755);
    // printf repeats its format for each argument, so the word boundaries stay visible: -MBM and X
    // arrive as -MBM|X|.
    write_script(dir_ + "davo", "printf '%s|' \"$@\" > \"$(dirname \"$0\")/args\"");
  }
  std::string arguments() { return read_all(dir_ + "args"); }
  std::string dir_;
  // Unset for the whole test, so that sh is the interpreter; a test that needs another one sets
  // its own ScopedEnv, which is undone first.
  ScopedEnv comspec_{"COMSPEC", nullptr};
};

// Davo beside the menu gets the option texts' words and the report list
// as they were typed, shell-special bytes included.
TEST_F(LaunchTest, RunsDavoBesideTheMenuWithTheWordsAsTyped) {
  const struct {
    std::vector<const char*> arguments;
    const char* report_list;
    const char* received;
    const char* received_without_list;  // the next run, with no list
  } cases[] = {
      {{"-D20", "LOG.TEL"}, "BM X", "-D20|-MBM|X|LOG.TEL|", "-D20|-M|LOG.TEL|"},
      {{"-[>", "it's;$HOME"}, "BM;`x`|(", "-[>|-MBM;`x`|(|it's;$HOME|", "-[>|-M|it's;$HOME|"},
  };
  for (const auto& c : cases) {
    MenuSession session;
    set_program_dir((dir_ + "davomenu").c_str());
    for (const char* argument : c.arguments) take_argument(argument);
    launch_report_program(c.report_list);
    EXPECT_EQ(arguments(), c.received);
    // The report list lasts one run; the other texts stay.
    EXPECT_STREQ(option_texts[kSlotReportList], "");
    EXPECT_STREQ(option_texts[kSlotLogFile], c.arguments[1]);
    // assemble_command fills the report-list slot again, so this comes after the check that the
    // slot was emptied.
    EXPECT_EQ(session.out(), "\r\n" + std::string(assemble_command(c.report_list)) + "\r\n");
    launch_report_program("");
    EXPECT_EQ(arguments(), c.received_without_list);
  }
}

TEST_F(LaunchTest, MissingInterpreterStartsNothingAndSaysWhy) {
  ScopedEnv comspec("COMSPEC", (dir_ + "no-such-shell").c_str());
  MenuSession session;
  set_program_dir((dir_ + "davomenu").c_str());
  std::string line = assemble_command("BM");
  launch_report_program("BM");
  EXPECT_EQ(arguments(), "");
  EXPECT_EQ(session.out(), "\r\n" + line + "\r\ndavo は起動しません: " + dir_ +
                               "no-such-shell が見つかりません (No such file or directory)\n");
  EXPECT_STREQ(option_texts[kSlotReportList], "");
}

// A tab is a blank: it splits a typed list as a space does.
TEST_F(LaunchTest, TabSplitsAReportList) {
  MenuSession session;
  set_program_dir((dir_ + "davomenu").c_str());
  launch_report_program("BM\tX");
  EXPECT_EQ(arguments(), "-MBM|X|");
  EXPECT_NE(session.out().find("-MBM\tX "), std::string::npos);
}

// What would have to be cut to fit is refused: the whole line is shown,
// then why it did not run.
TEST_F(LaunchTest, TooLongListOrLineIsRefusedNotCut) {
  MenuSession session;
  set_program_dir((dir_ + "davomenu").c_str());
  // One over kReportListMax; pop_back below brings it to 43, the longest list that runs.
  std::string list(44, 'B');
  std::string line = assemble_command(list.c_str());
  EXPECT_NE(line.find(" -M" + list + "  "), std::string::npos);
  session.clear_out();
  launch_report_program(list.c_str());
  EXPECT_EQ(arguments(), "");
  EXPECT_EQ(session.out(), "\r\n" + line + "\r\ndavo は起動しません: レポートリストが 43 文字を超えています (44 文字)\n");
  EXPECT_STREQ(option_texts[kSlotReportList], "");
  list.pop_back();
  launch_report_program(list.c_str());
  EXPECT_EQ(arguments(), "-M" + list + "|");

  // Removes the record of the 43-character run, so that an empty text below again means no start.
  std::remove((dir_ + "args").c_str());
  // Each text is 2 + 45 = 47 bytes and just fits its slot; with the log file name that makes 9 *
  // 47 = 423 bytes, well over 255.
  for (const char* a : {"-V", "-L", "-F", "-[", "-D", "-E", "-H", "-T"}) take_argument((a + std::string(45, '9')).c_str());
  take_argument(std::string(47, 'f').c_str());
  line = assemble_command("BM");
  ASSERT_GT(line.size(), kCommandBufferSize - 1);
  session.clear_out();
  launch_report_program("BM");
  EXPECT_EQ(arguments(), "");
  EXPECT_EQ(session.out(), "\r\n" + line + "\r\ndavo は起動しません: コマンドラインが 255 文字を超えています (" +
                               std::to_string(line.size()) + " 文字)\n");
}

TEST(RunCommand, AtMost122CharactersAndTheReasonWhenNothingStarts) {
  ScopedEnv comspec("COMSPEC", nullptr);
  std::string command = "exit 7";
  // 122 characters plus the 4 of " -c " make a tail of 126, the most allowed; one more gives 127
  // and E2BIG. The padding blanks mean nothing to the shell.
  command.resize(122, ' ');
  // Starts at -1 so that the 0 expected after a run shows that it was written.
  int failure = -1;
  EXPECT_EQ(run_command(command.c_str(), &failure), 7);
  EXPECT_EQ(failure, 0);
  command.resize(123, ' ');
  EXPECT_EQ(run_command(command.c_str(), &failure), -1);
  EXPECT_EQ(failure, E2BIG);
  {
    // With COMSPEC unset the interpreter is the bare name sh, which is searched in PATH and found
    // nowhere here.
    ScopedEnv path("PATH", "/nonexistent-dir");
    EXPECT_EQ(run_command("exit 0", &failure), -1);
    EXPECT_EQ(failure, ENOENT);
  }
  std::string dir = make_temp_dir();
  // Without an execute bit the start fails with EACCES, even for root.
  write_script(dir + "/shell", "exit 0", 0644);
  ScopedEnv unusable("COMSPEC", (dir + "/shell").c_str());
  EXPECT_EQ(run_command("exit 0", &failure), -1);
  EXPECT_EQ(failure, EACCES);
}

TEST(RunCommand, InterpreterFromComspec) {
  std::string dir = make_temp_dir();
  write_script(dir + "/shell", "exit 42");
  ScopedEnv comspec("COMSPEC", (dir + "/shell").c_str());
  // The command alone would give 0; 42 shows that the script named by COMSPEC ran in place of sh.
  EXPECT_EQ(run_command("exit 0"), 42);
}

TEST(SpawnProgram, SearchesPathInOrderAndStopsAtTheFirstRealFailure) {
  std::string missing = make_temp_dir() + "/gone";
  std::string first = make_temp_dir();
  std::string second = make_temp_dir();
  write_script(second + "/fake-prog", "exit 5");
  {
    // A missing directory and one without the program are both passed over, so the script in the
    // third element runs.
    ScopedEnv path("PATH", (missing + ":" + first + ":" + second).c_str());
    EXPECT_EQ(spawn_program("fake-prog", {"fake-prog"}), 5);
  }
  write_script(first + "/fake-prog", "exit 6", 0644);  // found but not executable
  {
    ScopedEnv path("PATH", (first + ":" + second).c_str());
    // The unusable file ends the search, though second holds a copy that would run.
    EXPECT_EQ(spawn_program("fake-prog", {"fake-prog"}), -1);
  }
  {
    ScopedEnv path("PATH", nullptr);
    EXPECT_EQ(spawn_program("fake-prog", {"fake-prog"}), -1);
  }
  EXPECT_EQ(spawn_program(second + "/fake-prog", {"fake-prog"}), 5);
  EXPECT_EQ(spawn_program(missing + "/fake-prog", {"fake-prog"}), -1);
}

TEST(SpawnProgram, EmptyPathElementIsTheCurrentDirectory) {
  std::string dir = make_temp_dir();
  write_script(dir + "/fake-prog", "exit 9");
  char saved[4096];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  {
    // The closing ':' makes an empty last element.
    ScopedEnv path("PATH", "/nonexistent-dir:");
    // EXPECT and not ASSERT, so that a failure still reaches the chdir back; the working directory
    // is shared by the whole process.
    EXPECT_EQ(spawn_program("fake-prog", {"fake-prog"}), 9);
  }
  ASSERT_EQ(chdir(saved), 0);
}

}  // namespace
