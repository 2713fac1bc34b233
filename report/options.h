// The globals that davo's command line sets, and the command-line passes.
#ifndef DAVO_REPORT_OPTIONS_H
#define DAVO_REPORT_OPTIONS_H

#include <string>

#include "common/calendar.h"
#include "report/log_encoding.h"

// -1 silent summary mode, 0 normal, 1 one debug line per record.
extern int verbosity;
// The report codes still to run; upper-cased before the log is read.
extern char* report_list;
// The date the reports take as today.
extern DosDate today;
// Days added to a date before its accounting month is taken ("-D").
extern int closing_offset;
// Two bytes at which BBS names are cut ("-["), or null.
extern const char* name_separator;
// The last export option ("--json", "--csv...", "--html"), or null for the reports.
extern const char* export_word;
// The log to read, or null while none is chosen.
extern const char* log_file_name;
// The log read when nothing chooses another.
extern const char* const default_log_name;
// The options of this build for Linux, beyond the design's: kept together.
struct LinuxOptions {
  bool plain = false;                               // --plain: text for a file or a pager
  LogEncoding log_encoding = LogEncoding::kDetect;  // --log-encoding=
  const char* bad_log_encoding = nullptr;           // an unknown --log-encoding argument
  bool summary_option = false;                      // -F or -MF was given
  bool report_list_given = false;                   // -M gave the list
};
extern LinuxOptions linux_options;

// True when --plain changes the output: not for an export or -F.
bool plain_text_wanted();
// True when --plain meets -F, whose summary lines must stay in the log's
// own encoding to read back.
bool plain_refused();

// Replaces report_list with a copy of text.
void set_report_list(const char* text);

// Runs the option passes over argv[1..argc-1] (which may be changed),
// prints the banner unless silent and sets today from the system date.
// Each argument that it ignores is named on stderr.
void take_command_line(int argc, char** argv);

// Puts every option back to its default (for tests).
void reset_options();

#endif
