/*
 * Tests paths and reads files through descriptors opened close-on-exec, so a started program does
 * not inherit them. An InputFile holds its descriptor until the destructor closes it; its
 * sequential and positioned reads both go through count_read, which asks the shared fault pointer
 * first and repeats a read that a signal interrupted. read_file_at opens and closes a descriptor
 * of its own and bypasses that seam.
 */
#include "common/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The test seam's faults, null while reads go through untouched.
ReadFault* read_fault = nullptr;

}  // namespace

void read_fault_script(ReadFault* fault) { read_fault = fault; }

unsigned file_attributes(const char* path) {
  struct stat info;
  if (stat(path, &info) != 0) return kFileNotFound;
  unsigned attributes = S_ISDIR(info.st_mode) ? kAttrDirectory : kAttrArchive;
  // Looks only at the owner's write bit, not at whether this process may write: a file of mode
  // 0444 gives 0x20 | 0x01 = 0x21.
  if ((info.st_mode & S_IWUSR) == 0) attributes |= kAttrReadOnly;
  return attributes;
}

std::string missing_path_reason(const char* path) {
  struct stat info;
  if (stat(path, &info) == 0) return std::string();
  return std::strerror(errno);
}

bool file_readable(const char* path) {
  unsigned attributes = file_attributes(path);
  // Reading 0 bytes only opens and closes the file, so the null dest is not touched.
  return attributes != kFileNotFound && (attributes & kAttrDirectory) == 0 && read_file_at(path, 0, nullptr, 0) >= 0;
}

InputFile::~InputFile() {
  if (fd_ >= 0) close(fd_);
}

bool InputFile::open(const char* path, std::string* error) {
  fd_ = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) *error = std::strerror(errno);
  return fd_ >= 0;
}

namespace {

// The count a read returns, tried again after a signal; -1 with the
// system's reason in *error. A read of n bytes at offset first asks the
// test seam.
template <typename Read>
long count_read(Read read, unsigned long long offset, size_t n, std::string* error) {
  if (read_fault != nullptr) {
    ++read_fault->reads;
    // The last byte wanted is offset + n - 1: with fail_at 4096, a read of 4096 bytes at 0 passes,
    // while one more byte fails.
    if (n > 0 && offset + n > read_fault->fail_at) {
      *error = std::strerror(EIO);
      return -1;
    }
  }
  for (;;) {
    ssize_t got = read();
    if (got >= 0) return static_cast<long>(got);
    if (errno != EINTR) {
      *error = std::strerror(errno);
      return -1;
    }
  }
}

}  // namespace

bool InputFile::open_standard_input(std::string* error) {
  // Takes a duplicate so that the destructor closes the copy and leaves standard input open; both
  // share one file offset.
  fd_ = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
  if (fd_ < 0) *error = std::strerror(errno);
  return fd_ >= 0;
}

long InputFile::read(char* dest, size_t n, std::string* error) const {
  unsigned long long offset = 0;
  // The position matters only to the seam, so ordinary reads are spared this system call.
  if (read_fault != nullptr) offset = static_cast<unsigned long long>(lseek(fd_, 0, SEEK_CUR));
  return count_read([&] { return ::read(fd_, dest, n); }, offset, n, error);
}

long InputFile::read_at(unsigned long long offset, char* dest, size_t n, std::string* error) const {
  // pread leaves the shared file offset alone, which lets threads read through one descriptor.
  return count_read([&] { return pread(fd_, dest, n, static_cast<off_t>(offset)); }, offset, n, error);
}

unsigned long long InputFile::size() const {
  struct stat status;
  if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  return static_cast<unsigned long long>(status.st_size);
}

unsigned long long InputFile::read_offset() const {
  // On a pipe lseek gives -1, which becomes 0 here.
  off_t offset = lseek(fd_, 0, SEEK_CUR);
  return offset > 0 ? static_cast<unsigned long long>(offset) : 0;
}

void InputFile::set_read_offset(unsigned long long offset) const {
  lseek(fd_, static_cast<off_t>(offset), SEEK_SET);
}

long read_file_at(const char* path, long offset, char* dest, size_t n) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  size_t got = 0;
  // One pread may return less than asked, so the loop goes on until n bytes, the end or an error;
  // an error after opening ends it with the count so far, not -1.
  while (got < n) {
    ssize_t r = pread(fd, dest + got, n - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  close(fd);
  return static_cast<long>(got);
}
