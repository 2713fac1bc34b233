#include "report/options.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/digits.h"
#include "common/hardware.h"
#include "common/platform/files.h"
#include "common/platform/output.h"
#include "common/text_output.h"
#include "common/sjis.h"
#include "common/usage.h"
#include "report/export/export.h"

namespace {

const char kDefaultReportList[] = "BM,BGM,BX,BGX,T0,TGP,TGR,M,X,*";
const char kDefaultSeparator[] = " [";
const char kConsumed[] = "--";
const char kPlainWord[] = "--plain";
const char kLogEncodingWord[] = "--log-encoding";
const char kBeginWord[] = "--begin";
const char kEndWord[] = "--end";
// Characters of date that "-TODAY=" needs at least.
const size_t kTodayLength = 10;

bool is(const char* arg, const char* text) { return std::strcmp(arg, text) == 0; }

void ignored(const char* arg, const char* why) { warn_ignored("davo", arg, why); }

// True when yyyy/mm/dd (any separators) names a day of the calendar that
// a DosDate holds: an impossible today would make the forecast divide
// wrongly, and a year outside 1980-2107 would wrap into another.
bool is_possible_date(const char* text) {
  long year = read_decimal(text);
  return year >= date_year(0) && year <= date_year(0xFFFF) &&
         is_calendar_day(year, read_decimal(text + 5), read_decimal(text + 8));
}

void take_today(const char* arg, Settings* settings) {
  // "-TODAY=" and at least ten characters of date.
  if (std::strncmp(arg + 2, "ODAY=", 5) != 0)
    ignored(arg, "unknown option");
  else if (std::strlen(arg + 7) < kTodayLength)
    ignored(arg, "the date is not yyyy/mm/dd");
  else if (!is_possible_date(arg + 7))
    ignored(arg, "no such day");
  else {
    settings->period.today = date_parse(arg + 7);
    settings->period.today_source = TodaySource::kOption;
  }
}

// Day 32, which the menu's editor offers, keeps calendar months without a word.
const long kCalendarMonthsDay = 32;

void take_closing_day(const char* arg, Settings* settings) {
  long n = read_decimal(arg + 2);
  if (n == kCalendarMonthsDay) return;
  if (n < 1 || n > 31) return ignored(arg, "the closing day is not from 1 to 31");
  settings->period.closing_day = static_cast<int>(n);
}

// An unknown name gives MSDOS, as designed, but is named on stderr.
void take_hardware(const char* arg, Settings* settings) {
  settings->hardware_kind = hardware_index_of(arg + 2);
  if (settings->hardware_kind != 0 || std::strcmp(arg + 2, hardware_row(0)->name) == 0) return;
  err_printf("davo: '%s': no such hardware name (%s); %s is used\n", arg, hardware_name_list().c_str(),
             hardware_row(0)->name);
}

void take_separator(const char* arg, Settings* settings) {
  if (settings->name_separator.empty()) settings->name_separator = kDefaultSeparator;
  unsigned char c = static_cast<unsigned char>(arg[2]);
  if (c > 0x14) settings->name_separator[1] = static_cast<char>(c);
}

void take_screen_lines(const char* arg, Settings* settings) {
  int16_t n = read_decimal16(arg + 2);
  if (n != 0) settings->screen_lines = n;
  bool one_screen_asked = sj_strchr(arg + 2, 'x') != nullptr;
  if (one_screen_asked) settings->one_screen = 1;
  if (n == 0 && !one_screen_asked) ignored(arg, "no number of lines and no x");
}

// The log names of the last pass: the first that exists is the log; those
// that name no file wait for the end, when the default may stand in.
struct LogNames {
  std::vector<const char*> missing;  // in command-line order
};

void take_log_name(const char* arg, Settings* settings, LogNames* names) {
  if (file_attributes(arg) == kFileNotFound)
    names->missing.push_back(arg);
  else if (settings->log_file_name.empty())
    settings->log_file_name = arg;
  else
    ignored(arg, "a log is chosen already");
}

// When no log is chosen: the default, or, when it is missing too, the
// first name given, so that the error names it. Every other name that is
// no file is said to be ignored.
void choose_log_at_last(const LogNames& names, Settings* settings) {
  size_t first_ignored = 0;
  if (settings->log_file_name.empty()) {
    if (names.missing.empty() || file_attributes(kDefaultLogName) != kFileNotFound) {
      settings->log_file_name = kDefaultLogName;
    } else {
      settings->log_file_name = names.missing[0];
      first_ignored = 1;
    }
  }
  for (size_t i = first_ignored; i < names.missing.size(); ++i) {
    std::string why = missing_path_reason(names.missing[i]);
    err_printf("davo: %s: %s; ignored\n", names.missing[i], why.c_str());
  }
}

// "--log-encoding=cp932" or "=utf-8"; any other value is kept to be refused.
void take_log_encoding(const char* arg, Settings* settings) {
  const size_t prefix = sizeof kLogEncodingWord - 1;
  if (is(arg + prefix, "=cp932"))
    settings->log_encoding = LogEncoding::kCp932;
  else if (is(arg + prefix, "=utf-8"))
    settings->log_encoding = LogEncoding::kUtf8;
  else
    settings->bad_log_encoding = arg;
}

// "--begin=DATE" or "--end=DATE"; the last of each wins, a date that is
// none is kept to be refused.
bool take_period_end(const char* arg, Settings* settings) {
  bool end = std::strncmp(arg, kEndWord, sizeof kEndWord - 1) == 0;
  if (!end && std::strncmp(arg, kBeginWord, sizeof kBeginWord - 1) != 0) return false;
  const char* text = arg + (end ? sizeof kEndWord : sizeof kBeginWord) - 1;
  if (*text != '=') {
    if (*text != '\0') return false;
    if (settings->period_error.empty()) settings->period_error = std::string(arg) + ": needs =DATE (yyyy/mm/dd or yyyy/mm)";
    return true;
  }
  DosDate date;
  std::string why;
  if (!read_period_date(text + 1, end, &date, &why)) {
    if (settings->period_error.empty()) settings->period_error = std::string(arg) + ": " + why;
    return true;
  }
  RecordPeriod& period = settings->period.records;
  (end ? period.end : period.begin) = date;
  (end ? period.end_given : period.begin_given) = true;
  return true;
}

// An argument of the last pass beginning with '-' that no letter takes.
void take_other_option(const char* arg, Settings* settings) {
  if (is(arg, kConsumed) || take_period_end(arg, settings)) return;
  if (std::strncmp(arg, kLogEncodingWord, sizeof kLogEncodingWord - 1) == 0 &&
      (arg[sizeof kLogEncodingWord - 1] == '=' || arg[sizeof kLogEncodingWord - 1] == '\0'))
    take_log_encoding(arg, settings);
  else if (is(arg, "-V"))
    ignored(arg, "no debug lines beside -F or an export");
  else if (is(arg, "-E"))
    ignored(arg, "a log is chosen already");
  else
    ignored(arg, "unknown option");
}

// One argument of the last pass, dispatched by its first two bytes.
void take_option(const char* arg, Settings* settings, LogNames* names) {
  if (arg[0] != '-') {
    take_log_name(arg, settings, names);
    return;
  }
  if (arg[1] == '\0') {  // standard input, which always exists
    if (settings->log_file_name.empty())
      settings->log_file_name = arg;
    else
      ignored(arg, "a log is chosen already");
    return;
  }
  switch (arg[1]) {
    case 'T': take_today(arg, settings); break;
    case 'M':
      settings->report_list = arg + 2;
      settings->report_list_given = true;
      break;
    case 'H': take_hardware(arg, settings); break;
    case 'D': take_closing_day(arg, settings); break;
    case '[': take_separator(arg, settings); break;
    case 'L': take_screen_lines(arg, settings); break;
    default: take_other_option(arg, settings); break;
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
      settings.summary_option = true;
      argv[i] = const_cast<char*>(kConsumed);
    } else if (is_export_word(argv[i])) {
      // An export goes to standard output alone: no banner, no debug lines.
      if (!settings.export_word.empty()) ignored(settings.export_word.c_str(), "a later export is asked for");
      settings.export_word = argv[i];
      settings.verbosity = -1;
      argv[i] = const_cast<char*>(kConsumed);
    } else if (is(argv[i], kPlainWord)) {
      settings.plain = true;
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
  for (int i = 1; i < argc; ++i)
    if (is(argv[i], "-E")) ++settings.settings_file_words;
  return settings;
}

void take_options(int argc, char** argv, Settings* settings_of_switches) {
  Settings& settings = *settings_of_switches;
  // The settings file's log, when it chose one, consumed the first "-E";
  // otherwise every "-E" searched in vain and was consumed.
  int consumed = settings.log_file_name.empty() ? settings.settings_file_words : 1;
  for (int i = 1; i < argc && consumed > 0; ++i) {
    if (is(argv[i], "-E")) {
      argv[i] = const_cast<char*>(kConsumed);
      --consumed;
    }
  }
  LogNames names;
  for (int i = 1; i < argc; ++i) take_option(argv[i], &settings, &names);
  choose_log_at_last(names, &settings);
  const RecordPeriod& period = settings.period.records;
  if (settings.period_error.empty() && period.begin > period.end) {
    char begin[] = "0000/00/00", end[] = "0000/00/00";
    date_format(period.begin, begin);
    date_format(period.end, end);
    settings.period_error = std::string("--begin: ") + begin + " is after the --end " + end;
  }
  sj_strupr(&settings.report_list[0]);
}
