#include "report/davo_main.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/platform.h"
#include "common/console.h"
#include "common/sjis.h"
#include "common/usage.h"
#include "report/accumulators.h"
#include "report/call_record.h"
#include "report/help.h"
#include "report/options.h"
#include "report/report_modes.h"

namespace {

struct Needs {
  int bbs = 0;
  int recent = 0;
  int months = 0;
};

void print_debug_line() {
  out_printf("day=%d time=%d long=%d pay=%ld bbs= %s // sum=%d sum_r=%d\n",
             static_cast<int16_t>(current_call.day), static_cast<int16_t>(current_call.time),
             static_cast<int16_t>(current_call.duration), static_cast<long>(current_call.pay),
             current_call.bbs, static_cast<int16_t>(current_call.sum),
             static_cast<int16_t>(current_call.sum_r));
}

// Classifies and accumulates the line in line_buffer.
void take_line(const Needs& needs) {
  strip_newline(line_buffer);
  if (std::strlen(line_buffer) <= 50) return;
  int layout = classify_line();
  if (layout == 0) return;
  if (layout == 1)
    parse_layout1();
  else
    parse_layout2();
  if (verbosity >= 1) print_debug_line();
  if (needs.months > 0) add_month();
  if (needs.bbs > 0) add_bbs();
  if (needs.recent > 0) add_recent();
}

// Hands the log to take_line in pieces of at most kLineLimit - 1 bytes,
// each ending at a line feed where one comes first.
void read_log(const std::string& text, const Needs& needs) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t n = 0;
    while (n < kLineLimit - 1 && pos + n < text.size()) {
      char c = text[pos + n++];
      if (c == '\n') break;
    }
    std::memcpy(line_buffer, text.data() + pos, n);
    line_buffer[n] = '\0';
    pos += n;
    take_line(needs);
  }
}

}  // namespace

int davo_main(int argc, char** argv) {
  if (answer_info_request(argc, argv, "davo", print_davo_help)) return out_close("davo");
  take_command_line(argc, argv);
  Needs needs;
  compute_needs(&needs.bbs, &needs.recent, &needs.months);

  std::string log;
  std::string error;
  if (!read_text_file(log_file_name, &log, &error)) {
    out_flush();
    std::fprintf(stderr, "davo: %s: %s\n", log_file_name, error.c_str());
    out_close("davo");
    return 1;
  }
  read_log(log, needs);
  run_reports();
  return out_close("davo");
}
