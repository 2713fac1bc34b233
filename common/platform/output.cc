#include "common/platform/output.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/platform/write_all.h"

namespace {

// Bytes held back until a flush: the reports write many small pieces, each
// a copy here, and a full buffer goes out in one write.
const size_t kHeldSize = 16384;
char held_bytes[kHeldSize];
size_t held_count = 0;
// True once the exit flush is registered.
bool exit_flush_registered = false;
// What a writer above holds back until the end, or null.
void (*finish_above)() = nullptr;
// The errno of the first failed write to stdout, 0 while none failed.
int output_error = 0;
// The test seam's sink, null while the bytes go to stdout.
std::string* capture_sink = nullptr;

// Writes n bytes to stdout unless a write failed before: after a failure
// the rest is dropped, the stream has lost bytes already.
void write_out(const char* bytes, size_t n) {
  if (output_error == 0) write_all(STDOUT_FILENO, bytes, n, &output_error);
}

void flush_at_exit() {
  if (finish_above != nullptr) finish_above();
  out_flush();
}

// Holds n bytes for stdout: a buffer they do not fit in goes out first,
// and a piece larger than the whole buffer goes out at once.
void hold_bytes(const char* bytes, size_t n) {
  if (capture_sink != nullptr) {
    capture_sink->append(bytes, n);
    return;
  }
  if (!exit_flush_registered) {
    exit_flush_registered = true;
    std::atexit(flush_at_exit);
  }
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

}  // namespace

void out_hold(const char* bytes, size_t n) {
  // The common case, a row's piece that fits: one copy.
  if (exit_flush_registered && capture_sink == nullptr && n <= kHeldSize - held_count) {
    std::memcpy(held_bytes + held_count, bytes, n);
    held_count += n;
    return;
  }
  hold_bytes(bytes, n);
}

void out_flush() {
  write_out(held_bytes, held_count);
  held_count = 0;
}

void out_at_end(void (*finish)()) { finish_above = finish; }

int out_close(const char* program) {
  if (capture_sink != nullptr) return 0;
  flush_at_exit();
  if (output_error == 0) return 0;
  std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(output_error));
  return 1;
}

bool out_failed() { return output_error != 0; }

bool out_is_terminal() { return capture_sink == nullptr && isatty(STDOUT_FILENO); }

bool out_captured() { return capture_sink != nullptr; }

void out_capture(std::string* sink) { capture_sink = sink; }

void err_put(const char* bytes, size_t n) {
  int ignored = 0;
  write_all(STDERR_FILENO, bytes, n, &ignored);
}

bool err_is_terminal() { return isatty(STDERR_FILENO); }
