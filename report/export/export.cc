/*
 * Turns an option word into an ExportFormat and, once the totals are gathered, writes the export
 * it asks for. is_export_word picks out the words that export_format_of can read. The resulting
 * format then tells the two export_needs functions which extra figures the export shows, and
 * write_export which writer gets the collected tables.
 */
#include "report/export/export.h"

#include <cstring>

#include "report/export/export_html.h"
#include "report/export/export_json.h"
#include "report/export/export_tables.h"

namespace {

const char kJsonWord[] = "--json";
const char kHtmlWord[] = "--html";
const char kCsvWord[] = "--csv";

bool is_csv_word(const char* word) { return std::strncmp(word, kCsvWord, sizeof kCsvWord - 1) == 0; }

}  // namespace

bool is_export_word(const char* arg) {
  if (std::strcmp(arg, kJsonWord) == 0 || std::strcmp(arg, kHtmlWord) == 0) return true;
  // The prefix match alone would take "--csvx", so the next character must end the word or be '='.
  return is_csv_word(arg) && (arg[sizeof kCsvWord - 1] == '\0' || arg[sizeof kCsvWord - 1] == '=');
}

bool export_format_of(const char* word, ExportFormat* format, std::string* error) {
  if (!is_csv_word(word)) {
    // A word that is neither CSV nor "--html" becomes JSON, so pass only words is_export_word
    // accepts. The table stays unset here.
    format->kind = std::strcmp(word, kHtmlWord) == 0 ? ExportFormat::kHtml : ExportFormat::kJson;
    return true;
  }
  format->kind = ExportFormat::kCsv;
  const char* name = word + sizeof kCsvWord - 1;
  if (*name == '=' && csv_table_named(name + 1, &format->table)) return true;
  *error = std::string(*name == '=' ? "'" + std::string(word) + "': no such table" : "--csv needs a table") + " (" +
           csv_table_names() + ")";
  return false;
}

bool export_needs_call_patterns(const ExportFormat& format) {
  // The kind is tested first because table is set for CSV alone.
  return format.kind != ExportFormat::kCsv || format.table == CsvTable::kHours;
}

bool export_needs_days(const ExportFormat& format) {
  return format.kind != ExportFormat::kCsv || format.table == CsvTable::kDays;
}

void write_export(const ExportFormat& format, const Totals& totals, const ReportPeriod& period,
                  const std::string& log_name, ExportOut* out) {
  ExportTables tables = collect_export_tables(totals, period, log_name);
  switch (format.kind) {
    case ExportFormat::kCsv: export_csv(tables, format.table, out); break;
    case ExportFormat::kHtml: export_html(tables, out); break;
    case ExportFormat::kJson: export_json(tables, out); break;
  }
  out->finish();
}
