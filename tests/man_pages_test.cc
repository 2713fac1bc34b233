// The manual pages render without a warning and name every option and
// report code.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace {

// A failed cat is recorded without ending the test, so the caller goes on with whatever text came
// back.
std::string read_page(const std::string& path) {
  RunResult cat = run_program({"/bin/cat", path});
  EXPECT_EQ(cat.status, 0) << path;
  return cat.out;
}

TEST(ManPages, RenderWithoutWarnings) {
  // Only rendering needs groff; the test of names below searches the page source and runs without
  // it.
  if (find_on_path("groff").empty()) GTEST_SKIP() << "groff is not on PATH (scripts/install-deps --test installs it)";
  for (const char* page : {MAN_DIR "/davo.1", MAN_DIR "/davomenu.1"}) {
    for (const char* device : {"-Tutf8", "-Tascii"}) {
      RunOptions c_locale;
      c_locale.env = {{"LC_ALL", "C"}};
      // env finds groff along PATH. -ww turns on every warning and -z drops the formatted page,
      // which leaves the diagnostics to check.
      RunResult lint = run_program({"/usr/bin/env", "groff", "-man", device, "-ww", "-z", page}, c_locale);
      EXPECT_EQ(lint.status, 0) << page << " " << device << ": " << lint.err;
      // A warning alone need not change groff's exit status, so stderr has to be empty as well.
      EXPECT_EQ(lint.err, "") << page << " " << device;
    }
  }
}

TEST(ManPages, NameEveryOptionAndReportCode) {
  const std::string codes[] = {"BM", "BX", "BGM", "BGX", "T0", "TGP", "TGR", "M", "X", "F", ","};
  // This build's own codes.
  const std::string own_codes[] = {"Y", "TD"};
  // Options are spelled as in the roff source, where \- is a minus sign: "\\-F" here looks for
  // \-F, and a bare -F in the page would not match.
  const struct {
    const char* page;
    std::vector<std::string> options;
  } pages[] = {
      {MAN_DIR "/davo.1",
       {"\\-F", "\\-MF", "\\-V", "\\-E", "\\-TODAY=", "\\-M", "\\-H", "\\-D", "\\-[", "\\-L", "\\-\\-help",
        "\\-\\-version", "PELKO", "NO_COLOR", "LC_ALL", "PELKO5A.DAT", "davo \\-F > SUMMARY.TEL",
        "davo \\-D20 \\-MT0,M", "\\-\\-json", "\\-\\-csv=", "\\-\\-html", "\\-\\-plain",
        "\\-\\-log\\-encoding=cp932", "utf\\-8"}},
      {MAN_DIR "/davomenu.1",
       {"\\-V", "\\-L", "\\-F", "\\-[", "\\-D", "\\-E", "\\-H", "\\-TODAY=", "\\-\\-help", "\\-\\-version",
        "COMSPEC", "PATH", "NO_COLOR", "LC_ALL"}},
  };
  for (const auto& p : pages) {
    std::string text = read_page(p.page);
    // The header names the version that --version prints.
    EXPECT_NE(text.find("\"davo " DAVO_VERSION "\" \"User Commands\"\n"), std::string::npos) << p.page;
    for (const std::string& option : p.options) EXPECT_NE(text.find(option), std::string::npos) << p.page << " " << option;
    // The newlines on both sides make a code match a whole line: M needs the line ".B M" and is
    // not met by ".B BM".
    for (const std::string& code : codes)
      EXPECT_NE(text.find("\n.B " + code + "\n"), std::string::npos) << p.page << " " << code;
    for (const std::string& code : own_codes)
      EXPECT_NE(text.find("\n.B " + code + "\n"), std::string::npos) << p.page << " " << code;
  }
}

}  // namespace
