#include "fuzz/cp932_lines.h"

#include <cstdio>
#include <cstdlib>

#include "common/cp932_utf8.h"

void check_cp932_lines(const std::string& text, size_t cut, const char* target) {
  PlainUtf8ToSjis plain;
  std::string expected;
  size_t finished = 0;           // the bytes of the lines whole before cut
  size_t expected_finished = 0;  // and of their CP932 form
  for (size_t at = 0; at < text.size();) {
    size_t lf = text.find('\n', at);
    size_t end = lf == std::string::npos ? text.size() : lf + 1;
    plain.convert_line(text.data() + at, end - at, &expected);
    if (end <= cut && lf != std::string::npos) {
      finished = end;
      expected_finished = expected.size();
    }
    at = end;
  }
  Utf8ToSjis converter;
  std::string out(text.size(), '\0');
  size_t used;
  out.resize(converter.convert_lines(text.data(), text.size(), true, &out[0], &used));
  std::string part(cut, '\0');
  size_t part_used;
  part.resize(converter.convert_lines(text.data(), cut, false, &part[0], &part_used));
  // Each line converts alone: the cut's lines are the head of the whole's.
  if (out != expected || used != text.size() || part != expected.substr(0, expected_finished) ||
      part_used != finished) {
    std::fprintf(stderr, "%s: a line converts to CP932 unlike the system's converter\n", target);
    std::abort();
  }
}
