// The per-BBS table: its rows, and the margin and label column that the
// per-BBS bar graph shares with it.
#ifndef DAVO_REPORT_PRINT_BBS_TABLE_H
#define DAVO_REPORT_PRINT_BBS_TABLE_H

#include <cstdint>

#include "report/tally/sums.h"

// The margin before every line of the per-BBS reports.
extern const char kBbsMargin[];

// Writes the margin and label, cut or padded to the 24 bytes of the name column.
void bbs_put_label_text(const char* label);

// Writes the margin and the numbered label "%2d.%s" in the name column.
void bbs_put_label(int number, const char* name);

// Prints the figures of one row, its share taken of table_fee.
void bbs_format_row(const Sums& sums, uint32_t table_fee);

#endif
