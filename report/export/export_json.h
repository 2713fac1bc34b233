// The export as one JSON document.
#ifndef DAVO_REPORT_EXPORT_EXPORT_JSON_H
#define DAVO_REPORT_EXPORT_EXPORT_JSON_H

#include <string>

#include "report/export/export_tables.h"

// The tables as a JSON document (RFC 8259), ending with a line feed.
std::string export_json(const ExportTables& tables);

#endif
