// The log path recorded in the terminal program's settings file ("-E").
#ifndef DAVO_REPORT_SETTINGS_FILE_H
#define DAVO_REPORT_SETTINGS_FILE_H

#include <string>

// The joined log path, kept for the rest of the run (fallback when the
// settings file is missing), and in search_line the line that shows the
// search.
const char* locate_log_file(const char* fallback, std::string* search_line);

#endif
