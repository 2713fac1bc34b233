#include "report/davo_main.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "common/banner.h"
#include "common/calendar.h"
#include "common/console.h"
#include "common/memory_reserve.h"
#include "common/platform/charset.h"
#include "common/platform/files.h"
#include "common/platform/output.h"
#include "common/text_output.h"
#include "common/platform/terminal.h"
#include "common/usage.h"
#include "report/tally/accumulators.h"
#include "report/tally/figures.h"
#include "report/export/export.h"
#include "report/help.h"
#include "report/tally/log_scan.h"
#include "report/tally/report_period.h"
#include "report/options.h"
#include "report/report_table.h"
#include "report/settings_file.h"

namespace {

// What the read takes of the settings: the tables the reports (or the
// export) need and how a line is counted.
LineNeeds needs_of(const Settings& settings, const ExportFormat& format) {
  LineNeeds needs;
  if (!settings.export_word.empty()) {
    needs.bbs = needs.recent = needs.months = true;  // an export shows every table
    needs.call_patterns = export_needs_call_patterns(format);
    needs.days = export_needs_days(format);
  } else {
    add_list_needs(settings.report_list.c_str(), &needs);
  }
  needs.debug_lines = settings.verbosity >= 1;
  needs.this_month = settings.period.this_month;
  needs.follow_archive = settings.period.today_source == TodaySource::kClock;
  needs.closing_offset = settings.period.closing_offset;
  needs.name_separator = settings.name_separator;
  needs.records = settings.period.records;
  return needs;
}

// The command line's own mistakes, each found before anything is shown:
// its one line on stderr and status 2, or 0 when there is none.
int usage_error(const Settings& settings, ExportFormat* format) {
  std::string error;
  if (plain_refused(settings))
    error = "--plain: not with -F, whose summary lines stay in the log's own encoding";
  else if (!settings.bad_log_encoding.empty())
    error = settings.bad_log_encoding + ": the log's encoding is cp932 or utf-8";
  else if (!settings.period_error.empty())
    error = settings.period_error;
  else if (!settings.export_word.empty())
    export_format_of(settings.export_word.c_str(), format, &error);
  if (error.empty()) return 0;
  err_printf("davo: %s\n", error.c_str());
  return 2;
}

// A day as yyyy/mm/dd.
std::string slashed_day(DosDate day) {
  char text[] = "0000/00/00";
  date_format(day, text);
  return text;
}

// The period of --begin and --end as given, each end a day, an open end
// blank; empty for none.
std::string period_text(const RecordPeriod& records) {
  if (records.all()) return "";
  return (records.begin_given ? slashed_day(records.begin) : "") + " - " +
         (records.end_given ? slashed_day(records.end) : "");
}

// Under the banner, before the first report: the period read, and the
// day the reports take as today when it is the log's last call.
void show_period(const ReportPeriod& period) {
  std::string records = period_text(period.records);
  if (!records.empty()) con_putline(("期間 " + records).c_str());
  if (period.today_source == TodaySource::kLastCall)
    con_putline(("最後の通話 " + slashed_day(period.today) + " の時点で集計しています (-TODAY= で変更できます)").c_str());
}

// The read kept no record: the log, and the period when one was given.
void say_no_records(const char* log, const RecordPeriod& records) {
  std::string within;
  if (records.begin_given) within += " from " + slashed_day(records.begin);
  if (records.end_given) within += " to " + slashed_day(records.end);
  err_printf("davo: %s: no call records%s\n", log, within.c_str());
}

// Names on stderr each code of a list given with -M that no report has;
// the design's own list ends in an unknown '*' on purpose.
void warn_unknown_codes(const Settings& settings) {
  if (!settings.report_list_given || !settings.export_word.empty()) return;
  for (const std::string& code : unknown_codes(settings.report_list.c_str()))
    err_printf("davo: '%s': no report has this code; shown as ?\? (@o@) ?\?\n", code.c_str());
}

int run_davo(int argc, char** argv, int stretches) {
  if (answer_info_request(argc, argv, "davo", print_davo_help)) return out_close("davo");
  Settings settings = settings_of_command_line(argc, argv);
  ExportFormat format;
  if (int status = usage_error(settings, &format)) return status;
  set_up_console(settings);
  show_opening(settings);
  take_today(&settings);
  std::string error;
  warn_unknown_codes(settings);
  Totals totals;
  const char* log = settings.log_file_name.c_str();
  // The log takes standard input: keys come from the terminal, if any.
  if (std::strcmp(log, kStandardInput) == 0) keys_from_terminal();
  // A prompt that nobody sees must not wait for a key: davo > file, davo | less.
  if (!out_is_terminal() && keys_from_a_terminal())
    con_pauses_unseen("davo: output is not a terminal, so no pause waits; --plain is text for a pager");
  ScanFacts facts;
  const LineNeeds needs = needs_of(settings, format);
  if (!scan_log(LogSource{log, settings.log_encoding}, needs, &totals, &facts, &error, stretches)) {
    out_flush();
    err_printf("davo: %s: %s\n", log, error.c_str());
    out_close("davo");
    return 1;
  }
  // The reports would be lost on an output that failed already.
  if (out_failed()) return out_close("davo");
  // The read notes the newest day only for a clock's today or a period.
  bool none_kept = settings.period.records.all() ? totals.records() == 0 : !totals.newest_day();
  if (none_kept) say_no_records(log, settings.period.records);
  // Today as of an archived log's last call, and its month's tables.
  settings.period = as_of_last_call(settings.period, totals.newest_day(), totals.newest_real_day());
  if (needs.follow_archive) totals.take_this_month(settings.period.this_month);
  // The tables are read: past here no smaller plan remains.
  make_out_of_memory_final("davo");
  if (!settings.export_word.empty()) {
    ExportOut out(out_write_verbatim);
    write_export(format, totals, settings.period, settings.log_file_name, &out);
  } else {
    if (settings.verbosity >= 0) show_period(settings.period);
    run_reports(totals, settings);
  }
  return out_close("davo");
}

}  // namespace

