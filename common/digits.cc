#include "common/digits.h"

char* digits_into(uint16_t value, char* field, int width) {
  long_digits_into(value, field, width);
  return field;
}

void long_digits_into(uint32_t value, char* field, int width) {
  for (int i = width - 1; i >= 0 && value != 0; --i) {
    field[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

void put_field(char* line, uint32_t value, const DigitField& field) {
  long_digits_into(value, line + field.at, field.width);
}

char* fill_bytes(int n, int value, char* dest) {
  for (int i = 0; i < n; ++i) dest[i] = static_cast<char>(value);
  return dest;
}

int16_t read_decimal16(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  uint16_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(*p - '0'));
  if (negative) value = static_cast<uint16_t>(0u - value);
  return static_cast<int16_t>(value);
}
