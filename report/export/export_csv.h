// The export of one table as CSV.
#ifndef DAVO_REPORT_EXPORT_EXPORT_CSV_H
#define DAVO_REPORT_EXPORT_EXPORT_CSV_H

#include <string>

#include "report/export/export_out.h"
#include "report/export/export_tables.h"

// The tables that "--csv=" can name.
enum class CsvTable { kMonths, kBbs, kBbsMonth, kRecent, kHours, kDays };

// The table of a "--csv=" name; false for a name that is none of them.
bool csv_table_named(const std::string& name, CsvTable* table);

// The names "--csv=" accepts, for messages: "months, bbs, ...".
std::string csv_table_names();

// Writes one table as CSV (RFC 4180): a header row, CR LF line ends, UTF-8.
void export_csv(const ExportTables& tables, CsvTable table, ExportOut* out);

#endif
