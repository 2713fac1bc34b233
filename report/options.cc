#include "report/options.h"

#include <cstring>
#include <string>

#include "common/banner.h"
#include "common/console.h"
#include "common/digits.h"
#include "common/hardware.h"
#include "common/platform.h"
#include "common/sjis.h"
#include "report/export/export.h"
#include "report/settings_file.h"

namespace {

const char kDefaultReportList[] = "BM,BGM,BX,BGX,T0,TGP,TGR,M,X,*";
const char kDefaultSeparator[] = " [";
const char kConsumed[] = "--";

bool is(const char* arg, const char* text) { return std::strcmp(arg, text) == 0; }

void take_today(const char* arg, Settings* settings) {
  // "-TODAY=" and at least ten characters of date.
  if (std::strncmp(arg + 2, "ODAY=", 5) == 0 && std::strlen(arg + 7) >= 10) settings->today = date_parse(arg + 7);
}

// Days 17..31 close a month that the dates after them start, so they count
// forward into the next; days 1..16 count back.
void take_closing_day(const char* arg, Settings* settings) {
  long n = read_decimal(arg + 2);
  if (n >= 17 && n <= 31)
    settings->closing_offset = static_cast<int>(32 - n);
  else if (n >= 1 && n <= 16)
    settings->closing_offset = static_cast<int>(-1 - n);
  else
    return;
  settings->closing_day = static_cast<int>(n);
}

void take_separator(const char* arg, Settings* settings) {
  if (settings->name_separator.empty()) settings->name_separator = kDefaultSeparator;
  unsigned char c = static_cast<unsigned char>(arg[2]);
  if (c > 0x14) settings->name_separator[1] = static_cast<char>(c);
}

void take_screen_lines(const char* arg, Settings* settings) {
  int16_t n = read_decimal16(arg + 2);
  if (n != 0) settings->screen_lines = n;
  if (sj_strchr(arg + 2, 'x') != nullptr) settings->one_screen = 1;
}

void take_log_name(const char* arg, Settings* settings) {
  if (settings->log_file_name.empty() && file_attributes(arg) != kFileNotFound) settings->log_file_name = arg;
}

// One argument of the last pass, dispatched by its first two bytes.
void take_option(const char* arg, Settings* settings) {
  if (arg[0] != '-') {
    take_log_name(arg, settings);
    return;
  }
  switch (arg[1]) {
    case 'T': take_today(arg, settings); break;
    case 'M': settings->report_list = arg + 2; break;
    case 'H': settings->hardware_kind = hardware_index_of(arg + 2); break;
    case 'D': take_closing_day(arg, settings); break;
    case '[': take_separator(arg, settings); break;
    case 'L': take_screen_lines(arg, settings); break;
    default: break;
  }
}

}  // namespace

Settings take_command_line(int argc, char** argv) {
  Settings settings;
  settings.report_list = kDefaultReportList;
  for (int i = 1; i < argc; ++i) {
    if (is(argv[i], "-MF") || is(argv[i], "-F")) {
      settings.report_list = "F";
      settings.verbosity = -1;
      argv[i] = const_cast<char*>(kConsumed);
    } else if (is_export_word(argv[i])) {
      // An export goes to standard output alone: no banner, no debug lines.
      settings.export_word = argv[i];
      settings.verbosity = -1;
      argv[i] = const_cast<char*>(kConsumed);
    }
  }
  if (settings.verbosity == 0) {
    for (int i = 1; i < argc; ++i) {
      if (is(argv[i], "-V")) {
        settings.verbosity = 1;
        argv[i] = const_cast<char*>(kConsumed);
      }
    }
  }
  if (settings.verbosity >= 0) show_banner();
  settings.today = date_parse(today_text());
  for (int i = 1; i < argc && settings.log_file_name.empty(); ++i) {
    if (is(argv[i], "-E")) {
      const char* path = locate_log_file(kDefaultLogName, !settings.export_word.empty());
      if (file_attributes(path) != kFileNotFound) settings.log_file_name = path;
      argv[i] = const_cast<char*>(kConsumed);
    }
  }
  for (int i = 1; i < argc; ++i) take_option(argv[i], &settings);
  if (settings.log_file_name.empty()) settings.log_file_name = kDefaultLogName;
  sj_strupr(&settings.report_list[0]);
  return settings;
}
