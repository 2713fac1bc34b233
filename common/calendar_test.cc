/*
 * Checks the calendar functions against worked values, mostly in tables whose failing row is named
 * in the output. Packed dates are compared as plain numbers, so the packing itself is pinned down.
 * Of the two tests of today's date, the first sets a scripted date and must drop it again before
 * the second compares with the system clock.
 */
#include "common/calendar.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <string>

#include "common/platform/today.h"

TEST(DateParse, ReadsFixedPositions) {
  // 14 * 512 + 3 * 32 + 5 = 7269.
  EXPECT_EQ(date_parse("1994/03/05"), 7269);
  EXPECT_EQ(date_parse("1994/ 3/ 5(Sa)"), 7269);
  EXPECT_EQ(date_parse("1994-03-05"), 7269);
  EXPECT_EQ(date_parse("1993/05/10"), 6826);
  // Day 0 gives the key of the whole month: 13 * 512 + 5 * 32 = 6816.
  EXPECT_EQ(date_parse("1993-05-00"), 6816);
  EXPECT_EQ(date_parse("1980/01/01"), 33);
  // Out-of-range fields spill over, and a year before 1980 wraps.
  EXPECT_EQ(date_parse("1994/16/01"), static_cast<DosDate>(14 * 512 + 16 * 32 + 1));
  // The sum is -97, which wraps to 65439 and would read back as 2107/12/31.
  EXPECT_EQ(date_parse("1979/12/31"), static_cast<DosDate>(-512 + 12 * 32 + 31));
  // Fields without digits count as 0, so only the year's offset is left.
  EXPECT_EQ(date_parse("xxxx/xx/xx"), static_cast<DosDate>(-1980 * 512));
}

TEST(DateFields, YearMonthAndDay) {
  // The last row has all 16 bits set and so shows the largest value of each field; none of them is
  // checked against the calendar.
  const struct {
    DosDate date;
    int year, month, day;
  } cases[] = {{7269, 1994, 3, 5}, {7264, 1994, 3, 0}, {0, 1980, 0, 0}, {0xFFFF, 2107, 15, 31}};
  for (const auto& c : cases) {
    EXPECT_EQ(date_year(c.date), c.year) << c.date;
    EXPECT_EQ(date_month(c.date), c.month) << c.date;
    EXPECT_EQ(date_day(c.date), c.day) << c.date;
  }
}

TEST(DateFormat, WritesIntoTheTemplate) {
  const struct {
    DosDate date;
    const char* templ;
    const char* text;
  } cases[] = {
      {7269, "0000/00/00", "1994/03/05"},
      {7269, "0000-00-00", "1994-03-05"},
      {7264, "0000/00         ", "1994/03         "},  // a month: the day field stays
      {7264, "0000/00/00", "1994/03/00"},
      {7269, "0000/00/00 |   0", "1994/03/05 |   0"},  // nothing after the day is touched
  };
  for (const auto& c : cases) {
    // The template is copied because date_format writes in place; the separators and all that
    // follows the day must come through unchanged.
    std::string line = c.templ;
    date_format(c.date, &line[0]);
    EXPECT_EQ(line, c.text) << c.templ;
  }
}

TEST(HmsToMinutes, RoundsSecondsHalfUp) {
  // Half a minute counts up: 30 seconds give (30 + 30) / 60 = 1. A time just before midnight
  // becomes 1440 and does not return to 0. In the row with 27, the hours field skips its blanks
  // and reads the same 27 as the minutes field: 27 * 60 + 27 = 1647.
  struct Case {
    const char* text;
    unsigned minutes;
  } cases[] = {
      {"00:00:29", 0}, {"00:00:30", 1}, {"01:02:30", 63}, {"23:59:45", 1440},
      {"21:30:15", 1290}, {"00:12:34", 13}, {"xx:xx:xx", 0}, {"   27 回", 1647},
      // Fields of other widths read as atol reads them.
      {"123:00:00", 7380}, {" 1:02:30", 63}, {"01:02:3x", 62}, {"01:2:30", 62}, {"99:99:99", 6041},
  };
  for (const Case& c : cases) EXPECT_EQ(hms_to_minutes(c.text), c.minutes) << c.text;
}

