/*
 * Turns an export option word into a format and writes the tables collected for a log name as
 * JSON, CSV or HTML.
 */
#include "report/export.h"

#include <cstring>

#include "report/export_html.h"
#include "report/export_json.h"
#include "report/export_tables.h"

namespace {

const char kCsvWord[] = "--csv";

}  // namespace

bool export_format_of(const char* word, ExportFormat* format, std::string* error) {
  if (std::strncmp(word, kCsvWord, sizeof kCsvWord - 1) != 0) {
    // A word that is neither --csv nor --html is taken as JSON without a check, and table stays
    // unset.
    format->kind = std::strcmp(word, "--html") == 0 ? ExportFormat::kHtml : ExportFormat::kJson;
    return true;
  }
  format->kind = ExportFormat::kCsv;
  const char* name = word + sizeof kCsvWord - 1;
  // For --csv=hours, name stands at the equals sign, so the table's name starts one byte later.
  if (*name == '=' && csv_table_named(name + 1, &format->table)) return true;
  *error = std::string(*name == '=' ? "unknown table '" + std::string(name + 1) + "' for --csv" : "--csv needs a table") +
           " (one of " + kCsvTableNames + ")";
  return false;
}

bool export_needs_tallies(const ExportFormat& format) {
  // The kind is tested first because table is set only for CSV.
  return format.kind != ExportFormat::kCsv || format.table == CsvTable::kHours;
}

std::string export_text(const ExportFormat& format, const char* log_name) {
  ExportTables tables = collect_export_tables(log_name);
  switch (format.kind) {
    case ExportFormat::kCsv: return export_csv(tables, format.table);
    case ExportFormat::kHtml: return export_html(tables);
    case ExportFormat::kJson: break;
  }
  return export_json(tables);
}
