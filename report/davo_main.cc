#include "report/davo_main.h"

#include <cstdio>
#include <string>

#include "common/console.h"
#include "common/platform.h"
#include "common/usage.h"
#include "report/accumulators.h"
#include "report/call_record.h"
#include "report/export.h"
#include "report/help.h"
#include "report/log_scan.h"
#include "report/options.h"
#include "report/report_modes.h"

int davo_main(int argc, char** argv) {
  if (answer_info_request(argc, argv, "davo", print_davo_help)) return out_close("davo");
  take_command_line(argc, argv);
  ExportFormat format;
  std::string error;
  if (export_word != nullptr && !export_format_of(export_word, &format, &error)) {
    std::fprintf(stderr, "davo: %s\n", error.c_str());
    return 2;
  }
  LineNeeds needs;
  if (export_word != nullptr) {
    needs.bbs = needs.recent = needs.months = 1;  // an export shows every table
    needs.export_tallies = export_needs_tallies(format);
  } else {
    compute_needs(&needs.bbs, &needs.recent, &needs.months);
  }
  needs.debug_lines = verbosity >= 1;
  if (needs.bbs == 0 && needs.recent == 0 && !needs.debug_lines) needs.detail = ParseDetail::kMonthSums;
  needs.this_month = month_key(today);

  if (!scan_log(log_file_name, needs, &whole_log, &error)) {
    out_flush();
    std::fprintf(stderr, "davo: %s: %s\n", log_file_name, error.c_str());
    out_close("davo");
    return 1;
  }
  if (export_word != nullptr)
    out_write_verbatim(export_text(format, log_file_name));
  else
    run_reports();
  return out_close("davo");
}
