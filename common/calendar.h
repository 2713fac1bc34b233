// Dates as MS-DOS packs them, times in whole minutes, days in a month.
#ifndef DAVO_COMMON_CALENDAR_H
#define DAVO_COMMON_CALENDAR_H

#include <cstdint>

#include "common/digits.h"

// (year - 1980) * 512 + month * 32 + day; day 0 names a whole month.
using DosDate = uint16_t;

// An accounting month: a DosDate with day 0, equal for two dates of the
// same month.
using MonthKey = DosDate;

// The date of year, month and day fields, each as it stands (wrapping as
// the packed form does).
constexpr DosDate date_of(int year, int month, int day) {
  return static_cast<DosDate>((year - 1980) * 512 + month * 32 + day);
}

// The full year of a date, 1980 to 2107.
constexpr int date_year(DosDate date) { return date / 512 + 1980; }
// The month field of a date, 0 to 15 (1 to 12 in a valid date).
constexpr int date_month(DosDate date) { return (date / 32) % 16; }
// The day field of a date, 0 to 31 (0 in a MonthKey).
constexpr int date_day(DosDate date) { return date % 32; }

// The today buffer with year (low byte first), day, month and weekday in
// its first five bytes.
char* date_today_raw();

// Today as "yyyy/mm/dd(wd)" with space-padded month and day.
char* today_text();

// Year, month and day read from positions 0, 5 and 8 of text.
inline DosDate date_parse(const char* text) {
  uint16_t year = read_wrapping<uint16_t>(text);
  uint16_t month = read_wrapping<uint16_t>(text + 5);
  uint16_t day = read_wrapping<uint16_t>(text + 8);
  return date_of(year, month, day);
}

// Writes year, month and day digits at offsets 0, 5 and 8 of the template.
char* date_format(DosDate date, char* templ);

// hh:mm:ss at positions 0, 3, 6 as minutes, seconds rounded half up.
inline uint16_t hms_to_minutes(const char* text) {
  if (is_two_digit_field(text) && is_two_digit_field(text + 3) && is_two_digit_field(text + 6))
    return static_cast<uint16_t>(two_digit_value(text) * 60 + two_digit_value(text + 3) +
                                 (two_digit_value(text + 6) + 30) / 60);
  uint16_t hours = read_wrapping<uint16_t>(text);
  uint16_t minutes = read_wrapping<uint16_t>(text + 3);
  uint16_t seconds = read_wrapping<uint16_t>(text + 6);
  return static_cast<uint16_t>(hours * 60 + minutes + static_cast<uint16_t>(seconds + 30) / 60);
}

// Writes hours and minutes at offsets 0 and 3 of the template.
char* minutes_format(uint16_t minutes, char* templ);

// Days of the month, with month 0 and 13 brought into the next year;
// defined for any year and month.
int days_in_month(int year, int month);

// True when month and day name a day of the calendar in year.
inline bool is_calendar_day(long year, long month, long day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(static_cast<int>(year), static_cast<int>(month));
}

#endif
