/*
 * Builds the help text from fixed blocks of text and two lists printed by other functions. The
 * blocks are written in a set order, since two of them end where a called function has to carry
 * on: one with the heading of the code list, the other inside the environment section. No state is
 * kept between calls, and nothing here parses or checks an option, so a changed option or default
 * has to be changed in the text by hand.
 */
#include "report/help.h"

#include "common/console.h"
#include "common/usage.h"

namespace {

// Has no blank line in front, unlike the other blocks: the output must begin with "usage: davo "
// at its first byte, which the help test checks.
const char kSynopsis[] =
    "usage: davo [-F | -MF] [-V] [-E] [-TODAY=yyyy/mm/dd] [-Mcodes] [-Hhardware]\n"
    "            [-Dday] [-[ | -[c] [-Ln | -Lx | -Lnx] [--plain]\n"
    "            [--begin=DATE] [--end=DATE] [--log-encoding=cp932|utf-8]\n"
    "            [LOG | -]\n"
    "       davo --json | --csv=TABLE | --html [options] [LOG | -]\n"
    "       davo -h | --help | --version\n"
    "\n"
    "Reads a call log (PELKO.TEL unless LOG or -E names another; - is standard\n"
    "input) and prints telephone-charge reports for the bulletin boards dialled.\n";

const char kOptions[] =
    "\n"
    "Options (letters are case-sensitive):\n"
    "  -F, -MF      summary lines only (the list F), without the banner\n"
    "  -V           one debug line for each record read\n"
    "  -E           the log named by the settings file ($PELKO or PELKO5A.DAT)\n"
    "  -TODAY=yyyy/mm/dd  take this date as today (default: the system date, or\n"
    "               the last call's when it is before last month)\n"
    "  -Mcodes      the reports to print, in order\n"
    "               (default BM,BGM,BX,BGX,T0,TGP,TGR,M,X,*)\n"
    "  -Hhardware   MSDOS (default), DOS_V or PC_98: the table rows' colour\n"
    "  -Dn          accounting months close on day n (1 to 31)\n"
    "  -[, -[c      cut BBS names at a space followed by [ (or by c)\n"
    "  -Ln, -Lx     n screen lines (default: the window's rows - 1, else 24);\n"
    "               x: each report on one screen\n"
    "  --plain      text for a file or a pager: UTF-8, no escape sequences,\n"
    "               no pauses (not with -F)\n"
    "  --begin=DATE, --end=DATE  only the records of these days, both included;\n"
    "               DATE is yyyy/mm/dd or yyyy-mm-dd, or yyyy/mm or yyyy-mm for\n"
    "               a whole month; a summary line counts by its month; today\n"
    "               and every rule then follow from the records kept\n"
    "  --log-encoding=cp932|utf-8  the log's character set (default: UTF-8 when\n"
    "               its first 64 KiB are well-formed UTF-8 with a byte over 127)\n"
    "  --json       every table as one JSON document in UTF-8, not the reports\n"
    "  --csv=TABLE  one table as CSV, in UTF-8: months, bbs, bbs-month, recent,\n"
    "               hours or days\n"
    "  --html       one HTML page with the tables and bar charts, in UTF-8\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n"
    "Any other argument beginning with - is ignored, and so is a LOG that does\n"
    "not exist; each is named in one line on standard error.\n"
    "\n"
    "At a pause any key goes on; Esc ends the run after the report being\n"
    "printed, and q or Q typed at a terminal ends it at once.\n"
    "\n"
    "Report codes (either case; any other character shows ?\? (@o@) ?\?):\n";

// Ends without a blank line, so that what print_shared_environment() writes continues the same
// list.
const char kEnvironment[] =
    "\n"
    "Environment:\n"
    "  PELKO      the settings file that -E reads (default PELKO5A.DAT)\n";

// Scripts can tell a failed read or write (1) from a bad argument (2); an ignored argument alone
// belongs to neither.
const char kExitStatus[] =
    "\n"
    "Exit status: 0 when the reports ran; 1 when the log cannot be read or\n"
    "standard output cannot be written (one line on standard error says why);\n"
    "2 when --csv names no table, --begin or --end no day or a begin after the\n"
    "end, --log-encoding no character set, or --plain meets -F.\n";

}  // namespace

void print_davo_help() {
  con_put_own(kSynopsis);
  con_put_own(kOptions);
  // Must come straight after kOptions, whose last line announces these rows.
  print_report_codes();
  con_put_own(kEnvironment);
  print_shared_environment();
  con_put_own(kExitStatus);
}
