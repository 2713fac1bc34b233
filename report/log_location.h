// The log path recorded in the terminal program's settings file ("-E").
#ifndef DAVO_REPORT_LOG_LOCATION_H
#define DAVO_REPORT_LOG_LOCATION_H

// Prints the search line, on standard error when asked (an export keeps
// standard output to itself), and returns the joined log path, kept for
// the rest of the run; the default log name when the settings file is missing.
const char* locate_log_file(bool to_standard_error);

#endif
