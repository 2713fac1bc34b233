// The export as one JSON document.
#ifndef DAVO_REPORT_EXPORT_EXPORT_JSON_H
#define DAVO_REPORT_EXPORT_EXPORT_JSON_H

#include "report/export/export_out.h"
#include "report/export/export_tables.h"

// Writes the tables as a JSON document (RFC 8259), ending with a line feed.
void export_json(const ExportTables& tables, ExportOut* out);

#endif
