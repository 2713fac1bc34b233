// What davo's command line asked for: the one value that option handling
// builds and that the driver hands out piece by piece to the read, the
// reports and the exports.
#ifndef DAVO_REPORT_SETTINGS_H
#define DAVO_REPORT_SETTINGS_H

#include <cstdint>
#include <string>
#include <vector>

#include "report/read/log_encoding.h"
#include "report/settings_file.h"
#include "report/tally/report_period.h"

// The log read when nothing chooses another.
constexpr char kDefaultLogName[] = "PELKO.TEL";

struct Settings {
  int verbosity = 0;             // -1 silent summary mode, 0 normal, 1 one debug line per record
  std::string report_list;       // the report codes, upper-cased
  ReportPeriod period;           // today, the closing day, the days read ("-TODAY=", "-D",
                                 // "--begin=", "--end="); the clock's today and the accounting
                                 // month come in take_today
  int settings_file_words = 0;   // "-E" arguments: each searches the settings file until one finds the log
  std::vector<SearchPiece> search_line;  // "-E"'s search, shown after the banner
  std::string name_separator;    // the two bytes at which BBS names are cut ("-["), empty for none
  std::string export_word;       // the last export option ("--json", "--csv...", "--html"), empty for the reports
  std::string log_file_name;     // the log to read
  int16_t screen_lines = 0;      // "-L", a 16-bit signed field as designed; 0: the window's rows - 1,
                                 // taken again at each pause
  int one_screen = 0;            // 1 when every report must fit one screen ("-L" with 'x')
  int hardware_kind = 0;         // a row of the hardware table ("-H")
  // The options of this build for Linux.
  bool plain = false;            // "--plain": text for a file or a pager
  LogEncoding log_encoding = LogEncoding::kDetect;  // "--log-encoding=", or by the log's first bytes
  std::string bad_log_encoding;  // an "--log-encoding" argument of no known encoding, empty for none
  std::string period_error;      // why a "--begin" or "--end" cannot be taken, empty when they can
  bool summary_option = false;   // "-F" or "-MF" was given
  bool report_list_given = false;  // "-M" gave the report list
};

// True when --plain changes the output: not for an export, nor beside -F.
inline bool plain_text_wanted(const Settings& settings) {
  return settings.plain && settings.export_word.empty() && !settings.summary_option;
}
// True when --plain meets -F, whose summary lines must stay in the log's
// own encoding to read back.
inline bool plain_refused(const Settings& settings) {
  return settings.plain && settings.export_word.empty() && settings.summary_option;
}

#endif
