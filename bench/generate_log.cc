// generate_log LINES NAMES [SEED [daily]]: writes a generated call log to
// stdout; with daily, each record is dated a day after the one before.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/log_generator.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5 || (argc == 5 && std::strcmp(argv[4], "daily") != 0)) {
    std::fprintf(stderr, "usage: generate_log LINES NAMES [SEED [daily]]\n");
    return 2;
  }
  LogShape shape;
  shape.lines = std::strtoull(argv[1], nullptr, 10);
  shape.names = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  shape.seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
  shape.day_every_line = argc > 4;
  if (shape.names == 0) shape.names = 1;
  LogGenerator generator(shape);
  std::string block;
  int rval = 0;
  while (generator.next_line(&block)) {
    if (block.size() < (1 << 20)) continue;
    if (std::fwrite(block.data(), 1, block.size(), stdout) != block.size()) rval = 1;
    block.clear();
  }
  if (std::fwrite(block.data(), 1, block.size(), stdout) != block.size()) rval = 1;
  if (std::fflush(stdout) != 0) rval = 1;
  if (rval != 0) std::perror("generate_log");
  return rval;
}
