// The two programs copied side by side into a directory of their own, so
// that the menu finds davo beside it, with a small log in the working one.
#ifndef DAVO_TESTS_SUPPORT_MENU_INSTALL_H
#define DAVO_TESTS_SUPPORT_MENU_INSTALL_H

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/fixtures.h"
#include "tests/support/locales.h"
#include "tests/support/program_run.h"

// Where install_menu put things, and how to run there.
struct MenuInstall {
  std::string work;    // the working directory, holding CALLS.TEL
  std::string bin;     // the programs' directory, with its '/'
  RunOptions options;  // runs in work, on a Shift-JIS terminal, without COMSPEC
};

// Installs both programs into work/bin_name/ (use ASSERT_NO_FATAL_FAILURE).
// Unless a test sets its own locale, the options give a Shift-JIS
// terminal, and the test is skipped where no Shift-JIS locale can be made.
inline void install_menu(const std::string& bin_name, MenuInstall* install, bool own_locale = false) {
  install->work = make_temp_dir();
  install->bin = install->work + "/" + bin_name + "/";
  mkdir(install->bin.c_str(), 0755);
  ASSERT_EQ(run_program({"/bin/cp", kDavoMenuPath, kDavoPath, install->bin}).status, 0);
  ASSERT_EQ(run_program({"/bin/cp", fixture("menu_calls.tel"), install->work + "/CALLS.TEL"}).status, 0);
  install->options = RunOptions{};
  install->options.cwd = install->work;
  // The bytes as the programs make them: the screens' texts are Shift-JIS.
  std::string why;
  if (!own_locale && !use_japanese_locale("SHIFT_JIS", &install->options, &why)) GTEST_SKIP() << why;
  install->options.unset.push_back("COMSPEC");
}

#endif
