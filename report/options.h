// davo's command line: the option passes that build its Settings.
#ifndef DAVO_REPORT_OPTIONS_H
#define DAVO_REPORT_OPTIONS_H

#include "report/settings.h"

// Runs the option passes over argv[1..argc-1] (which may be changed) and
// returns what they ask for, and nothing else: it prints nothing on
// standard output and reads no clock. Each argument that it ignores is
// named in one line on stderr, and so is "-E"'s search beside an export.
Settings take_command_line(int argc, char** argv);

#endif
