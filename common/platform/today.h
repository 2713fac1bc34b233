// Today's date from the local clock.
#ifndef DAVO_COMMON_PLATFORM_TODAY_H
#define DAVO_COMMON_PLATFORM_TODAY_H

// Today's local date.
struct LocalDate {
  int year;
  int month;    // 1..12
  int day;      // 1..31
  int weekday;  // 0 = Sunday
};
LocalDate local_today();

// Test seam: while a date is set, it is today.
void date_script(const LocalDate* date);

#endif
