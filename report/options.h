// davo's command line: the option passes that build its Settings.
#ifndef DAVO_REPORT_OPTIONS_H
#define DAVO_REPORT_OPTIONS_H

#include "report/settings.h"

// Runs the option passes over argv[1..argc-1] (which may be changed) and
// returns what they ask for; prints the banner unless silent, and takes
// today from the system date unless "-TODAY=" names another. Each
// argument that it ignores is named in one line on stderr.
Settings take_command_line(int argc, char** argv);

#endif
