#include "common/platform/terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/platform/output.h"

namespace {

// What read_input_line answers, line by line, for keys from a script (as
// from a pipe): each line's end and text, until the end of input.
struct Read {
  LineEnd end;
  std::string line;
  // The text matters only for a line that ends as a line.
  bool operator==(const Read& other) const { return end == other.end && (end != LineEnd::kLine || line == other.line); }
};

std::vector<Read> lines_of(const std::string& keys) {
  std::string screen;
  out_capture(&screen);
  key_script(&keys);
  std::vector<Read> reads;
  for (;;) {
    std::string line;
    LineEnd end = read_input_line(&line);
    reads.push_back(Read{end, line});
    if (end == LineEnd::kEndOfInput || reads.size() > 10) break;
  }
  key_script(nullptr);
  out_capture(nullptr);
  return reads;
}

}  // namespace

TEST(ReadInputLine, LinesFromAPipe) {
  struct Case {
    const char* keys;
    std::vector<Read> reads;
  } cases[] = {
      {"", {{LineEnd::kEndOfInput, ""}}},
      {"abc\n", {{LineEnd::kLine, "abc"}, {LineEnd::kEndOfInput, ""}}},
      {"abc\r\nd", {{LineEnd::kLine, "abc"}, {LineEnd::kLine, "d"}, {LineEnd::kEndOfInput, ""}}},
      // A lone ESC gives the line up and leaves what follows for the next read.
      {"ab\033cd\n", {{LineEnd::kEscape, ""}, {LineEnd::kLine, "cd"}, {LineEnd::kEndOfInput, ""}}},
      {"\033", {{LineEnd::kEscape, ""}, {LineEnd::kEndOfInput, ""}}},
      // An escape sequence stays in the line as it came.
      {"a\033[Ab\n", {{LineEnd::kLine, "a\033[Ab"}, {LineEnd::kEndOfInput, ""}}},
  };
  for (const Case& c : cases) {
    std::string said;
    for (const Read& r : lines_of(c.keys)) said += std::to_string(static_cast<int>(r.end)) + ":" + r.line + " ";
    EXPECT_TRUE(lines_of(c.keys) == c.reads) << testing::PrintToString(std::string(c.keys)) << " gave " << said;
  }
}
