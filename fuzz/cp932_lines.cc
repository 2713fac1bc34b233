#include "fuzz/cp932_lines.h"

#include <cstdio>
#include <cstdlib>

#include "common/terminal_text.h"

void check_cp932_lines(const std::string& text, size_t cut, const char* target) {
  PlainUtf8ToSjis plain;
  std::string expected;
  size_t finished = 0;  // the bytes of the lines whole before cut
  for (size_t at = 0; at < text.size();) {
    size_t lf = text.find('\n', at);
    size_t end = lf == std::string::npos ? text.size() : lf + 1;
    if (end <= cut && lf != std::string::npos) finished = end;
    plain.convert_line(text.data() + at, end - at, &expected);
    at = end;
  }
  Utf8ToSjis converter;
  std::string out(text.size(), '\0');
  size_t used;
  out.resize(converter.convert_lines(text.data(), text.size(), true, &out[0], &used));
  std::string part(cut, '\0');
  size_t part_used;
  part.resize(converter.convert_lines(text.data(), cut, false, &part[0], &part_used));
  std::string expected_part;
  for (size_t at = 0; at < finished;) {
    size_t end = text.find('\n', at) + 1;
    plain.convert_line(text.data() + at, end - at, &expected_part);
    at = end;
  }
  if (out != expected || used != text.size() || part != expected_part || part_used != finished) {
    std::fprintf(stderr, "%s: a line converts to CP932 unlike the system's converter\n", target);
    std::abort();
  }
}

