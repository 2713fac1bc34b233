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

// Holds bytes for standard output, converted for a UTF-8 terminal when
// they are Shift-JIS.
void hold_output(const char* bytes, size_t n, bool shift_jis) {
  if (capture_sink != nullptr) {
    capture_sink->append(bytes, n);
    return;
  }
  register_exit_flush();
  if (plain_text != nullptr) {
    if (shift_jis) {
      converted.clear();
      plain_text->convert(bytes, n, &converted);
      hold_bytes(converted.data(), converted.size());
    } else {
      hold_bytes(bytes, n);
    }
    return;
  }
  SjisToUtf8* converter = terminal_converter();
  plain_stream = converter == nullptr;
  if (shift_jis && converter != nullptr) {
    converted.clear();
    converter->convert(bytes, n, &converted);
    hold_bytes(converted.data(), converted.size());
  } else {
    hold_bytes(bytes, n);
  }
}

}  // namespace

void out_capture(std::string* sink) {
  capture_sink = sink;
  plain_stream = false;  // until hold_output looks again
}

void out_write(const char* bytes, size_t n) {
  // The common case, a row's piece on its way out as it is: one copy.
  if (plain_stream && n <= kHeldSize - held_count) {
    std::memcpy(held_bytes + held_count, bytes, n);
    held_count += n;
    return;
  }
  hold_output(bytes, n, true);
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

void out_write_verbatim(const std::string& bytes) { hold_output(bytes.data(), bytes.size(), false); }

void err_write(const std::string& sjis) {
  int ignored = 0;
  if (!is_utf8_terminal(STDERR_FILENO)) {
    write_all(STDERR_FILENO, sjis.data(), sjis.size(), &ignored);
    return;
  }
  std::string text = sjis_to_utf8(sjis);
  write_all(STDERR_FILENO, text.data(), text.size(), &ignored);
}

bool out_is_terminal() { return capture_sink == nullptr && isatty(STDOUT_FILENO); }
