#include "common/digits.h"

char* digits_into(uint16_t value, char* field, int width) {
  long_digits_into(value, field, width);
  return field;
}

namespace {

// "00" to "99": the digits of a row's figures go two a division.
const char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

void long_digits_into(uint32_t value, char* field, int width) {
  int end = width;  // one past the next digit to write
  for (; value >= 10 && end >= 2; end -= 2) {
    const char* pair = kDigitPairs + 2 * (value % 100);
    value /= 100;
    field[end - 1] = pair[1];
    field[end - 2] = pair[0];
  }
  // One digit left, or one position: the rest is dropped.
  if (value != 0 && end >= 1) field[end - 1] = static_cast<char>('0' + value % 10);
}

int decimal_text(int value, int width, char* out) {
  // In unsigned, so that the magnitude of the most negative int fits.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  int digits = 1;
  for (uint32_t rest = magnitude; rest >= 10; rest /= 10) ++digits;
  int n = digits + (value < 0 ? 1 : 0);
  int at = 0;
  for (; at < width - n; ++at) out[at] = ' ';
  if (value < 0) out[at++] = '-';
  out[at] = '0';  // the one digit of 0, which long_digits_into leaves alone
  long_digits_into(magnitude, out + at, digits);
  return at + digits;
}

char* fill_bytes(int n, int value, char* dest) {
  for (int i = 0; i < n; ++i) dest[i] = static_cast<char>(value);
  return dest;
}
