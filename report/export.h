// davo's exports: the option words that ask for one, and the text that
// each format makes of the accumulators.
#ifndef DAVO_REPORT_EXPORT_H
#define DAVO_REPORT_EXPORT_H

#include <string>

#include "report/export_csv.h"

// What an export option asked for.
struct ExportFormat {
  enum Kind { kJson, kCsv, kHtml } kind;
  CsvTable table;  // for kCsv
};

// Reads an export option word ("--json", "--csv=TABLE", "--html"); false with a
// message in `error` when it names no table.
bool export_format_of(const char* word, ExportFormat* format, std::string* error);

// Whether the export shows the figures that only exports gather.
bool export_needs_tallies(const ExportFormat& format);

// The export of every accumulator, filled from the log of that name.
std::string export_text(const ExportFormat& format, const char* log_name);

#endif
