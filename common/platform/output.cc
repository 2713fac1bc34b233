#include "common/platform/output.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/platform/write_all.h"
#include "common/terminal_text.h"

namespace {

// Bytes held back until a flush: the reports write many small pieces, each
// a copy here, and a full buffer goes out in one write.
const size_t kHeldSize = 16384;
char held_bytes[kHeldSize];
size_t held_count = 0;
// True while the bytes go out as they are (no capture, no conversion) and
// the exit flush is registered: then out_write only copies.
bool plain_stream = false;
// The UTF-8 form of one piece on its way to a UTF-8 terminal.
std::string converted;
// Set by out_plain_text; kept to the very end, as the converter below.
PlainText* plain_text = nullptr;
// The errno of the first failed write to stdout, 0 while none failed.
int output_error = 0;
// The test seam's sink, null while the bytes go to stdout.
std::string* capture_sink = nullptr;

// True when fd is a terminal whose locale types UTF-8.
bool is_utf8_terminal(int fd) {
  if (!isatty(fd)) return false;
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = current != nullptr ? current : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

// The converter for a UTF-8 terminal, or null where the bytes go out as they are.
SjisToUtf8* terminal_converter() {
  // Kept to the very end: the exit flush still needs it.
  static SjisToUtf8* converter = is_utf8_terminal(STDOUT_FILENO) ? new SjisToUtf8 : nullptr;
  return converter;
}

// Writes n bytes to stdout unless a write failed before: after a failure
// the rest is dropped, the stream has lost bytes already.
void write_out(const char* bytes, size_t n) {
  if (output_error == 0) write_all(STDOUT_FILENO, bytes, n, &output_error);
}

// Holds n bytes for stdout: a buffer they do not fit in goes out first,
// and a piece larger than the whole buffer goes out at once.
void hold_bytes(const char* bytes, size_t n) {
  if (n > kHeldSize - held_count) {
    out_flush();
    if (n > kHeldSize) {
      write_out(bytes, n);
      return;
    }
  }
  std::memcpy(held_bytes + held_count, bytes, n);
  held_count += n;
}

void flush_at_exit() {
  if (plain_text != nullptr) {
    converted.clear();
    plain_text->finish(&converted);
    hold_bytes(converted.data(), converted.size());
  } else if (SjisToUtf8* converter = terminal_converter()) {
    converted.clear();
    converter->finish(&converted);
    hold_bytes(converted.data(), converted.size());
  }
  out_flush();
}

void register_exit_flush() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(flush_at_exit);
  }
}

// True when stdout is a terminal of another character set than UTF-8
// (CP932): the bytes go out as they are, but not the control bytes of data.
bool other_terminal() {
  static const bool other = isatty(STDOUT_FILENO) && terminal_converter() == nullptr;
  return other;
}

// Holds bytes for standard output, converted for a UTF-8 terminal when
// they are Shift-JIS; on a terminal and in plain text the control bytes
// of data show as their substitutes.
void hold_output(const char* bytes, size_t n, bool shift_jis, bool from_data) {
  if (capture_sink != nullptr) {
    capture_sink->append(bytes, n);
    return;
  }
  register_exit_flush();
  converted.clear();
  if (plain_text != nullptr) {
    if (!shift_jis) {
      hold_bytes(bytes, n);
      return;
    }
    plain_text->convert(bytes, n, &converted, from_data);
  } else if (SjisToUtf8* converter = terminal_converter()) {
    if (!shift_jis) {
      hold_bytes(bytes, n);
      return;
    }
    converter->convert(bytes, n, &converted, from_data);
  } else if (other_terminal()) {
    if (!from_data) {
      hold_bytes(bytes, n);
      return;
    }
    substitute_controls(bytes, n, kControlSubstituteCp932, &converted);
  } else {
    plain_stream = true;
    hold_bytes(bytes, n);
    return;
  }
  hold_bytes(converted.data(), converted.size());
}

}  // namespace

void out_capture(std::string* sink) {
  capture_sink = sink;
  plain_stream = false;  // until hold_output looks again
}

namespace {

// The common case, a row's piece on its way out as it is: one copy. False
// where the bytes need more.
inline bool held_as_they_are(const char* bytes, size_t n) {
  if (!plain_stream || n > kHeldSize - held_count) return false;
  std::memcpy(held_bytes + held_count, bytes, n);
  held_count += n;
  return true;
}

}  // namespace

void out_write(const char* bytes, size_t n) {
  if (!held_as_they_are(bytes, n)) hold_output(bytes, n, true, false);
}

void out_write_data(const char* bytes, size_t n) {
  if (!held_as_they_are(bytes, n)) hold_output(bytes, n, true, true);
}

void out_plain_text() {
  if (plain_text == nullptr) plain_text = new PlainText;
  plain_stream = false;
}

void out_flush() {
  write_out(held_bytes, held_count);
  held_count = 0;
}

int out_close(const char* program) {
  if (capture_sink != nullptr) return 0;
  flush_at_exit();
  if (output_error == 0) return 0;
  std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(output_error));
  return 1;
}

bool out_failed() { return output_error != 0; }

void out_write_verbatim(const std::string& bytes) { hold_output(bytes.data(), bytes.size(), false, false); }

void err_write(const std::string& sjis, bool from_data) {
  if (!is_utf8_terminal(STDERR_FILENO)) {
    err_write_bytes(sjis.data(), sjis.size(), from_data);
    return;
  }
  SjisToUtf8 converter;
  std::string text;
  converter.convert(sjis.data(), sjis.size(), &text, from_data);
  converter.finish(&text);
  int ignored = 0;
  write_all(STDERR_FILENO, text.data(), text.size(), &ignored);
}

void err_write_bytes(const char* bytes, size_t n, bool from_data) {
  int ignored = 0;
  if (!from_data || !isatty(STDERR_FILENO)) {
    write_all(STDERR_FILENO, bytes, n, &ignored);
    return;
  }
  std::string shown;
  substitute_controls(bytes, n, is_utf8_terminal(STDERR_FILENO) ? kControlSubstitute : kControlSubstituteCp932, &shown);
  write_all(STDERR_FILENO, shown.data(), shown.size(), &ignored);
}

bool out_is_terminal() { return capture_sink == nullptr && isatty(STDOUT_FILENO); }
