#include "report/read/log_encoding.h"

#include <cstring>

#include "report/read/log_layout.h"

namespace {

// A line held longer than this without its LF is converted in parts, each
// ending on a character's last byte: memory stays bounded on any input.
const size_t kLongestHeldLine = 64 * 1024;

}  // namespace

LogEncoding detect_log_encoding(const char* sample, size_t n, bool whole) {
  const char* end = sample + n;
  bool utf8 = false;
  for (const char* line = sample; line < end;) {
    const char* lf = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
    const char* next = lf != nullptr ? lf + 1 : end;
    size_t length = static_cast<size_t>(next - line);
    // A summary line that davo -F appended is CP932 in any log; its marker
    // is ASCII. Only the sample's last line may be cut short.
    bool any_high = false;
    if (!is_summary_line(line, length)) {
      if (!is_well_formed_utf8(line, length, lf != nullptr || whole, &any_high)) return LogEncoding::kCp932;
      utf8 = utf8 || any_high;
    }
    line = next;
  }
  return utf8 ? LogEncoding::kUtf8 : LogEncoding::kCp932;
}

void Utf8LogLines::convert(const char* bytes, size_t n, std::string* out) {
  const char* end = bytes + n;
  while (bytes < end) {
    const char* lf = static_cast<const char*>(std::memchr(bytes, '\n', static_cast<size_t>(end - bytes)));
    if (lf == nullptr) {
      held_.append(bytes, static_cast<size_t>(end - bytes));
      if (held_.size() > kLongestHeldLine) {
        size_t cut = held_.size();
        // Back over the continuation bytes of a character that may go on.
        for (int i = 0; i < 3 && cut > 0 && (static_cast<unsigned char>(held_[cut - 1]) & 0xC0) == 0x80; ++i) --cut;
        if (cut > 0 && static_cast<unsigned char>(held_[cut - 1]) >= 0xC0) --cut;
        converter_.convert_line(held_.data(), cut, out);
        held_.erase(0, cut);
      }
      return;
    }
    size_t length = static_cast<size_t>(lf - bytes) + 1;
    if (held_.empty()) {
      converter_.convert_line(bytes, length, out);
    } else {
      held_.append(bytes, length);
      converter_.convert_line(held_.data(), held_.size(), out);
      held_.clear();
    }
    bytes += length;
  }
}

void Utf8LogLines::finish(std::string* out) {
  if (!held_.empty()) converter_.convert_line(held_.data(), held_.size(), out);
  held_.clear();
}
