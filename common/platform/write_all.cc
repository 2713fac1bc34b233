/*
 * Repeats write until the buffer is gone, since one call may take fewer bytes than it was offered.
 */
#include "common/platform/write_all.h"

#include <unistd.h>

#include <cerrno>

bool write_all(int fd, const char* data, size_t n, int* error) {
  while (n > 0) {
    ssize_t written = write(fd, data, n);
    if (written < 0) {
      if (errno == EINTR) continue;
      *error = errno;
      return false;
    }
    data += written;
    n -= static_cast<size_t>(written);
  }
  return true;
}

