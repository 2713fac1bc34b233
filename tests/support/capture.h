// The console's bytes from code run inside a test.
#ifndef DAVO_TESTS_SUPPORT_CAPTURE_H
#define DAVO_TESTS_SUPPORT_CAPTURE_H

#include <string>

#include "common/platform/output.h"

// Everything the console wrote while f ran.
template <typename F>
std::string captured_output(F f) {
  std::string out;
  out_capture(&out);
  f();
  out_capture(nullptr);
  return out;
}

#endif
