// The export as one self-contained HTML page with SVG bar charts.
#ifndef DAVO_REPORT_EXPORT_EXPORT_HTML_H
#define DAVO_REPORT_EXPORT_EXPORT_HTML_H

#include <string>

#include "report/export/export_out.h"
#include "report/export/export_tables.h"

// Writes the tables as an HTML5 page in UTF-8: no script, no file or font
// from elsewhere, the charts as inline SVG.
void export_html(const ExportTables& tables, ExportOut* out);

#endif
