// Tests that run davo under a limit of its address space.
#ifndef DAVO_TESTS_SUPPORT_ADDRESS_LIMIT_H
#define DAVO_TESTS_SUPPORT_ADDRESS_LIMIT_H

#include <gtest/gtest.h>

// Skips the test, with the reason, in a sanitizer build.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SKIP_WHERE_NO_ADDRESS_LIMIT_FITS() \
  GTEST_SKIP() << "the sanitizers reserve terabytes of address space: no limit fits them"
#else
#define SKIP_WHERE_NO_ADDRESS_LIMIT_FITS() static_cast<void>(0)
#endif

#endif
