#include "report/read/log_encoding.h"

#include <cstring>

#include "common/terminal_text.h"
#include "report/read/log_layout.h"

namespace {

// A line held longer than this without its LF goes out in parts, once it
// is known whether the whole line is well-formed: memory stays bounded
// wherever the bytes after it can be looked at.
const size_t kLongestHeldLine = 64 * 1024;

// The bytes at the end of text, n bytes, that may begin a character that
// goes on after them: none, or a lead byte and the continuation bytes
// after it (up to three).
size_t unfinished_character(const char* text, size_t n) {
  size_t cut = n;
  // Back over the continuation bytes of a character that may go on.
  for (int i = 0; i < 3 && cut > 0 && (static_cast<unsigned char>(text[cut - 1]) & 0xC0) == 0x80; ++i) --cut;
  if (cut > 0 && static_cast<unsigned char>(text[cut - 1]) >= 0xC0) --cut;
  return n - cut;
}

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

Utf8LogLines::Utf8LogLines(bool at_log_start) : at_log_start_(at_log_start) {}

// Nothing that convert writes is longer than what it is handed with the
// line held before.
char* Utf8LogLines::convert(const char* bytes, size_t n, size_t* size) {
  make_room(held_.size() + n);
  char* out = out_.data();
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
  // A line goes on from the bytes before: held, or gone out in parts.
  if (!held_.empty() || long_line_ != LongLine::kShort) {
    const char* lf = static_cast<const char*>(std::memchr(bytes, '\n', n));
    size_t length = lf != nullptr ? static_cast<size_t>(lf - bytes) + 1 : n;
    held_.append(bytes, length);
    bytes += length;
    n -= length;
    if (lf != nullptr) {
      out += line_out(held_.data(), held_.size(), out);
      line_done();
    }
  }
  if (held_.empty() && long_line_ == LongLine::kShort) {
    size_t used;
    out += converter_.convert_lines(bytes, n, false, out, &used);
    held_.assign(bytes + used, n - used);
  }
  if (held_.size() > kLongestHeldLine) {
    if (long_line_ == LongLine::kShort) {
      long_line_ = LongLine::kUndecided;
      look_ahead(held_.data(), held_.size(), false);
    }
    if (long_line_ == LongLine::kIllFormed) {
      out += line_out(held_.data(), held_.size(), out);
      held_.clear();  // the line's state stays until its LF
    } else if (long_line_ == LongLine::kWellFormed) {
      // Each part ends on a character's last byte.
      size_t cut = held_.size() - unfinished_character(held_.data(), held_.size());
      out += line_out(held_.data(), cut, out);
      held_.erase(0, cut);
    }
  }
  *size = static_cast<size_t>(out - out_.data());
  return out_.data();
}

char* Utf8LogLines::finish(size_t* size) {
  make_room(held_.size());
  *size = line_out(held_.data(), held_.size(), out_.data());
  line_done();
  return out_.data();
}

void Utf8LogLines::hold_whole() {
  long_line_ = LongLine::kHeldWhole;
  unchecked_.clear();
}

void Utf8LogLines::look_ahead(const char* bytes, size_t n, bool end) {
  if (long_line_ != LongLine::kUndecided) return;
  const char* lf = static_cast<const char*>(std::memchr(bytes, '\n', n));
  if (lf != nullptr) {
    n = static_cast<size_t>(lf - bytes) + 1;
    end = true;
  }
  unchecked_.append(bytes, n);
  // A character cut short here may go on in the next bytes; in a line
  // that is well-formed, every other cut falls between two characters.
  size_t cut = end ? unchecked_.size() : unchecked_.size() - unfinished_character(unchecked_.data(), unchecked_.size());
  bool any_high;
  if (!is_well_formed_utf8(unchecked_.data(), cut, true, &any_high))
    long_line_ = LongLine::kIllFormed;
  else if (end)
    long_line_ = LongLine::kWellFormed;
  unchecked_.erase(0, long_line_ == LongLine::kUndecided ? cut : unchecked_.size());  // kept: what may go on
}

void Utf8LogLines::line_done() {
  held_.clear();
  long_line_ = LongLine::kShort;
  unchecked_.clear();
}

size_t Utf8LogLines::line_out(const char* bytes, size_t n, char* out) {
  if (long_line_ != LongLine::kIllFormed) return converter_.convert_line(bytes, n, out);
  std::memcpy(out, bytes, n);
  return n;
}

void Utf8LogLines::make_room(size_t n) {
  if (out_.size() < n) out_.resize(n);
}
