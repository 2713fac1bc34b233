#include "common/format_pieces.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace {

std::string pieces;  // each piece as own[...] or data[...]

void own(const char* b, size_t n) { pieces += "own[" + std::string(b, n) + "]"; }
void data(const char* b, size_t n) { pieces += "data[" + std::string(b, n) + "]"; }

__attribute__((format(printf, 1, 2))) std::string split(const char* format, ...) {
  pieces.clear();
  va_list args;
  va_start(args, format);
  format_pieces({own, data}, format, args);
  va_end(args);
  return pieces;
}

}  // namespace

TEST(FormatPieces, TellsTheFormatFromItsArguments) {
  EXPECT_EQ(split("path = %s\n", "a\nb"), "own[path = ]data[a\nb]own[\n]");
  EXPECT_EQ(split("100%% %c!", 'x'), "own[100]own[%]own[ ]data[x]own[!]");
  EXPECT_EQ(split("%-5s|%5.2s|", "ab", "xyz"), "data[ab   ]own[|]data[   xy]own[|]");
  EXPECT_EQ(split("%.*s/%*d", 2, "abc", 4, 7), "data[ab]own[/]data[   7]");
  EXPECT_EQ(split("%ld %zu %lld %u %x %hd", -5L, static_cast<size_t>(7), 1LL << 40, 4000000000u, 255, static_cast<short>(-2)),
            "data[-5]own[ ]data[7]own[ ]data[1099511627776]own[ ]data[4000000000]own[ ]data[ff]own[ ]data[-2]");
  EXPECT_EQ(split("%.1f", 2.25), "data[2.2]");
  std::string wide(100, 'w');
  EXPECT_EQ(split("%s", wide.c_str()), "data[" + wide + "]");
}
