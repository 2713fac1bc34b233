// davo's command line: the option passes that build its Settings.
#ifndef DAVO_REPORT_OPTIONS_H
#define DAVO_REPORT_OPTIONS_H

#include "report/settings.h"

// The option passes read argv[1..argc-1] (which may be changed) and
// nothing else: they print nothing on standard output, read no clock and
// no settings file. Each argument that they ignore is named in one line
// on stderr.

// The first passes: -F, the exports, --plain, then -V; the "-E"
// arguments are counted for the settings-file step that follows.
Settings take_command_line(int argc, char** argv);

// The last pass, after the settings-file step has chosen the log or not
// (settings holds what the first passes and that step gave): every other
// argument, the bare log names among them.
void take_options(int argc, char** argv, Settings* settings);

#endif
