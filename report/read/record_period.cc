/*
 * Reads a date by fixed positions, testing its shape, then its digits, the calendar and last the
 * years a DosDate holds. The first test to fail picks the reason, and date is written only on
 * success.
 */
#include "report/read/record_period.h"

#include <cctype>

namespace {

const char kFormats[] = "the date is not yyyy/mm/dd, yyyy-mm-dd, yyyy/mm or yyyy-mm";

// The number of the n digits at text[at], or -1 when one is no digit.
int digits_at(const std::string& text, size_t at, size_t n) {
  int value = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

bool read_period_date(const std::string& text, bool as_end, DosDate* date, std::string* why) {
  bool whole_month = text.size() == 7;
  char separator = text.size() > 4 ? text[4] : '\0';
  // The size test comes first, so text[7] is read only when there are 10 characters.
  if ((text.size() != 10 && !whole_month) || (separator != '/' && separator != '-') ||
      (!whole_month && text[7] != separator)) {
    *why = kFormats;
    return false;
  }
  int year = digits_at(text, 0, 4);
  int month = digits_at(text, 5, 2);
  int day = whole_month ? 1 : digits_at(text, 8, 2);
  if (year < 0 || month < 0 || day < 0) {
    *why = kFormats;
    return false;
  }
  // The month is checked before days_in_month is asked about it.
  if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) {
    *why = "no such day";
    return false;
  }
  // "1994/02" becomes day 28 as an end and stays day 1 as a begin.
  if (whole_month && as_end) day = days_in_month(year, month);
  if (year < 1980 || year > 2107) {
    *why = "a log's dates run from 1980 to 2107";
    return false;
  }
  *date = date_of(year, month, day);
  return true;
}
