// The one loop that writes a whole buffer to a descriptor, shared by the
// output stream and the terminal's echo.
#ifndef DAVO_COMMON_PLATFORM_WRITE_ALL_H
#define DAVO_COMMON_PLATFORM_WRITE_ALL_H

#include <cstddef>

// False with the errno in *error when the bytes could not all be written.
bool write_all(int fd, const char* data, size_t n, int* error);

#endif
