/*
 * Splits a fuzz input through one cursor that only moves forward, so the order of calls decides
 * what each gets, and writes bytes to a scratch file.
 */
#include "fuzz/fuzz_input.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

uint8_t FuzzInput::byte() { return at_ < size_ ? data_[at_++] : 0; }

std::string FuzzInput::line() {
  size_t start = at_;
  while (at_ < size_ && data_[at_] != '\n') ++at_;
  std::string text(reinterpret_cast<const char*>(data_ + start), at_ - start);
  // Skips the LF only if one was found, so at_ never passes size_ and the subtraction in rest()
  // cannot wrap.
  if (at_ < size_) ++at_;
  return text;
}

std::string FuzzInput::rest() {
  std::string text(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
  at_ = size_;
  return text;
}

namespace {

std::string& scratch_path() {
  // One name a process, so that fuzzers running side by side never share it.
  static std::string& path = *new std::string([] {
    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/davo-fuzz-" +
                       std::to_string(std::random_device{}()) + ".log";
    // The string is never deleted, so the path is still readable when this handler runs at exit.
    std::atexit([] { std::remove(scratch_path().c_str()); });
    return name;
  }());
  return path;
}

}  // namespace

const char* scratch_file(const std::string& bytes) {
  const std::string& path = scratch_path();
  // The temporary stream closes at the end of this statement, before the path is returned to a
  // reader.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.c_str();
}
