// Taking a fuzz input apart: leading bytes that choose settings, lines,
// and a scratch file that holds the rest for code that reads a path.
#ifndef DAVO_FUZZ_FUZZ_INPUT_H
#define DAVO_FUZZ_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

// Reads an input front to back; past its end every byte reads as 0.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // The next byte, or 0 at the end.
  uint8_t byte();
  // The bytes up to the next LF (dropped), or to the end.
  std::string line();
  // Everything not yet taken.
  std::string rest();

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Writes bytes to this process's scratch file and returns its path; the
// file is removed when the process ends.
const char* scratch_file(const std::string& bytes);

#endif
