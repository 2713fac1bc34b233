// Digit fields: numbers written right-aligned into fixed template positions.
#ifndef DAVO_COMMON_DIGITS_H
#define DAVO_COMMON_DIGITS_H

#include <cstdint>

// Writes value's decimal digits leftwards from field[width - 1]; a value of
// 0 writes nothing, and digits beyond the field's width are dropped.
char* digits_into(uint16_t value, char* field, int width);

// The same for a 32-bit value.
void long_digits_into(uint32_t value, char* field, int width);

// The bytes that decimal_text writes at most for a width of 11 or less.
constexpr int kDecimalTextMax = 11;

// Writes value in decimal as "%*d" does with width: a '-' before a
// negative value, spaces before both up to width; the count written, no
// terminating NUL.
int decimal_text(int value, int width, char* out);

// A digit field of a line template: its first position and its width.
struct DigitField {
  int at;
  int width;
};

// Writes value into the field of line, as long_digits_into does.
// Inline: a table row fills seven.
inline void put_field(char* line, uint32_t value, const DigitField& field) {
  long_digits_into(value, line + field.at, field.width);
}

// Stores value into n bytes from dest (none when n <= 0); returns dest.
// The bars of the graphs are runs of one byte written over a template.
char* fill_bytes(int n, int value, char* dest);

// An ASCII digit, whatever the locale says.
inline bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

// Reads a command line's decimal integer as atol does: blanks and tabs, an
// optional sign, digits up to the first non-digit; 0 when there are none.
// Magnitudes saturate at 2^31 - 1, so that an absurd number never reads
// as a small one and is refused.
inline long read_decimal(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  const long kMax = 0x7FFFFFFFL;
  long value = 0;
  for (; is_decimal_digit(*p); ++p) {
    long digit = *p - '0';
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return negative ? -value : value;
}

// Reads a field of the log as the design's atoi and atol of Unsigned's
// width do: blanks and tabs, an optional sign, digits up to the first
// non-digit, every step wrapping modulo 2^width; 0 when there are none.
// Inline: the parser reads ten a line.
template <typename Unsigned>
inline Unsigned read_wrapping(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = (*p++ == '-');
  Unsigned value = 0;
  for (; is_decimal_digit(*p); ++p) value = static_cast<Unsigned>(value * 10u + static_cast<unsigned>(*p - '0'));
  return negative ? static_cast<Unsigned>(0u - value) : value;
}

// Two digits and then a byte that is not one, the way nearly every time
// field is written: read_wrapping's value without its loop. Reads no byte
// that read_wrapping would not.
inline bool is_two_digit_field(const char* text) {
  return is_decimal_digit(text[0]) && is_decimal_digit(text[1]) && !is_decimal_digit(text[2]);
}
inline int two_digit_value(const char* text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

// The same number cut to a 16-bit signed field, as a 16-bit atoi gives it:
// its value modulo 65536 (65541 reads as 5, -2147483647 as 1).
inline int16_t read_decimal16(const char* text) { return static_cast<int16_t>(read_wrapping<uint16_t>(text)); }

#endif
