#include "bench/log_generator.h"

#include <cstdio>

namespace {

// Syllables of the Shift-JIS names, each one two-byte character.
const char* const kSyllables[] = {"草", "の", "根", "ネ", "ッ", "ト", "星", "空", "海", "山", "川", "電",
                                  "話", "町", "駅", "ア", "イ", "ウ", "カ", "サ", "タ", "ナ", "ハ", "マ"};
const int kSyllableCount = sizeof kSyllables / sizeof kSyllables[0];
const char* const kWords[] = {"NET", "BBS", "HOST", "LINE", "STAR", "BLUE", "SKY", "NIFTY", "PC", "LINK"};
const int kWordCount = sizeof kWords / sizeof kWords[0];
// Each name in the pool is padded to this many bytes with NULs.
const size_t kNameSlot = 32;

}  // namespace

LogGenerator::LogGenerator(const LogShape& shape) : shape_(shape), state_(shape.seed * 0x9E3779B97F4A7C15ULL + 1) {
  for (uint32_t i = 0; i < shape_.names; ++i) {
    std::string name = make_name(i);
    name.resize(kNameSlot, '\0');
    names_ += name;
  }
}

// splitmix64: the same numbers on every machine.
uint64_t LogGenerator::random() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

uint32_t LogGenerator::below(uint32_t n) { return static_cast<uint32_t>(random() % n); }

// Name i of the pool: ASCII words or Shift-JIS syllables, unique by i,
// some with a " [n]" branch that the -[ option cuts off.
std::string LogGenerator::make_name(uint32_t i) {
  std::string name;
  if (i % 3 == 0) {
    for (uint32_t k = 0, n = 2 + below(4); k < n; ++k) name += kSyllables[below(kSyllableCount)];
  } else {
    name = std::string(kWords[below(kWordCount)]) + "-" + kWords[below(kWordCount)];
  }
  char tag[16];
  std::snprintf(tag, sizeof tag, "%u", i);
  name += tag;
  if (below(4) == 0) name += " [" + std::to_string(1 + below(3)) + "]";
  return name;
}

bool LogGenerator::next_line(std::string* out) {
  if (written_ >= shape_.lines) return false;
  ++written_;
  uint32_t kind = below(1000);
  if (kind < 10)
    summary(out);
  else if (kind < 40)
    other(out);
  else
    record(out);
  return true;
}

void LogGenerator::record(std::string* out) {
  // About eight calls a day, or one; after 40 years the calendar starts again.
  if ((shape_.day_every_line || below(8) == 0) && ++day_ > 28) {
    day_ = 1;
    ++month_;
  }
  int year = 1988 + month_ / 12 % 40;
  int month = month_ % 12 + 1;
  uint32_t seconds = below(3 * 3600);
  uint32_t start = below(24 * 3600);
  uint32_t yen = seconds / 18 * 10 + below(10);
  const char* name = names_.data() + kNameSlot * below(shape_.names);
  const char* end = below(50) == 0 ? "\n" : "\r\n";
  char text[200];
  if (below(5) == 0) {
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02u:%02u:%02u %02u:%02u:%02u %8u %s [%04u-%02u-%04u]%s", year,
                  month, day_, start / 3600, start / 60 % 60, start % 60, seconds / 3600, seconds / 60 % 60,
                  seconds % 60, yen, name, below(10000), below(100), below(10000), end);
  } else {
    // Now and then the first name of the pool written long enough to run
    // the line past 89 bytes (its cut adds one name, not one for each).
    const char* tail = "";
    if (below(200) == 0) {
      name = names_.data();
      tail = " - A NAME THAT GOES ON FAR PAST WHAT ONE LINE READ HOLDS, AND ON";
    }
    std::snprintf(text, sizeof text, "%04d/%02d/%02d  %02u:%02u:%02u  [%02u:%02u:%02u] %7u 円 [%04u-%02u-%04u] %s%s%s",
                  year, month, day_, start / 3600, start / 60 % 60, start % 60, seconds / 3600, seconds / 60 % 60,
                  seconds % 60, yen, below(10000), below(100), below(10000), name, tail, end);
  }
  *out += text;
}

void LogGenerator::summary(std::string* out) {
  int year = 1988 + month_ / 12 % 40;
  int month = month_ % 12 + 1;
  uint32_t minutes = below(6000);
  char text[120];
  std::snprintf(text, sizeof text, "%04d-%02d-00  %5u 回  [%02u:%02u:00] %6u0 円 [0000-00-0000] %04d-%02d-00 \r\n",
                year, month, 1 + below(300), minutes / 60, minutes % 60, below(100000), year, month);
  *out += text;
}

// Lines that are no record: a heading, a rule, an empty line, a message.
void LogGenerator::other(std::string* out) {
  static const char* const kOthers[] = {
      "\r\n",
      "---------------------------------------------------------------------------\r\n",
      "PELKO call log    date        start     connect      fee  [number]  BBS\r\n",
      "1994/03/01  ** line busy **  the host did not answer, the call is not charged\r\n",
  };
  *out += kOthers[below(4)];
}

std::string generate_log(const LogShape& shape) {
  LogGenerator generator(shape);
  std::string text;
  while (generator.next_line(&text)) {
  }
  return text;
}
