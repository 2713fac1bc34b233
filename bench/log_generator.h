// A seeded generator of call logs for the benchmark and the reader tests.
#ifndef DAVO_BENCH_LOG_GENERATOR_H
#define DAVO_BENCH_LOG_GENERATOR_H

#include <cstdint>
#include <string>

// What to generate.
struct LogShape {
  uint64_t lines = 1000;  // physical lines, records and others
  uint32_t names = 150;   // distinct BBS names in the pool
  uint64_t seed = 1;
  bool day_every_line = false;  // each record a day after the one before, not about eight a day
};

// The lines of a log of the given shape, one at a time: mostly layout-1
// records, a fifth layout 2, some summary and other lines, CR LF ends.
class LogGenerator {
 public:
  explicit LogGenerator(const LogShape& shape);
  // Appends the next line (with its line end) to out; false after the last.
  bool next_line(std::string* out);

 private:
  uint64_t random();
  uint32_t below(uint32_t n);
  std::string make_name(uint32_t i);
  void record(std::string* out);
  void summary(std::string* out);
  void other(std::string* out);

  LogShape shape_;
  uint64_t state_;
  uint64_t written_ = 0;
  int month_ = 0;  // months since January 1988
  int day_ = 1;
  std::string names_;  // the pool, one name after another
};

// The whole log of shape as one text (for tests).
std::string generate_log(const LogShape& shape);

#endif
