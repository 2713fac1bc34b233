// The per-BBS table: totals, sort order and rows, shared with the per-BBS
// bar graph.
#ifndef DAVO_REPORT_BBS_TABLE_H
#define DAVO_REPORT_BBS_TABLE_H

#include <vector>

#include "report/accumulators.h"

// The margin before every line of the per-BBS reports.
extern const char kBbsMargin[];

// Sums over the BBSes of the last bbs_totals call that were called.
extern BbsTotal bbs_table_total;
// The average per BBS called, rounded half up.
extern BbsTotal bbs_table_average;

// Fills bbs_table_total and bbs_table_average; the number of BBSes called.
int bbs_totals(const std::vector<BbsTotal*>& table);

// Orders the table by fee, then count, largest first, keeping ties in order.
void bbs_sort(std::vector<BbsTotal*>& table);

// Writes the margin and label, cut or padded to the 24 bytes of the name column.
void bbs_put_label_text(const char* label);

// Writes the margin and the numbered label "%2d.%s" in the name column.
void bbs_put_label(int number, const char* name);

// Prints the table's figures of one record as a row.
void bbs_format_row(const BbsTotal& total);

// Prints the whole table; bbs_count(), or 0 when there was nothing to show.
int bbs_table(std::vector<BbsTotal*>& table);

#endif
