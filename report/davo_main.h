// The whole of davo as a function, so that it can also run in-process,
// and the steps of a run that follow the reading of its command line.
#ifndef DAVO_REPORT_DAVO_MAIN_H
#define DAVO_REPORT_DAVO_MAIN_H

#include "report/settings.h"

// Runs davo on its command line (argv may be changed); the exit status.
// stretches: as scan_log takes it (0: chosen by the log's size).
int davo_main(int argc, char** argv, int stretches = 0);

// The console's settings for every report of the run: plain text, the
// page length ("-L"'s, or the window's), one screen, the colours.
void set_up_console(const Settings& settings);

// The banner unless silent, then "-E"'s search.
void show_opening(const Settings& settings);

// Today from the clock unless "-TODAY=" gave it, and the report period.
void take_today(Settings* settings);

#endif
