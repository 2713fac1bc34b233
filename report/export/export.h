// davo's exports: the option words that ask for one, and the text that
// each format makes of the totals.
#ifndef DAVO_REPORT_EXPORT_EXPORT_H
#define DAVO_REPORT_EXPORT_EXPORT_H

#include <string>

#include "report/tally/accumulators.h"
#include "report/export/export_csv.h"
#include "report/export/export_out.h"
#include "report/tally/report_period.h"

// What an export option asked for.
struct ExportFormat {
  enum Kind { kJson, kCsv, kHtml } kind;
  CsvTable table;  // for kCsv
};

// True for an argument that asks for an export: "--json", "--html", or
// "--csv" alone or with "=" and a table (which export_format_of checks).
bool is_export_word(const char* arg);

// Reads an export option word; false with a message in `error` when it
// names no table.
bool export_format_of(const char* word, ExportFormat* format, std::string* error);

// Whether the export shows the figures that only exports gather.
bool export_needs_call_patterns(const ExportFormat& format);
// Whether the export shows the calls of each day.
bool export_needs_days(const ExportFormat& format);

// Writes the export of totals read with every table needed from the log
// named log_name (Shift-JIS), over period, to out, row by row as each is
// formatted, and finishes out.
void write_export(const ExportFormat& format, const Totals& totals, const ReportPeriod& period,
                  const std::string& log_name, ExportOut* out);

#endif
