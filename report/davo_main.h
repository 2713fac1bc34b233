// The whole of davo as a function, so that it can also run in-process,
// and the steps of a run that follow the reading of its command line.
#ifndef DAVO_REPORT_DAVO_MAIN_H
#define DAVO_REPORT_DAVO_MAIN_H

#include "report/settings.h"

// Runs davo on its command line (argv may be changed); the exit status.
// stretches: as scan_log takes it (0: chosen by the log's size).
int davo_main(int argc, char** argv, int stretches = 0);

// The Settings of the command line: the first option passes, the
// settings file's log ("-E"), then the last pass. Prints nothing on
// standard output ("-E"'s search is kept for show_opening).
Settings settings_of_command_line(int argc, char** argv);

// "-E": the log path recorded in the settings file, chosen when the path
// exists; each "-E" searches again until one has chosen it. The search
// line waits for show_opening, or goes to stderr beside an export.
void take_settings_file_log(Settings* settings);

// The console's settings for every report of the run: plain text, the
// page length ("-L"'s, or the window's), one screen, the colours.
void set_up_console(const Settings& settings);

// The banner unless silent, then "-E"'s search.
void show_opening(const Settings& settings);

// Today from the clock unless "-TODAY=" gave it, and the report period.
void take_today(Settings* settings);

#endif
