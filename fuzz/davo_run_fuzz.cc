// A whole davo run in-process. Input: the first line holds the option
// words (split at spaces), the rest is the log; the log's path comes first
// on the command line, so no word can name another file to read. Output is
// captured and every pause answered by the end of input.
#include <cstdint>
#include <string>
#include <vector>

#include "common/platform/output.h"
#include "common/platform/terminal.h"
#include "fuzz/fuzz_input.h"
#include "report/tally/accumulators.h"
#include "report/davo_main.h"
#include "report/options.h"
#include "tests/support/argv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  std::string options = in.line();
  std::vector<std::string> words = {"davo", scratch_file(in.rest())};
  size_t start = 0;
  while (start <= options.size()) {
    size_t end = options.find(' ', start);
    if (end == std::string::npos) end = options.size();
    if (end > start) words.push_back(options.substr(start, end - start));
    start = end + 1;
  }
  Argv argv(words);

  std::string screen;
  std::string no_keys;
  out_capture(&screen);
  key_script(&no_keys);
  davo_main(argv.argc(), argv.argv());
  key_script(nullptr);
  out_capture(nullptr);
  return 0;
}
