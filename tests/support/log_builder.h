// Log lines written for the tests, from the one definition of the layout.
#ifndef DAVO_TESTS_SUPPORT_LOG_BUILDER_H
#define DAVO_TESTS_SUPPORT_LOG_BUILDER_H

#include <cstdio>
#include <string>

#include "bench/log_generator.h"
#include "report/read/log_layout.h"

// One layout-1 record: date yyyy/mm/dd, start hh:mm:ss, minutes, yen, name.
inline std::string record(const std::string& date, const std::string& start, int minutes, long yen,
                          const std::string& name) {
  std::string line = kRecordTemplate;
  line.replace(kDateColumn, kDateLength, date);
  line.replace(kLayout1StartColumn, start.size(), start);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  line.replace(kLayout1DurationColumn, 5, text);
  std::snprintf(text, sizeof text, "%*ld", static_cast<int>(kLayout1FeeWidth), yen);
  line.replace(kLayout1FeeColumn, kLayout1FeeWidth, text);
  return line + name + "\r\n";
}

// yyyy/mm/dd of a day.
inline std::string date(int year, int month, int day) {
  char text[36];  // room for any three ints, which GCC's format check asks for under some flags
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", year, month, day);
  return text;
}

// The text of a generated log: lines lines, names names in its pool.
inline std::string generated_log(uint64_t lines, uint32_t names, uint64_t seed) {
  LogShape shape;
  shape.lines = lines;
  shape.names = names;
  shape.seed = seed;
  return generate_log(shape);
}

// yyyy, mm and dd of a line's first ten columns as one number yyyymmdd,
// or -1 when they are no date.
inline long date_number(const std::string& line) {
  if (line.size() < 10) return -1;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (line[i] < '0' || line[i] > '9') return -1;
  return std::stol(line.substr(0, 4)) * 10000 + std::stol(line.substr(5, 2)) * 100 + std::stol(line.substr(8, 2));
}

// The lines of log whose date lies from begin to end (yyyymmdd), a
// summary line by its month; lines without a date stay.
inline std::string lines_within(const std::string& log, long begin, long end) {
  std::string kept;
  size_t at = 0;
  for (size_t next; at < log.size(); at = next) {
    next = log.find('\n', at);
    next = next == std::string::npos ? log.size() : next + 1;
    std::string line = log.substr(at, next - at);
    long day = date_number(line);
    bool summary = line.size() > 58 && line.compare(44, 14, "[0000-00-0000]") == 0;
    if (summary) {
      if (day / 100 >= begin / 100 && day / 100 <= end / 100) kept += line;
    } else if (day < 0 || (day >= begin && day <= end)) {
      kept += line;
    }
  }
  return kept;
}

// UTF-8 text of count layout-1 records of 10 yen each on one line, with
// no line feed: each fills a piece of kPieceBytes (89) bytes and has a name
// holding あ, three bytes in UTF-8 and two in CP932, so that the pieces
// fall otherwise once the line is converted.
inline std::string utf8_records_line(int count) {
  std::string unit = u8"1994/03/01  21:30:15  [00:01:00]      10 円 [1234-56-7890] Nあ";
  unit.resize(89, ' ');
  std::string line;
  for (int i = 0; i < count; ++i) line += unit;
  return line;
}

#endif
