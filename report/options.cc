#include "report/options.h"

#include <cstring>
#include <string>

#include "common/banner.h"
#include "common/console.h"
#include "common/digits.h"
#include "common/hardware.h"
#include "common/platform.h"
#include "common/sjis.h"
#include "report/log_location.h"

namespace {

const char kDefaultReportList[] = "BM,BGM,BX,BGX,T0,TGP,TGR,M,X,*";
const char kConsumed[] = "--";

std::string report_list_storage = kDefaultReportList;
char separator_text[3] = " [";

bool is(const char* arg, const char* text) { return std::strcmp(arg, text) == 0; }

// "--json", "--html", or "--csv" alone or with "=" and a table; the export
// checks the table.
bool is_export_word(const char* arg) {
  if (is(arg, "--json") || is(arg, "--html")) return true;
  return std::strncmp(arg, "--csv", 5) == 0 && (arg[5] == '\0' || arg[5] == '=');
}

void take_today(const char* arg) {
  // "-TODAY=" and at least ten characters of date.
  if (std::strncmp(arg + 2, "ODAY=", 5) == 0 && std::strlen(arg + 7) >= 10) today = date_parse(arg + 7);
}

void take_closing_day(const char* arg) {
  long n = read_decimal(arg + 2);
  if (n >= 17 && n <= 31)
    closing_offset = static_cast<int>(32 - n);
  else if (n >= 1 && n <= 16)
    closing_offset = static_cast<int>(-1 - n);
}

void take_separator(const char* arg) {
  name_separator = separator_text;
  unsigned char c = static_cast<unsigned char>(arg[2]);
  if (c > 0x14) separator_text[1] = static_cast<char>(c);
}

void take_screen_lines(const char* arg) {
  int16_t n = read_decimal16(arg + 2);
  if (n != 0) screen_lines = n;
  if (sj_strchr(arg + 2, 'x') != nullptr) one_screen = 1;
}

void take_log_name(const char* arg) {
  if (log_file_name == nullptr && file_attributes(arg) != kFileNotFound) log_file_name = arg;
}

// Pass 4: one argument, dispatched by its first two bytes.
void take_option(const char* arg) {
  if (arg[0] != '-') {
    take_log_name(arg);
    return;
  }
  switch (arg[1]) {
    case 'T': take_today(arg); break;
    case 'M': set_report_list(arg + 2); break;
    case 'H': hardware_kind = hardware_index_of(arg + 2); break;
    case 'D': take_closing_day(arg); break;
    case '[': take_separator(arg); break;
    case 'L': take_screen_lines(arg); break;
    default: break;
  }
}

}  // namespace

int verbosity = 0;
char* report_list = &report_list_storage[0];
DosDate today = 0;
int closing_offset = 0;
const char* name_separator = nullptr;
const char* export_word = nullptr;
const char* log_file_name = nullptr;
const char* const default_log_name = "PELKO.TEL";
void set_report_list(const char* text) {
  report_list_storage = text;
  report_list = &report_list_storage[0];
}

void take_command_line(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (is(argv[i], "-MF") || is(argv[i], "-F")) {
      set_report_list("F");
      verbosity = -1;
      argv[i] = const_cast<char*>(kConsumed);
    } else if (is_export_word(argv[i])) {
      // An export goes to standard output alone: no banner, no debug lines.
      export_word = argv[i];
      verbosity = -1;
      argv[i] = const_cast<char*>(kConsumed);
    }
  }
  if (verbosity == 0) {
    for (int i = 1; i < argc; ++i) {
      if (is(argv[i], "-V")) {
        verbosity = 1;
        argv[i] = const_cast<char*>(kConsumed);
      }
    }
  }
  if (verbosity >= 0) show_banner();
  today = date_parse(today_text());
  for (int i = 1; i < argc && log_file_name == nullptr; ++i) {
    if (is(argv[i], "-E")) {
      const char* path = locate_log_file(export_word != nullptr);
      if (file_attributes(path) != kFileNotFound) log_file_name = path;
      argv[i] = const_cast<char*>(kConsumed);
    }
  }
  for (int i = 1; i < argc; ++i) take_option(argv[i]);
  if (log_file_name == nullptr) log_file_name = default_log_name;
  sj_strupr(report_list);
}

void reset_options() {
  verbosity = 0;
  set_report_list(kDefaultReportList);
  today = 0;
  closing_offset = 0;
  name_separator = nullptr;
  separator_text[1] = '[';
  export_word = nullptr;
  log_file_name = nullptr;
  screen_lines = 24;
  one_screen = 0;
  hardware_kind = 0;
  stop_requested = 0;
}
