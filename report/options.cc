#include "report/options.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/banner.h"
#include "common/console.h"
#include "common/digits.h"
#include "common/hardware.h"
#include "common/platform.h"
#include "common/sjis.h"
#include "common/usage.h"
#include "report/log_location.h"

namespace {

const char kDefaultReportList[] = "BM,BGM,BX,BGX,T0,TGP,TGR,M,X,*";
const char kConsumed[] = "--";
const char kPlainWord[] = "--plain";
const char kLogEncodingWord[] = "--log-encoding=";
// Characters of date that "-TODAY=" needs at least.
const size_t kTodayLength = 10;

void ignored(const char* arg, const char* why) { warn_ignored("davo", arg, why); }

// Bare arguments that name no file, in command-line order.
std::vector<const char*> missing_names;

std::string report_list_storage = kDefaultReportList;
char separator_text[3] = " [";

bool is(const char* arg, const char* text) { return std::strcmp(arg, text) == 0; }

// "--json", "--html", or "--csv" alone or with "=" and a table; the export
// checks the table.
bool is_export_word(const char* arg) {
  if (is(arg, "--json") || is(arg, "--html")) return true;
  return std::strncmp(arg, "--csv", 5) == 0 && (arg[5] == '\0' || arg[5] == '=');
}

// True when the month and day of yyyy/mm/dd (any separators) name a day
// of the calendar: an impossible today would make the forecast divide wrongly.
bool is_possible_date(const char* text) {
  long year = read_decimal(text);
  long month = read_decimal(text + 5);
  long day = read_decimal(text + 8);
  return month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(static_cast<int>(year), static_cast<int>(month));
}

void take_today(const char* arg) {
  // "-TODAY=" and at least ten characters of date.
  if (std::strncmp(arg + 2, "ODAY=", 5) != 0)
    ignored(arg, "unknown option");
  else if (std::strlen(arg + 7) < kTodayLength)
    ignored(arg, "the date is not yyyy/mm/dd");
  else if (!is_possible_date(arg + 7))
    ignored(arg, "no such day");
  else
    today = date_parse(arg + 7);
}

void take_closing_day(const char* arg) {
  long n = read_decimal(arg + 2);
  if (n >= 17 && n <= 31)
    closing_offset = static_cast<int>(32 - n);
  else if (n >= 1 && n <= 16)
    closing_offset = static_cast<int>(-1 - n);
  else
    ignored(arg, "the closing day is not from 1 to 31");
}

void take_separator(const char* arg) {
  name_separator = separator_text;
  unsigned char c = static_cast<unsigned char>(arg[2]);
  if (c > 0x14) separator_text[1] = static_cast<char>(c);
}

// True once a "-L" gave a number: the window's size no longer counts.
bool screen_lines_given = false;

void take_screen_lines(const char* arg) {
  int16_t n = read_decimal16(arg + 2);
  if (n != 0) {
    screen_lines = n;
    screen_lines_given = true;
  }
  bool one_screen_asked = sj_strchr(arg + 2, 'x') != nullptr;
  if (one_screen_asked) one_screen = 1;
  if (n == 0 && !one_screen_asked) ignored(arg, "no number of lines and no x");
}

void take_log_name(const char* arg) {
  if (file_attributes(arg) == kFileNotFound)
    missing_names.push_back(arg);
  else if (log_file_name == nullptr)
    log_file_name = arg;
  else
    ignored(arg, "a log is chosen already");
}

void take_log_encoding(const char* arg, const char* word) {
  if (std::strcmp(word, "cp932") == 0)
    linux_options.log_encoding = LogEncoding::kCp932;
  else if (std::strcmp(word, "utf-8") == 0)
    linux_options.log_encoding = LogEncoding::kUtf8;
  else
    linux_options.bad_log_encoding = arg;
}

// The options of this build: true when arg is one of them.
bool take_linux_option(const char* arg) {
  const size_t prefix = sizeof kLogEncodingWord - 1;
  if (std::strncmp(arg, kLogEncodingWord, prefix) == 0) {
    take_log_encoding(arg, arg + prefix);
    return true;
  }
  if (is(arg, "--log-encoding")) {
    take_log_encoding(arg, "");
    return true;
  }
  return false;
}

// When no log is chosen: the default, or, when it is missing too, the
// first name the user gave, so that the error names it. Every other name
// that is no file is said to be ignored.
void choose_log_at_last() {
  size_t first_ignored = 0;
  if (log_file_name == nullptr) {
    if (missing_names.empty() || file_attributes(default_log_name) != kFileNotFound) {
      log_file_name = default_log_name;
    } else {
      log_file_name = missing_names[0];
      first_ignored = 1;
    }
  }
  for (size_t i = first_ignored; i < missing_names.size(); ++i) {
    std::string why = missing_path_reason(missing_names[i]);
    std::fprintf(stderr, "davo: %s: %s; ignored\n", missing_names[i], why.c_str());
  }
  missing_names.clear();
}

// Pass 4: one argument, dispatched by its first two bytes.
void take_option(const char* arg) {
  if (arg[0] != '-') {
    take_log_name(arg);
    return;
  }
  if (arg[1] == '\0') {  // standard input, which always exists
    if (log_file_name == nullptr)
      log_file_name = arg;
    else
      ignored(arg, "a log is chosen already");
    return;
  }
  switch (arg[1]) {
    case 'T': take_today(arg); break;
    case 'M':
      set_report_list(arg + 2);
      linux_options.report_list_given = true;
      break;
    case 'H': hardware_kind = hardware_index_of(arg + 2); break;
    case 'D': take_closing_day(arg); break;
    case '[': take_separator(arg); break;
    case 'L': take_screen_lines(arg); break;
    default:
      if (is(arg, kConsumed) || take_linux_option(arg)) break;
      if (is(arg, "-V"))
        ignored(arg, "no debug lines beside -F or an export");
      else if (is(arg, "-E"))
        ignored(arg, "a log is chosen already");
      else
        ignored(arg, "unknown option");
      break;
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
LinuxOptions linux_options;
bool plain_text_wanted() { return linux_options.plain && export_word == nullptr && !linux_options.summary_option; }

bool plain_refused() { return linux_options.plain && export_word == nullptr && linux_options.summary_option; }

void set_report_list(const char* text) {
  report_list_storage = text;
  report_list = &report_list_storage[0];
}

void take_command_line(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (is(argv[i], "-MF") || is(argv[i], "-F")) {
      set_report_list("F");
      verbosity = -1;
      linux_options.summary_option = true;
      argv[i] = const_cast<char*>(kConsumed);
    } else if (is_export_word(argv[i])) {
      // An export goes to standard output alone: no banner, no debug lines.
      export_word = argv[i];
      verbosity = -1;
      argv[i] = const_cast<char*>(kConsumed);
    } else if (is(argv[i], kPlainWord)) {
      linux_options.plain = true;
      argv[i] = const_cast<char*>(kConsumed);
    }
  }
  // Before the banner, which is text like the rest. An export is UTF-8
  // already, and summary lines are refused plain.
  if (plain_text_wanted()) con_plain_text();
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
      const char* path = locate_log_file();
      if (file_attributes(path) != kFileNotFound) log_file_name = path;
      argv[i] = const_cast<char*>(kConsumed);
    }
  }
  for (int i = 1; i < argc; ++i) take_option(argv[i]);
  if (!screen_lines_given) screen_lines = window_screen_lines();
  choose_log_at_last();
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
  screen_lines_given = false;
  linux_options = LinuxOptions();
  missing_names.clear();
  one_screen = 0;
  hardware_kind = 0;
  stop_requested = 0;
}
