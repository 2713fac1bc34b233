// The globals that davo's command line sets, and the command-line passes.
#ifndef DAVO_REPORT_OPTIONS_H
#define DAVO_REPORT_OPTIONS_H

#include "common/calendar.h"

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
// Replaces report_list with a copy of text.
void set_report_list(const char* text);

// Runs the option passes over argv[1..argc-1] (which may be changed),
// prints the banner unless silent and sets today from the system date.
void take_command_line(int argc, char** argv);

// Puts every option back to its default (for tests).
void reset_options();

#endif
