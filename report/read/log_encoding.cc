#include "report/read/log_encoding.h"

#include <cstring>

#include "common/terminal_text.h"
#include "report/read/log_layout.h"

namespace {

// A line held longer than this without its LF is converted in parts, each
// ending on a character's last byte: memory stays bounded on any input.
const size_t kLongestHeldLine = 64 * 1024;

}  // namespace

LogEncoding detect_log_encoding(const char* sample, size_t n, bool whole) {
  if (n >= sizeof kByteOrderMark && std::memcmp(sample, kByteOrderMark, sizeof kByteOrderMark) == 0)
    return LogEncoding::kUtf8;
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

Utf8LogLines::Utf8LogLines(size_t chunk_bytes, bool at_log_start)
    : at_log_start_(at_log_start), out_(new char[kLongestHeldLine + chunk_bytes]) {}

// Nothing that convert writes is longer than what it is handed with the
// line held before, and that is at most kLongestHeldLine bytes.
char* Utf8LogLines::convert(const char* bytes, size_t n, size_t* size) {
  char* out = out_.get();
  if (at_log_start_) {
    // The mark may come in parts (a pipe): its bytes wait in held_ until
    // it is whole, dropped, or is no mark, and they are the line's.
    while (n > 0 && held_.size() < sizeof kByteOrderMark &&
           static_cast<unsigned char>(*bytes) == kByteOrderMark[held_.size()]) {
      held_ += *bytes++;
      --n;
    }
    if (held_.size() == sizeof kByteOrderMark) {
      held_.clear();
      at_log_start_ = false;
    } else if (n == 0) {
      *size = 0;
      return out;
    } else {
      at_log_start_ = false;
    }
  }
  if (!held_.empty()) {
    const char* lf = static_cast<const char*>(std::memchr(bytes, '\n', n));
    size_t length = lf != nullptr ? static_cast<size_t>(lf - bytes) + 1 : n;
    held_.append(bytes, length);
    bytes += length;
    n -= length;
    if (lf != nullptr) {
      out += converter_.convert_line(held_.data(), held_.size(), out);
      held_.clear();
    }
  }
  if (held_.empty()) {
    size_t used;
    out += converter_.convert_lines(bytes, n, false, out, &used);
    held_.assign(bytes + used, n - used);
  }
  if (held_.size() > kLongestHeldLine) {
    size_t cut = held_.size();
    // Back over the continuation bytes of a character that may go on.
    for (int i = 0; i < 3 && cut > 0 && (static_cast<unsigned char>(held_[cut - 1]) & 0xC0) == 0x80; ++i) --cut;
    if (cut > 0 && static_cast<unsigned char>(held_[cut - 1]) >= 0xC0) --cut;
    out += converter_.convert_line(held_.data(), cut, out);
    held_.erase(0, cut);
  }
  *size = static_cast<size_t>(out - out_.get());
  return out_.get();
}

char* Utf8LogLines::finish(size_t* size) {
  *size = converter_.convert_line(held_.data(), held_.size(), out_.get());
  held_.clear();
  return out_.get();
}
