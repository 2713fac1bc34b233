// The log path recorded in the terminal program's settings file ("-E").
#ifndef DAVO_REPORT_SETTINGS_FILE_H
#define DAVO_REPORT_SETTINGS_FILE_H

// Prints the search line, on standard error when asked (an export keeps
// standard output to itself), and returns the joined log path, kept for
// the rest of the run; fallback when the settings file is missing.
const char* locate_log_file(const char* fallback, bool to_standard_error);

#endif
