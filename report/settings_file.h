// The log path recorded in the terminal program's settings file ("-E").
#ifndef DAVO_REPORT_SETTINGS_FILE_H
#define DAVO_REPORT_SETTINGS_FILE_H

#include <string>
#include <vector>

// One piece of the line that shows the search: the program's own words,
// or a name (a path), which is shown as names are.
struct SearchPiece {
  std::string text;
  bool is_name;
};

// The joined log path, kept for the rest of the run (fallback when the
// settings file is missing); the line that shows the search is appended
// to search_line, piece by piece.
const char* locate_log_file(const char* fallback, std::vector<SearchPiece>* search_line);

#endif