Settings settings_of_command_line(int argc, char** argv) {
  Settings settings = take_command_line(argc, argv);
  take_settings_file_log(&settings);
  take_options(argc, argv, &settings);
  return settings;
}

void take_settings_file_log(Settings* settings) {
  for (int n = 0; n < settings->settings_file_words && settings->log_file_name.empty(); ++n) {
    std::vector<SearchPiece> search_line;
    const char* path = locate_log_file(kDefaultLogName, &search_line);
    // An export keeps standard output to itself: the line goes with the
    // warnings; above the reports it follows the banner.
    for (const SearchPiece& piece : search_line) {
      if (!settings->export_word.empty())
        err_write(piece.text, piece.is_name);
      else
        settings->search_line.push_back(piece);
    }
    if (file_attributes(path) != kFileNotFound) settings->log_file_name = path;
  }
}

void set_up_console(const Settings& settings) {
  // Before the banner, which is text like the rest.
  if (plain_text_wanted(settings)) con_plain_text();
  screen_lines = settings.screen_lines != 0 ? settings.screen_lines : window_screen_lines();
  one_screen = settings.one_screen;
  hardware_kind = settings.hardware_kind;
  stop_requested = 0;
  con_follow_window(settings.screen_lines == 0);
}

void show_opening(const Settings& settings) {
  if (settings.verbosity >= 0) show_banner();
  for (const SearchPiece& piece : settings.search_line) {
    if (piece.is_name)
      out_write_name(piece.text.data(), piece.text.size());
    else
      out_write(piece.text.data(), piece.text.size());
  }
}

void take_today(Settings* settings) {
  const ReportPeriod& asked = settings->period;
  DosDate today = asked.today_source == TodaySource::kOption ? asked.today : date_parse(today_text());
  settings->period = report_period(today, asked.today_source, asked.closing_day, asked.records);
}

int davo_main(int argc, char** argv, int stretches) {
  try {
    if (reserve_memory()) return run_davo(argc, argv, stretches);
  } catch (const RunQuit&) {
    // q at a pause: what was printed stays, nothing more is.
    return out_close("davo");
  } catch (const NoConverter& missing) {
    out_flush();
    err_printf("davo: %s\n", missing.what());
    return 1;
  } catch (const std::bad_alloc&) {
    out_flush();
  }
  err_printf("davo: out of memory\n");
  return 1;
}
