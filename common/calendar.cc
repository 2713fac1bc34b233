/*
 * Writes packed dates, minute counts and the local date as digits, and finds the length of a
 * month. The two today functions share one static buffer: today_text has date_today_raw fill it
 * with numbers, takes them out, then writes the text over them, so each call overwrites what an
 * earlier one returned. The format functions write into the caller's template and return it.
 */
#include "common/calendar.h"

#include <cstdint>
#include <cstdio>

#include "common/digits.h"
#include "common/platform/today.h"

namespace {

// Two letters per weekday, Sunday first.
const char kWeekdays[] = "SnMoTuWeThFrSa";

const unsigned char kDaysPerMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

char today_buffer[15] = "0000/00/00(mm)";

}  // namespace

char* date_today_raw() {
  LocalDate now = local_today();
  today_buffer[0] = static_cast<char>(now.year & 0xFF);
  today_buffer[1] = static_cast<char>((now.year >> 8) & 0xFF);
  today_buffer[2] = static_cast<char>(now.day);
  today_buffer[3] = static_cast<char>(now.month);
  today_buffer[4] = static_cast<char>(now.weekday);
  return today_buffer;
}

char* today_text() {
  // Read as unsigned: 1994 is 0x07CA, and its low byte 0xCA would be negative in a signed char.
  const unsigned char* raw = reinterpret_cast<const unsigned char*>(date_today_raw());
  int year = raw[0] | (raw[1] << 8);
  int day = raw[2];
  int month = raw[3];
  // The remainder keeps the index within the seven weekday names.
  int weekday = raw[4] % 7;
  char text[32];
  std::snprintf(text, sizeof text, "%4d/%2d/%2d(%2.2s)", year, month, day, kWeekdays + 2 * weekday);
  std::snprintf(today_buffer, sizeof today_buffer, "%.14s", text);
  return today_buffer;
}

char* date_format(DosDate date, char* templ) {
  digits_into(static_cast<uint16_t>(date_year(date)), templ, 4);
  digits_into(static_cast<uint16_t>(date_month(date)), templ + 5, 2);
  digits_into(static_cast<uint16_t>(date_day(date)), templ + 8, 2);
  return templ;
}

char* minutes_format(uint16_t minutes, char* templ) {
  digits_into(static_cast<uint16_t>(minutes / 60), templ, 2);
  digits_into(static_cast<uint16_t>(minutes % 60), templ + 3, 2);
  return templ;
}

// Month 13 of 1994 is number 180 counted from January 1980; 180 / 12 and 180 % 12 make it January
// 1995.
int days_in_month(int year, int month) {
  // In 64 bits, which no int year and month can overflow.
  int64_t months = (static_cast<int64_t>(year) - 1980) * 12 + month - 1;
  if (months < 0) return 31;  // before January 1980: December 1979
  uint16_t t = static_cast<uint16_t>(months);
  int full_year = t / 12 + 1980;
  int index = t % 12;
  if (index != 1) return kDaysPerMonth[index];
  bool leap = full_year % 4 == 0 && (full_year % 100 != 0 || full_year % 400 == 0);
  return leap ? 29 : 28;
}
