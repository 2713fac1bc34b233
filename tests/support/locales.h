// Locales for the terminal tests, made with localedef in a directory of
// the test run: a terminal in Shift-JIS (the design's own bytes), in
// EUC-JP or in ISO 8859-1, which few systems have installed.
#ifndef DAVO_TESTS_SUPPORT_LOCALES_H
#define DAVO_TESTS_SUPPORT_LOCALES_H

#include <sys/stat.h>

#include <map>
#include <string>

#include "tests/support/program_run.h"

// Sets LC_ALL and LOCPATH in options to the locale of source (ja_JP,
// en_US) in charmap (SHIFT_JIS, EUC-JP, ISO-8859-1), made the first time
// it is asked for; false, with *why, where the system cannot make it.
inline bool use_made_locale(const std::string& source, const std::string& charmap, RunOptions* options,
                            std::string* why) {
  static std::map<std::string, std::string> made;  // name -> LOCPATH, or "" after a failure
  static std::map<std::string, std::string> failures;
  const std::string name = source + "." + charmap;
  if (made.count(name) == 0) {
    std::string dir = make_temp_dir();
    RunResult run = run_program({"/usr/bin/localedef", "--no-warnings=ascii", "-f", charmap, "-i", source, dir + "/" + name});
    // localedef says 1 for warnings alone; the locale is there then.
    struct stat made_file;
    bool ok = (run.status == 0 || run.status == 1) && stat((dir + "/" + name + "/LC_CTYPE").c_str(), &made_file) == 0;
    made[name] = ok ? dir : "";
    if (!ok) failures[name] = "localedef could not make " + name + " (status " + std::to_string(run.status) + "): " + run.err;
  }
  if (made[name].empty()) {
    *why = failures[name] + " (the package 'locales' holds its sources)";
    return false;
  }
  options->env["LOCPATH"] = made[name];
  options->env["LC_ALL"] = name;
  return true;
}

// The ja_JP locale of charmap (SHIFT_JIS or EUC-JP), as use_made_locale.
inline bool use_japanese_locale(const std::string& charmap, RunOptions* options, std::string* why) {
  return use_made_locale("ja_JP", charmap, options, why);
}

#endif
