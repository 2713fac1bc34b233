/*
 * Splits the text at report_list into report codes and runs the handler of each. match_step finds
 * the row whose code starts the rest of the text, step_length tells how far to move on, and both
 * read the table through mode_query. compute_needs walks with a pointer of its own, but
 * run_reports moves report_list itself, so the needs have to be added up before the reports run.
 */
#include "report/report_modes.h"

#include <cstring>

#include "common/console.h"
#include "common/sjis.h"
#include "report/options.h"
#include "report/reports.h"

namespace {

// The first match wins, so a code that begins with another must stand above it: an "MX" placed
// below "M" would not be reached.
const ReportMode kReportModes[] = {
    {report_bbs_month, "BM", 1, 0, 0},
    {report_bbs_cumulative, "BX", 1, 0, 0},
    {report_bbs_graph_month, "BGM", 1, 0, 0},
    {report_bbs_graph_cumulative, "BGX", 1, 0, 0},
    {report_month_table, "T0", 0, 0, 1},
    {report_month_graph_fee, "TGP", 0, 0, 1},
    {report_month_graph_time, "TGR", 0, 0, 1},
    {report_forecast, "M", 0, 0, 1},
    {report_recent, "X", 0, 1, 0},
    {pause_push_any_key, ",", 0, 0, 0},
    {report_summary, "F", 0, 0, 1},
};
const int kModeCount = sizeof kReportModes / sizeof kReportModes[0];

const char kUnknownCode[] = "?? (@o@) ??";
const int kUnknownAttribute = 7;

// The first row whose code starts the list, or -1.
int match_step(const char* list) {
  // The loop ends because mode_query gives 0 past the last row, which reads here as a null code.
  for (int row = 0;; ++row) {
    const char* code = reinterpret_cast<const char*>(mode_query(row, 'R'));
    if (code == nullptr) return -1;
    if (std::strncmp(list, code, std::strlen(code)) == 0) return row;
  }
}

// Bytes that one step of the list takes.
size_t step_length(int row) {
  return row < 0 ? 1 : std::strlen(reinterpret_cast<const char*>(mode_query(row, 'R')));
}

void show_unknown_code() {
  con_attr(kUnknownAttribute);
  con_puts(kUnknownCode);
  con_attr(0);
  con_putline_eol("");
  pause_push_any_key();
}

}  // namespace

intptr_t mode_query(int row, int selector) {
  if (row < 0 || row >= kModeCount) return 0;
  const ReportMode& mode = kReportModes[row];
  switch (ascii_upper(selector)) {
    case 'R': return reinterpret_cast<intptr_t>(mode.code);
    case 'B': return mode.need_bbs;
    case 'L': return mode.need_recent;
    case 'T': return mode.need_months;
    case 'X': mode.handler(); return 0;
    default: return 0;
  }
}

void compute_needs(int* need_bbs, int* need_recent, int* need_months) {
  for (const char* list = report_list; *list != '\0';) {
    int row = match_step(list);
    // The flags add up and the counters are not cleared here: "BMBX,X" adds 2 to need_bbs, 1 to
    // need_recent and 0 to need_months.
    if (row >= 0) {
      *need_bbs += static_cast<int>(mode_query(row, 'B'));
      *need_recent += static_cast<int>(mode_query(row, 'L'));
      *need_months += static_cast<int>(mode_query(row, 'T'));
    }
    list += step_length(row);
  }
}

void run_reports() {
  while (*report_list != '\0') {
    int row = match_step(report_list);
    if (row >= 0)
      mode_query(row, 'X');
    else
      show_unknown_code();
    // Tested before the move, so after a stop report_list still points at the step just run.
    if (out_failed() || con_pollkey() == kKeyEsc || stop_requested == 1) return;
    report_list += step_length(row);
  }
}