TEST(MinutesFormat, WritesHoursAndMinutes) {
  // 6061 minutes are 101 hours and 1 minute, and only the last two digits of the hours are
  // written.
  const struct {
    uint16_t minutes;
    const char* text;
  } cases[] = {{125, "02:05"}, {0, "00:00"}, {6000, "00:00"}, {6061, "01:01"}};  // 100 hours and more keep two digits
  for (const auto& c : cases) {
    std::string field = "00:00";
    minutes_format(c.minutes, &field[0]);
    EXPECT_EQ(field, c.text) << c.minutes;
  }
}

TEST(DaysInMonth, GregorianAndNormalised) {
  EXPECT_EQ(days_in_month(1996, 2), 29);
  EXPECT_EQ(days_in_month(1995, 2), 28);
  EXPECT_EQ(days_in_month(2000, 2), 29);
  EXPECT_EQ(days_in_month(2100, 2), 28);
  EXPECT_EQ(days_in_month(1994, 13), 31);
  // Month 0 of 1995 is December 1994.
  EXPECT_EQ(days_in_month(1995, 0), 31);
  EXPECT_EQ(days_in_month(1995, 14), 29);  // February 1996
  EXPECT_EQ(days_in_month(1994, 4), 30);
  EXPECT_EQ(days_in_month(1994, 12), 31);
  // Any int is a year and a month, wrapped as 16 bits would wrap them.
  for (int year : {1900000001, INT_MAX, INT_MIN, -1}) {
    for (int month : {1, INT_MAX, INT_MIN}) {
      // The exact length after wrapping is left open; what counts is that extreme arguments still
      // give a possible month length.
      int days = days_in_month(year, month);
      EXPECT_TRUE(days >= 28 && days <= 31) << year << "/" << month;
    }
  }
}

TEST(Today, TextOfTheDateWithSpacePaddedFieldsAndTheWeekday) {
  const struct {
    LocalDate date;
    const char* text;
  } cases[] = {
      {{1994, 3, 5, 6}, "1994/ 3/ 5(Sa)"},
      {{2026, 12, 20, 0}, "2026/12/20(Sn)"},
      {{2000, 2, 29, 2}, "2000/ 2/29(Tu)"},
  };
  for (const auto& c : cases) {
    date_script(&c.date);
    // The raw bytes have to be checked before today_text is called, which writes its text over the
    // same buffer.
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(date_today_raw());
    EXPECT_EQ(raw[0] | (raw[1] << 8), c.date.year) << c.text;
    EXPECT_EQ(raw[2], c.date.day) << c.text;
    EXPECT_EQ(raw[3], c.date.month) << c.text;
    EXPECT_EQ(raw[4], c.date.weekday) << c.text;
    EXPECT_STREQ(today_text(), c.text);
    // The space-padded text must still parse to the date it shows.
    EXPECT_EQ(date_parse(today_text()), date_parse(c.text));
  }
  // Ends the scripted date; left in place, it would make the next test compare an old date with
  // the clock.
  date_script(nullptr);
}

TEST(Today, IsTheLocalDate) {
  // The clock is read once between two looks at it, so midnight cannot fail the test.
  auto local_date = [](std::time_t t) {
    struct tm local;
    localtime_r(&t, &local);
    // The packing is written out so that the expected value does not depend on date_of; tm_year
    // counts from 1900 and tm_mon from 0.
    return static_cast<DosDate>((local.tm_year + 1900 - 1980) * 512 + (local.tm_mon + 1) * 32 + local.tm_mday);
  };
  DosDate before = local_date(std::time(nullptr));
  DosDate today = date_parse(today_text());
  DosDate after = local_date(std::time(nullptr));
  EXPECT_TRUE(today == before || today == after) << today << " between " << before << " and " << after;
}
