#include "common/format_pieces.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

namespace {

// Formats one conversion spec (with its '*' values first) and hands it on.
template <typename T>
void put_conversion(const PieceWriters& writers, const std::string& spec, int stars, const int* star, T value) {
  char small[64];
  auto format = [&](char* dest, size_t size) {
    if (stars == 0) return std::snprintf(dest, size, spec.c_str(), value);
    if (stars == 1) return std::snprintf(dest, size, spec.c_str(), star[0], value);
    return std::snprintf(dest, size, spec.c_str(), star[0], star[1], value);
  };
  int n = format(small, sizeof small);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    writers.data(small, static_cast<size_t>(n));
    return;
  }
  std::string text(static_cast<size_t>(n) + 1, '\0');
  format(&text[0], text.size());
  writers.data(text.data(), static_cast<size_t>(n));
}

}  // namespace

void format_pieces(const PieceWriters& writers, const char* format, va_list args) {
  const char* p = format;
  while (*p != '\0') {
    const char* percent = std::strchr(p, '%');
    size_t own = percent != nullptr ? static_cast<size_t>(percent - p) : std::strlen(p);
    if (own > 0) writers.own(p, own);
    if (percent == nullptr) return;
    p = percent + 1;
    if (*p == '%') {
      writers.own(p, 1);
      ++p;
      continue;
    }
    int stars = 0;
    int star[2] = {0, 0};
    // Flags, width and precision; a '*' takes an int argument.
    while (*p != '\0' && std::strchr("-+ #0123456789.*", *p) != nullptr) {
      if (*p == '*' && stars < 2) star[stars++] = va_arg(args, int);
      ++p;
    }
    const char* length = p;
    while (*p != '\0' && std::strchr("hlLqjzt", *p) != nullptr) ++p;
    std::string size(length, static_cast<size_t>(p - length));
    char conversion = *p;
    if (conversion == '\0') return;
    ++p;
    std::string spec(percent, static_cast<size_t>(p - percent));
    bool is_long = size == "l", is_long_long = size == "ll" || size == "q";
    bool is_size = size == "z", is_max = size == "j", is_diff = size == "t";
    switch (conversion) {
      case 'd':
      case 'i':
        if (is_long) put_conversion(writers, spec, stars, star, va_arg(args, long));
        else if (is_long_long) put_conversion(writers, spec, stars, star, va_arg(args, long long));
        else if (is_size) put_conversion(writers, spec, stars, star, va_arg(args, std::make_signed<size_t>::type));
        else if (is_max) put_conversion(writers, spec, stars, star, va_arg(args, intmax_t));
        else if (is_diff) put_conversion(writers, spec, stars, star, va_arg(args, ptrdiff_t));
        else put_conversion(writers, spec, stars, star, va_arg(args, int));  // hh and h arrive as int
        break;
      case 'u':
      case 'o':
      case 'x':
      case 'X':
        if (is_long) put_conversion(writers, spec, stars, star, va_arg(args, unsigned long));
        else if (is_long_long) put_conversion(writers, spec, stars, star, va_arg(args, unsigned long long));
        else if (is_size) put_conversion(writers, spec, stars, star, va_arg(args, size_t));
        else if (is_max) put_conversion(writers, spec, stars, star, va_arg(args, uintmax_t));
        else if (is_diff) put_conversion(writers, spec, stars, star, va_arg(args, std::make_unsigned<ptrdiff_t>::type));
        else put_conversion(writers, spec, stars, star, va_arg(args, unsigned));
        break;
      case 'c':
        put_conversion(writers, spec, stars, star, va_arg(args, int));
        break;
      case 's':
        put_conversion(writers, spec, stars, star, va_arg(args, const char*));
        break;
      case 'p':
        put_conversion(writers, spec, stars, star, va_arg(args, void*));
        break;
      case 'n':
        va_arg(args, void*);
        break;
      default:  // the floating-point conversions
        if (size == "L") put_conversion(writers, spec, stars, star, va_arg(args, long double));
        else put_conversion(writers, spec, stars, star, va_arg(args, double));
        break;
    }
  }
}
