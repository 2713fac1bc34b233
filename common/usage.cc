/*
 * Answers the requests a command line can make before any real work, and prints the help sections
 * that the programs share. answer_info_request has info_request look through the arguments, then
 * calls the caller's own help printer or prints the version; its result tells the caller whether
 * something was answered. The functions keep no state between calls, and only warn_ignored writes
 * to standard error.
 */
#include "common/usage.h"

#include <cstdio>
#include <cstring>

#include "common/banner.h"
#include "common/console.h"

namespace {

struct CodeMeaning {
  const char* code;
  const char* meaning;
};

// The codes of davo's -M list, in the order of its report table: the
// design's, then this build's own.
const CodeMeaning kReportCodes[] = {
    {"BM", "per-BBS table, this accounting month"},
    {"BX", "per-BBS table, the whole log"},
    {"BGM", "per-BBS bar graph of charges, this month"},
    {"BGX", "per-BBS bar graph of charges, the whole log"},
    {"T0", "month table with total and average"},
    {"TGP", "month bar graph of charges"},
    {"TGR", "month bar graph of connect time"},
    {"M", "forecast of this month's totals at its end"},
    {"X", "the last ten calls"},
    {",", "a pause (\" push any key \")"},
    {"F", "one summary line per month, readable as a log"},
    {"Y", "year table: each calendar year's totals, with a bar of charges"},
    {"TD", "this accounting month day by day, up to today"},
};

}  // namespace

InfoRequest info_request(int argc, char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    // -h and -help are what a user tries first; the design ignores both
    // anyway (its letters are case-sensitive, and -H is another option).
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "-help") == 0)
      return InfoRequest::kHelp;
    // The leftmost request wins: "--version -h" returns kVersion at i = 1 and never reaches -h.
    // Whole words are compared, so "-hx" asks for nothing.
    if (std::strcmp(argv[i], "--version") == 0) return InfoRequest::kVersion;
  }
  return InfoRequest::kNone;
}

void print_version(const char* program) {
  out_printf("%s %s (Linux build %s)\n", program, kBannerVersion, DAVO_VERSION);
}

bool answer_info_request(int argc, char* const* argv, const char* program, void (*print_help)()) {
  switch (info_request(argc, argv)) {
    case InfoRequest::kHelp: print_help(); return true;
    case InfoRequest::kVersion: print_version(program); return true;
    case InfoRequest::kNone: break;
  }
  return false;
}

void warn_ignored(const char* program, const char* argument, const char* why) {
  err_printf("%s: '%s': %s; ignored\n", program, argument, why);
}

void print_report_codes() {
  // The code is padded to five columns, so "BM" gets three blanks and then the separating one; a
  // code longer than five would push its meaning out of line.
  for (const CodeMeaning& c : kReportCodes) out_printf("  %-5s %s\n", c.code, c.meaning);
}

void print_shared_environment() {
  // This text is itself the format string, so a percent sign added to it must be doubled.
  out_printf(
      "  LANG, LC_ALL, LC_CTYPE  on a terminal the Shift-JIS texts are shown in the\n"
      "             locale's set: UTF-8, or Shift-JIS, or EUC-JP; UTF-8 where the\n"
      "             set cannot show Japanese (C); to a file or pipe they stay\n"
      "             Shift-JIS\n"
      "  NO_COLOR   set and not empty: no colour sequences are sent\n");
}
