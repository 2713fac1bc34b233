// cmake --install puts both programs, both pages and the shell completions
// under a prefix, and the installed menu runs the installed davo; the Debian
// package holds the same and runs from where it is unpacked.
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "common/banner.h"
#include "tests/support/locales.h"
#include "tests/support/program_run.h"
#include "tests/support/screen.h"

namespace {

// Any stat failure counts as absent, and since stat follows links, a dangling symlink does too.
bool exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

TEST(Install, InstalledMenuRunsInstalledDavoAndComesBack) {
  std::string prefix = make_temp_dir() + "/prefix";
  RunResult install = run_program({CMAKE_PATH, "--install", BUILD_DIR, "--prefix", prefix});
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  // EXPECT rather than ASSERT, so one run names every file that is missing.
  for (const char* file : {"/bin/davo", "/bin/davomenu", "/share/man/man1/davo.1", "/share/man/man1/davomenu.1",
                           "/share/bash-completion/completions/davo", "/share/bash-completion/completions/davomenu",
                           "/share/zsh/site-functions/_davo", "/share/fish/vendor_completions.d/davo.fish",
                           "/share/fish/vendor_completions.d/davomenu.fish"})
    EXPECT_TRUE(exists(prefix + file)) << file;

  // Started from elsewhere, with a log of its own and no build directory in sight.
  std::string work = make_temp_dir();
  ASSERT_EQ(run_program({"/bin/cp", SAMPLE_DIR "/PELKO.TEL", work + "/PELKO.TEL"}).status, 0);
  RunOptions options;
  options.cwd = work;
  // The work directory holds only the log and this PATH leaves out the prefix, so the davo that
  // answers has to be found by way of the installed menu.
  options.env = {{"PATH", "/usr/bin:/bin"}};
  options.unset = {"COMSPEC", "NO_COLOR"};
  std::string why;
  // Called after env and unset are assigned whole, since those assignments would drop anything it
  // had put there. Without the locale only the session is skipped; the file checks above have
  // already run.
  if (!use_japanese_locale("SHIFT_JIS", &options, &why)) GTEST_SKIP() << why;
  PtySession session({prefix + "/bin/davomenu"}, options);
  ASSERT_TRUE(session.wait_for(kInputKey)) << session.output();
  session.send("1");
  // The echoed command line carries the full path under the prefix, which proves which davo the
  // menu starts.
  std::string line = prefix + "/bin/davo" + std::string(7, ' ') + "-MBM,BGM," + std::string(6, ' ') + "\r";
  ASSERT_TRUE(session.wait_for(line)) << session.output();
  // Later waits search from this offset, so text drawn before the command cannot satisfy them.
  size_t shown = session.output().find(line);
  ASSERT_TRUE(session.wait_for("DAVO version  3.1", 10, shown)) << session.output().substr(shown);
  size_t from = shown;
  for (int pause = 0; pause < 2; ++pause) {
    ASSERT_TRUE(session.wait_for(kDavoPauseBar, 10, from)) << session.output().substr(shown);
    // One past the start of the bar just seen: with a bar at 500 the next search begins at 501 and
    // needs a newly drawn one. Without the + 1 the second round would match the first bar again
    // and send its key too early.
    from = session.output().find(kDavoPauseBar, from) + 1;
    session.send(" ");
  }
  ASSERT_TRUE(session.wait_for(kMenuPauseBar, 10, from)) << session.output().substr(shown);
  // The menu drew its input prompt once at the start as well; searching from its pause bar accepts
  // only the prompt that follows davo's run.
  from = session.output().find(kMenuPauseBar, from);
  session.send(" ");
  ASSERT_TRUE(session.wait_for(kInputKey, 10, from)) << session.output().substr(from);
  session.send("q");
  EXPECT_EQ(session.wait_exit(), 0);
}

TEST(Install, DebianPackageHoldsEverythingAndRuns) {
  if (access("/usr/bin/dpkg-deb", X_OK) != 0) GTEST_SKIP() << "dpkg-deb is not installed, so no package is built";
  std::string out = make_temp_dir();
  RunOptions slow;
  slow.seconds = 90;
  RunResult pack = run_program({CPACK_PATH, "-G", "DEB", "-B", out, "--config", BUILD_DIR "/CPackConfig.cmake"}, slow);
  ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
  // The directory is passed as $0 and quoted, so spaces in it are harmless, while the pattern
  // stays outside the quotes to expand. With no package, ls gets the bare pattern and fails.
  RunResult found = run_program({"/bin/sh", "-c", "ls \"$0\"/davo_*.deb", out});
  ASSERT_EQ(found.status, 0) << found.err;
  std::string deb = found.out.substr(0, found.out.find('\n'));

  RunResult contents = run_program({"/usr/bin/dpkg-deb", "--contents", deb});
  ASSERT_EQ(contents.status, 0) << contents.err;
  for (const char* file : {"./usr/bin/davo", "./usr/bin/davomenu", "./usr/share/man/man1/davo.1.gz",
                           "./usr/share/man/man1/davomenu.1.gz", "./usr/share/bash-completion/completions/davo",
                           "./usr/share/bash-completion/completions/davomenu", "./usr/share/zsh/vendor-completions/_davo",
                           "./usr/share/fish/vendor_completions.d/davo.fish",
                           "./usr/share/fish/vendor_completions.d/davomenu.fish", "./usr/share/doc/davo/copyright"})
    EXPECT_NE(contents.out.find(std::string(file) + "\n"), std::string::npos) << file << " in\n" << contents.out;
  EXPECT_EQ(contents.out.find("site-functions"), std::string::npos) << contents.out;

  RunResult fields =
      run_program({"/usr/bin/dpkg-deb", "--field", deb, "Package", "Depends", "Recommends", "Description"});
  EXPECT_NE(fields.out.find("Package: davo\n"), std::string::npos) << fields.out;
  EXPECT_NE(fields.out.find("Recommends: bash-completion\n"), std::string::npos) << fields.out;
  EXPECT_NE(fields.out.find("Depends: "), std::string::npos) << fields.out;
  EXPECT_NE(fields.out.find("libc6"), std::string::npos) << fields.out;
  EXPECT_NE(fields.out.find("Description: telephone-charge statistics from a dial-up call log\n davo reads"),
            std::string::npos)
      << fields.out;

  std::string root = make_temp_dir();
  // -x only unpacks the files, so nothing is installed on the system and no root rights are
  // needed.
  ASSERT_EQ(run_program({"/usr/bin/dpkg", "-x", deb, root}).status, 0);
  for (const char* program : {"davo", "davomenu"}) {
    RunResult version = run_program({root + "/usr/bin/" + program, "--version"});
    EXPECT_EQ(version.status, 0) << program;
    EXPECT_EQ(version.out, std::string(program) + " " + kBannerVersion + " (Linux build " DAVO_VERSION ")\n");
  }
  // The pipeline's status is that of head, so the test compares the output: a missing or damaged
  // page gives no ".TH".
  RunResult page = run_program({"/bin/sh", "-c", "gzip -dc \"$0\"/usr/share/man/man1/davo.1.gz | head -c 3", root});
  EXPECT_EQ(page.out, ".TH");
}

}  // namespace
