#include "report/report_table.h"

#include <cstring>

#include "common/console.h"
#include "common/platform/output.h"
#include "report/print/reports.h"

namespace {

void report_pause(const Totals&, const ReportPeriod&) { pause_push_any_key(); }

const ReportMode kReportModes[] = {
    {report_bbs_month, "BM", true, false, false, false},
    {report_bbs_cumulative, "BX", true, false, false, false},
    {report_bbs_graph_month, "BGM", true, false, false, false},
    {report_bbs_graph_cumulative, "BGX", true, false, false, false},
    {report_month_table, "T0", false, false, true, false},
    {report_month_graph_fee, "TGP", false, false, true, false},
    {report_month_graph_time, "TGR", false, false, true, false},
    {report_forecast, "M", false, false, true, false},
    {report_recent, "X", false, true, false, false},
    {report_pause, ",", false, false, false, false},
    {report_summary, "F", false, false, true, false},
    // This build's own, after the design's.
    {report_year_table, "Y", false, false, true, false},
    {report_month_days, "TD", false, false, false, true},
};
const int kModeCount = sizeof kReportModes / sizeof kReportModes[0];

const char kUnknownCode[] = "?? (@o@) ??";
const int kUnknownAttribute = 7;

// The first row whose code starts the list, or -1.
int match_step(const char* list) {
  // Only the null that report_mode returns past the last row ends a search without a match.
  for (int row = 0;; ++row) {
    const ReportMode* mode = report_mode(row);
    if (mode == nullptr) return -1;
    if (std::strncmp(list, mode->code, std::strlen(mode->code)) == 0) return row;
  }
}

// Bytes that one step of the list takes.
size_t step_length(int row) { return row < 0 ? 1 : std::strlen(report_mode(row)->code); }

void show_unknown_code() {
  con_attr(kUnknownAttribute);
  con_puts(kUnknownCode);
  con_attr(0);
  con_putline_eol("");
  pause_push_any_key();
}

}  // namespace

const ReportMode* report_mode(int row) { return row < 0 || row >= kModeCount ? nullptr : &kReportModes[row]; }

void add_list_needs(const char* list, LineNeeds* needs) {
  while (*list != '\0') {
    int row = match_step(list);
    if (row >= 0) {
      const ReportMode& mode = *report_mode(row);
      needs->bbs |= mode.need_bbs;
      needs->recent |= mode.need_recent;
      needs->months |= mode.need_months;
      needs->days |= mode.need_days;
    }
    list += step_length(row);
  }
}

// An unmatched byte joins the text before it unless a code stood between them: "QZBMY" gives "QZ"
// and "Y".
std::vector<std::string> unknown_codes(const char* list) {
  std::vector<std::string> unknown;
  bool in_unknown = false;
  while (*list != '\0') {
    int row = match_step(list);
    // A new text is opened before the byte is added, so back() always has an element to work on.
    if (row < 0 && !in_unknown) unknown.emplace_back();
    if (row < 0) unknown.back() += *list;
    in_unknown = row < 0;
    list += step_length(row);
  }
  return unknown;
}

void run_reports(const Totals& totals, const Settings& settings) {
  for (const char* list = settings.report_list.c_str(); *list != '\0';) {
    int row = match_step(list);
    if (row >= 0)
      report_mode(row)->handler(totals, settings.period);
    else
      show_unknown_code();
    if (out_failed() || con_pollkey() == kKeyEsc || stop_requested == 1) return;
    list += step_length(row);
  }
}
