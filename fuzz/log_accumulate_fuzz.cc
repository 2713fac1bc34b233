// One log through scan_log, in one to four stretches, under fuzzed
// options. Input: a separator byte (0 for none), a closing-day byte, two
// bytes of today's packed date, a byte choosing the stretches, a byte
// choosing the tables read (and so the parse detail); then the log. The
// totals must be the sums of the records that one pass of the reader and
// the parser finds (the log's encoding told and converted as scan_log
// does), read as UTF-8 in place any log must give the pieces that the
// converted path gives, each line must read alike through the record reader and the
// parser, and become CP932 as the system's converter makes it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/platform/output.h"
#include "fuzz/cp932_lines.h"
#include "fuzz/fuzz_input.h"
#include "report/davo_main.h"
#include "report/read/call_record.h"
#include "report/read/log_encoding.h"
#include "report/read/log_reader.h"
#include "report/tally/accumulators.h"
#include "report/tally/line_handlers.h"
#include "report/tally/log_scan.h"
#include "tests/support/argv.h"

namespace {

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "log_accumulate: %s\n", what);
  std::abort();
}

// The command line the option bytes stand for.
std::vector<std::string> option_words(FuzzInput* in) {
  std::vector<std::string> words = {"davo", "-F"};
  uint8_t separator = in->byte();
  if (separator != 0) words.push_back(std::string("-[") + static_cast<char>(separator));
  words.push_back("-D" + std::to_string(static_cast<int>(in->byte() % 40) - 4));
  DosDate raw = static_cast<DosDate>(in->byte() | (in->byte() << 8));
  char today[32];
  std::snprintf(today, sizeof today, "-TODAY=%04d/%02d/%02d", date_year(raw), date_month(raw), date_day(raw));
  words.push_back(today);
  return words;
}

bool same_fields(const CallRecord& a, const CallRecord& b) {
  return a.day == b.day && a.time == b.time && a.duration == b.duration && a.pay == b.pay && a.sum_r == b.sum_r &&
         a.sum == b.sum && a.bbs_length == b.bbs_length && (a.bbs_length == 0 || a.bbs == b.bbs);
}

// Read as UTF-8 in place, any log gives the pieces of the converted path,
// each of whatever bytes the fuzzer made; in small chunks too, so that
// chunk ends fall inside the lines read in place.
void check_utf8_in_place(const char* path) {
  for (size_t chunk : {size_t{97}, kChunkBytes}) {
    InputFile file;
    InputFile again;
    std::string error;
    check(file.open(path, &error) && again.open(path, &error), "the scratch log does not open");
    LogReader converted;
    converted.read_whole(&file);
    converted.decode_utf8(Utf8Way::kConverted);
    LogReader in_place(chunk);
    in_place.read_whole(&again);
    in_place.decode_utf8(Utf8Way::kInPlace);
    LogPiece piece;
    LogPiece other;
    while (converted.next(&piece)) {
      check(in_place.next_utf8(&other) && other.size == piece.size && other.line_length == piece.line_length &&
                std::memcmp(other.bytes, piece.bytes, piece.size) == 0,
            "the log read as UTF-8 in place gives other pieces than converted");
    }
    check(!in_place.next_utf8(&other), "the log read as UTF-8 in place goes on past the converted path's end");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  std::string screen;
  out_capture(&screen);

  Argv argv(option_words(&in));
  const Settings settings = settings_of_command_line(argv.argc(), argv.argv());
  // Today as the bytes gave it, 0 where the option was ignored: never the clock's.
  const ReportPeriod period = report_period(settings.period.today, TodaySource::kOption, settings.period.closing_day);
  int stretches = 1 + in.byte() % 4;
  // The month table always, the others as the byte's bits say.
  uint8_t tables = in.byte();
  LineNeeds needs;
  needs.months = true;
  needs.bbs = (tables & 1) != 0;
  needs.recent = (tables & 2) != 0;
  needs.call_patterns = (tables & 4) != 0;
  needs.this_month = period.this_month;
  needs.closing_offset = period.closing_offset;
  needs.name_separator = settings.name_separator;
  const ParseDetail detail = parse_detail_of(needs);
  const std::string log = in.rest();
  const char* path = scratch_file(log);
  // A UTF-8 log's lines become CP932 as the system's converter makes them.
  check_cp932_lines(log, log.size() / 2, "log_accumulate");

  // The sums of the records, from the reader and the parser alone, the log
  // read in the encoding that its first bytes tell.
  bool whole = log.size() <= kDetectBytes;
  bool utf8 = detect_log_encoding(log.data(), whole ? log.size() : kDetectBytes, whole) == LogEncoding::kUtf8;
  InputFile file;
  std::string error;
  check(file.open(path, &error), "the scratch log does not open");
  LogReader reader;
  reader.read_whole(&file);
  if (utf8) reader.decode_utf8(Utf8Way::kConverted);
  Sums sums{0, 0, 0};
  uint64_t records = 0;  // lines that are not summary lines
  LogPiece piece;
  while (reader.next(&piece)) {
    check(piece.size <= kPieceBytes && piece.line_length <= piece.size, "a piece longer than a line read");
    CallRecord call;
    int layout = read_plain_record(piece.bytes, piece.line_length, &call, detail);
    CallRecord fast;
    int fast_layout = read_record(piece.bytes, piece.line_length, &fast, detail);
    check(fast_layout == layout && (layout == 0 || same_fields(fast, call)),
          "the record reader and the plain parser differ");
    if (layout == 0) continue;
    check(call.bbs_length <= kNameBytes, "a name longer than a record keeps");
    add_sums(&sums, Sums{static_cast<uint32_t>(call.pay), call.duration, call.sum_r});
    if (call.sum == 0) ++records;
  }
  check_utf8_in_place(path);
  check(reader.error().empty(), "the scratch log fails to read");

  Totals totals;
  check(scan_log(path, needs, &totals, &error, stretches), "scan_log fails on the scratch log");

  Sums months_sum{0, 0, 0};
  for (const MonthTotal* m : totals.months()) add_sums(&months_sum, m->sums);
  check(months_sum.fee == sums.fee && months_sum.count == sums.count && months_sum.minutes == sums.minutes,
        "the month table lost or made up figures");
  uint64_t listed = 0, this_month_listed = 0;
  for (size_t i = 0; i < totals.bbs_cumulative().size(); ++i) {
    listed += totals.bbs_cumulative()[i]->sums.count;
    this_month_listed += totals.bbs_this_month()[i]->sums.count;
    check(totals.bbs_cumulative()[i]->name == totals.bbs_this_month()[i]->name,
          "the per-BBS tables do not match entry for entry");
  }
  // The call patterns keep their names by month by per-BBS entry: they fill the tables too.
  check(listed == (needs.bbs || needs.call_patterns ? records : 0) && this_month_listed <= listed,
        "the per-BBS tables lost or made up calls");
  for (int i = 1; i + 1 < kRecentSlots; ++i) {
    const RecentAccess& a = totals.recent()[i];
    const RecentAccess& b = totals.recent()[i + 1];
    check(a.day < b.day || (a.day == b.day && a.time <= b.time), "the recent list is out of order");
  }
  out_capture(nullptr);
  return 0;
}
