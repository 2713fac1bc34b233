/*
 * Prints davomenu's help in one pass, its own fixed sections alternating with the ones that both
 * programs share.
 */
#include "menu/help.h"

#include "common/console.h"
#include "common/usage.h"

namespace {

// In a list such as BM,BGM, each comma is itself a report code, the pause. The text ends with the
// heading of the code table, which must follow at once.
const char kSynopsis[] =
    "usage: davomenu [davo options] [LOG]\n"
    "       davomenu -h | --help | --version\n"
    "\n"
    "A key-driven menu for davo: it keeps davo's options and runs the davo\n"
    "installed beside it through the command interpreter for each report.\n"
    "\n"
    "Arguments are davo's options (-V, -Ln[x], -F, -[c, -Dn, LOG, -E, -Hname,\n"
    "-TODAY=yyyy/mm/dd), kept as the menu's settings and passed on every run;\n"
    "-M arguments are dropped, since each entry gives its own report list;\n"
    "each argument dropped is named on standard error.\n"
    "\n"
    "Keys (either case):\n"
    "  1          per-BBS table and graph, this month (BM,BGM,)\n"
    "  2          per-BBS table and graph, the whole log (BX,BGX,)\n"
    "  3          month table, graphs and forecast (T0,TGP,TGR,M,)\n"
    "  4, X       the forecast (M), the last ten calls (X)\n"
    "  M, H       the list of report codes, of hardware names\n"
    "  R          type a report list and run it\n"
    "  T L [ V E D  set -TODAY=, -L, -[, -V, -E (on or off), -D\n"
    "  ?          show the directory davo is run from\n"
    "  Esc, Q     quit\n"
    "\n"
    "Report codes, as typed at R:\n";

// Ends without a blank line because the shared variables continue this list, with their
// descriptions in the same column.
const char kEnvironment[] =
    "\n"
    "Environment:\n"
    "  COMSPEC    the command interpreter that runs davo (default sh)\n"
    "  PATH       where an interpreter named without a / is looked for\n"
    "  PELKO      passed on to davo, which reads it for -E\n";

const char kExitStatus[] =
    "\n"
    "Exit status: 0; 1 when standard output cannot be written.\n";

}  // namespace

// The order of calls matters: each shared part completes the section that the constant before it
// opened, so swapping two calls would put entries under the wrong heading.
void print_menu_help() {
  con_put_own(kSynopsis);
  print_report_codes();
  con_put_own(kEnvironment);
  print_shared_environment();
  con_put_own(kExitStatus);
}
