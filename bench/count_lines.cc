// count_lines FILE [THREADS [read]]: the yardsticks of how fast a log can
// be read here. The file is cut into THREADS equal parts (default 8), each
// read on a thread of its own in 64 KiB blocks at their offsets and its
// line feeds counted with memchr; prints the count. Nothing is parsed:
// what a reader of the whole file can do at best on this machine. With
// read, the blocks are only read, nothing counted (prints 0): the limit
// of reading alone.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/platform/files.h"

namespace {

// The fastest block of 64 KiB, 128 KiB, 256 KiB, 512 KiB and 1 MiB: a
// block that stays in the core's cache is counted where it was copied to.
// 10,000,000 generated lines, 8 pinned CPUs, 25 alternated runs, load
// about 60: 64 KiB took 0.94 of the time of 1 MiB, 128 KiB 0.93, and 64
// KiB 0.98 of 128 KiB.
const size_t kBlockBytes = 64 << 10;

struct Part {
  unsigned long long begin = 0;
  unsigned long long end = 0;
  unsigned long long lines = 0;
  std::string error;
};

void count_part(const InputFile* file, bool count, Part* part) {
  std::unique_ptr<char[]> block(new char[kBlockBytes]);
  for (unsigned long long at = part->begin; at < part->end;) {
    unsigned long long left = part->end - at;
    long got = file->read_at(at, block.get(), left < kBlockBytes ? left : kBlockBytes, &part->error);
    if (got <= 0) return;
    at += static_cast<unsigned long long>(got);
    if (!count) continue;
    const char* p = block.get();
    const char* end = p + got;
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr) {
      ++part->lines;
      ++p;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "read") != 0)) {
    std::fprintf(stderr, "usage: count_lines FILE [THREADS [read]]\n");
    return 2;
  }
  bool count = argc < 4;
  int threads = argc > 2 ? std::atoi(argv[2]) : 8;
  if (threads < 1) threads = 1;
  InputFile file;
  std::string error;
  if (!file.open(argv[1], &error)) {
    std::fprintf(stderr, "count_lines: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  unsigned long long size = file.size();
  std::vector<Part> parts(static_cast<size_t>(threads));
  for (size_t k = 0; k < parts.size(); ++k) {
    parts[k].begin = size / parts.size() * k;
    parts[k].end = k + 1 == parts.size() ? size : size / parts.size() * (k + 1);
  }
  std::vector<std::thread> running;
  for (size_t k = 1; k < parts.size(); ++k) running.emplace_back(count_part, &file, count, &parts[k]);
  count_part(&file, count, &parts[0]);
  for (std::thread& t : running) t.join();
  unsigned long long lines = 0;
  for (const Part& part : parts) {
    if (!part.error.empty()) {
      std::fprintf(stderr, "count_lines: %s: %s\n", argv[1], part.error.c_str());
      return 1;
    }
    lines += part.lines;
  }
  std::printf("%llu\n", lines);
  return 0;
}
