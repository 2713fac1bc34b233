#include "report/davo_main.h"

#include <cstdio>
#include <cstring>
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
  if (plain_refused()) {
    std::fprintf(stderr, "davo: --plain: not with -F, whose summary lines stay in the log's own encoding to read back\n");
    return 2;
  }
  if (linux_options.bad_log_encoding != nullptr) {
    std::fprintf(stderr, "davo: %s: the log's encoding is cp932 or utf-8\n", linux_options.bad_log_encoding);
    return 2;
  }
  ExportFormat format;
  std::string error;
  if (export_word != nullptr && !export_format_of(export_word, &format, &error)) {
    std::fprintf(stderr, "davo: %s\n", error.c_str());
    return 2;
  }
  LineNeeds needs;
  if (export_word != nullptr) {
    needs.bbs = needs.recent = needs.months = 1;  // an export shows every table
  } else {
    compute_needs(&needs.bbs, &needs.recent, &needs.months);
    // The design's own list ends in an unknown '*' on purpose.
    if (linux_options.report_list_given)
      for (const std::string& code : unknown_codes(report_list))
        std::fprintf(stderr, "davo: '%s': no report has this code; shown as ?\? (@o@) ?\?\n", code.c_str());
  }
  needs.debug_lines = verbosity >= 1;
  if (needs.bbs == 0 && needs.recent == 0 && !needs.debug_lines) needs.detail = ParseDetail::kMonthSums;
  needs.this_month = month_key(today);

  LogSource source{log_file_name, linux_options.log_encoding};
  // The log takes standard input: keys come from the terminal, if any.
  if (std::strcmp(log_file_name, kStandardInput) == 0) keys_from_terminal();
  ScanFacts facts;
  if (!scan_log(source, needs, &whole_log, &facts, &error)) {
    out_flush();
    std::fprintf(stderr, "davo: %s: %s\n", log_file_name, error.c_str());
    out_close("davo");
    return 1;
  }
  if (!facts.empty && whole_log.records == 0) std::fprintf(stderr, "davo: %s: no call records\n", log_file_name);
  if (export_word != nullptr) {
    out_write_verbatim(export_text(format, log_file_name));
  } else {
    run_reports();
  }
  return out_close("davo");
}
