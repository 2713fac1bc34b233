// cmake --install puts both programs and both pages under a prefix, and the
// installed menu runs the installed davo.
#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"
#include "tests/support/screen.h"

namespace {


// True for a file or a directory alike. stat follows symbolic links, so a link whose target is
// gone counts as absent.
bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

TEST(Install, InstalledMenuRunsInstalledDavoAndComesBack) {
  std::string prefix = make_temp_dir() + "/prefix";
  RunResult install = run_program({CMAKE_PATH, "--install", BUILD_DIR, "--prefix", prefix});
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  for (const char* file : {"/bin/davo", "/bin/davomenu", "/share/man/man1/davo.1", "/share/man/man1/davomenu.1"})
    EXPECT_TRUE(exists(prefix + file)) << file;

  // Started from elsewhere, with a log of its own and no build directory in sight.
  std::string work = make_temp_dir();
  ASSERT_EQ(run_program({"/bin/cp", SAMPLE_DIR "/PELKO.TEL", work + "/PELKO.TEL"}).status, 0);
  RunOptions options;
  options.cwd = work;
  // With only the system directories on PATH, a davo in the build directory cannot be picked up by
  // name.
  options.env = {{"LC_ALL", "C"}, {"PATH", "/usr/bin:/bin"}};
  options.unset = {"COMSPEC", "NO_COLOR"};
  PtySession session({prefix + "/bin/davomenu"}, options);
  ASSERT_TRUE(session.wait_for(kInputKey)) << session.output();
  session.send("1");
  // The menu shows the command it runs, with the full path under the prefix, so this line proves
  // which davo was started.
  std::string line = prefix + "/bin/davo" + std::string(7, ' ') + "-MBM,BGM," + std::string(6, ' ') + "\r";
  ASSERT_TRUE(session.wait_for(line)) << session.output();
  // Later searches start at this offset, so text drawn before the command was shown cannot satisfy
  // them.
  size_t shown = session.output().find(line);
  ASSERT_TRUE(session.wait_for("DAVO version  3.1", 10, shown)) << session.output().substr(shown);
  size_t from = shown;
  for (int pause = 0; pause < 2; ++pause) {
    ASSERT_TRUE(session.wait_for(kDavoPauseBar, 10, from)) << session.output().substr(shown);
    // One past the start of the bar just found, so the second round has to find a new bar and not
    // the same one again.
    from = session.output().find(kDavoPauseBar, from) + 1;
    session.send(" ");
  }
  ASSERT_TRUE(session.wait_for(kMenuPauseBar, 10, from)) << session.output().substr(shown);
  // The input prompt was already drawn once at the start; searching from the menu's pause bar
  // accepts only the redrawn one.
  from = session.output().find(kMenuPauseBar, from);
  session.send(" ");
  ASSERT_TRUE(session.wait_for(kInputKey, 10, from)) << session.output().substr(from);
  session.send("q");
  EXPECT_EQ(session.wait_exit(), 0);
}

}  // namespace
