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
#include "report/log_layout.h"
#include "report/log_reader.h"
#include "report/options.h"
#include "report/report_modes.h"

namespace {

// What the listed reports need of each line, fixed before the log is read.
struct Needs {
  int bbs = 0;
  int recent = 0;
  int months = 0;
  ParseDetail detail = ParseDetail::kFull;
  MonthKey this_month = 0;  // month_key(today)
};

void print_debug_line(const CallRecord& call) {
  out_printf("day=%d time=%d long=%d pay=%ld bbs= %.*s // sum=%d sum_r=%d\n", static_cast<int16_t>(call.day),
             static_cast<int16_t>(call.time), static_cast<int16_t>(call.duration), static_cast<long>(call.pay),
             static_cast<int>(call.bbs_length), call.bbs, static_cast<int16_t>(call.sum),
             static_cast<int16_t>(call.sum_r));
}

// Classifies one line and adds it to the accumulators the reports need.
void take_line(const char* line, size_t length, const Needs& needs) {
  if (length <= kShortLineLength) return;
  int layout = classify_line(line, length);
  if (layout == 0) return;
  CallRecord call;
  if (layout == 1)
    parse_layout1(line, length, &call, needs.detail);
  else
    parse_layout2(line, length, &call, needs.detail);
  if (verbosity >= 1) print_debug_line(call);
  if (needs.months > 0) add_month(call);
  if (needs.bbs > 0) add_bbs(call, needs.this_month);
  if (needs.recent > 0) add_recent(call);
}

// Reads the whole log into the accumulators; false with the reason in
// error when it cannot be read to its end.
bool read_log(const char* path, const Needs& needs, std::string* error) {
  LogReader reader;
  if (!reader.open(path, error)) return false;
  LogPiece piece;
  while (reader.next(&piece)) take_line(piece.bytes, piece.line_length, needs);
  *error = reader.error();
  return error->empty();
}

}  // namespace

int davo_main(int argc, char** argv) {
  if (answer_info_request(argc, argv, "davo", print_davo_help)) return out_close("davo");
  take_command_line(argc, argv);
  ExportFormat format;
  std::string error;
  if (export_word != nullptr && !export_format_of(export_word, &format, &error)) {
    std::fprintf(stderr, "davo: %s\n", error.c_str());
    return 2;
  }
  Needs needs;
  if (export_word != nullptr) {
    needs.bbs = needs.recent = needs.months = 1;  // an export shows every table
  } else {
    compute_needs(&needs.bbs, &needs.recent, &needs.months);
  }
  if (needs.bbs == 0 && needs.recent == 0 && verbosity < 1) needs.detail = ParseDetail::kMonthSums;
  needs.this_month = month_key(today);

  if (!read_log(log_file_name, needs, &error)) {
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
