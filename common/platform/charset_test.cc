#include "common/platform/charset.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <new>
#include <string>

namespace {

struct OpenFault {
  explicit OpenFault(int error) { converter_open_fault(error); }
  ~OpenFault() { converter_open_fault(0); }
};

// What converting one CP932 character says while openings fail with error.
std::string failure_of(int error) {
  SystemConverter converter(Charset::kUtf8, Charset::kCp932);  // opens nothing yet
  OpenFault fault(error);
  std::string out;
  try {
    converter.convert_char("\x93\x64", 2, &out);
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const NoConverter& missing) {
    return missing.what();
  }
  return "converted: " + out;
}

}  // namespace

// A converter that cannot be opened would turn every character into a
// replacement: its use throws instead, as out of memory where memory is
// the cause.
TEST(SystemConverter, ThatCannotOpenThrowsRatherThanReplacing) {
  struct rlimit limit;
  ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
  if (limit.rlim_cur != RLIM_INFINITY) GTEST_SKIP() << "the address space is limited: every failure is memory's";
  EXPECT_EQ(failure_of(ENOMEM), "out of memory");
  EXPECT_EQ(failure_of(EINVAL), "this system cannot convert CP932 to UTF-8");
  EXPECT_EQ(failure_of(0), "converted: " + std::string(u8"電"));
  // glibc says EINVAL when the converter's module finds no address space.
  struct rlimit just_below = {RLIM_INFINITY - 1, limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_AS, &just_below), 0);
  std::string limited = failure_of(EINVAL);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
  EXPECT_EQ(limited, "out of memory");
}
