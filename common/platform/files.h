// Files: opening and reading them, at an offset too, and testing paths.
#ifndef DAVO_COMMON_PLATFORM_FILES_H
#define DAVO_COMMON_PLATFORM_FILES_H

#include <atomic>
#include <cstddef>
#include <string>

// What file_attributes answers for a path that cannot be found.
constexpr unsigned kFileNotFound = 0x100;
// Attribute bits of a path that exists.
constexpr unsigned kAttrReadOnly = 0x01;
constexpr unsigned kAttrDirectory = 0x10;
constexpr unsigned kAttrArchive = 0x20;

// kFileNotFound when the path cannot be found, otherwise its attribute
// bits (below kFileNotFound).
unsigned file_attributes(const char* path);

// Why a path cannot be found, in the system's words.
std::string missing_path_reason(const char* path);

// True when path names a file, not a directory, that opens for reading.
bool file_readable(const char* path);

// A file read from its start in chunks of the caller's size.
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  // Opens path for reading; false with the system's reason in error.
  bool open(const char* path, std::string* error);
  // Reads standard input; false with the system's reason in error.
  bool open_standard_input(std::string* error);
  // Reads up to n bytes into dest from where the file stands (the system
  // moves on, the object does not change): the count, 0 at the end, or -1
  // with the system's reason in error.
  long read(char* dest, size_t n, std::string* error) const;
  // Reads up to n bytes at offset into dest, in a regular file: the count,
  // 0 at the end, or -1 with the system's reason in error. Threads may
  // share one file for it.
  long read_at(unsigned long long offset, char* dest, size_t n, std::string* error) const;
  // The file's size in bytes, 0 when it has none (a directory, a pipe).
  unsigned long long size() const;
  // Where the next read starts, 0 in a file without offsets (a pipe).
  unsigned long long read_offset() const;
  // Makes the next read start at offset, in a file with offsets; a file
  // without them is left as it is.
  void set_read_offset(unsigned long long offset) const;

 private:
  int fd_ = -1;
};

// Reads up to n bytes at offset of a file in binary mode; the count read,
// or -1 when the file cannot be opened.
long read_file_at(const char* path, long offset, char* dest, size_t n);

// Test seam for the reads of every InputFile: while set, each read counts
// in reads, and a read that would reach byte fail_at or beyond fails with
// EIO instead.
struct ReadFault {
  unsigned long long fail_at = ~0ULL;
  std::atomic<int> reads{0};  // threads may share a file
};
void read_fault_script(ReadFault* fault);

#endif
