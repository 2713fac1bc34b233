/*
 * Checks the parser against a table of texts, then the period's filter against records on and just
 * outside its ends. Both build their expected dates with one helper that does the packing itself,
 * apart from the code under test.
 */
#include "report/read/record_period.h"

#include <gtest/gtest.h>

namespace {

// Packs year, month and day as 7, 4 and 5 bits: 1994/03/05 is 14 * 512 + 3 * 32 + 5 = 7269. Day 0
// is accepted, which the summary lines below need.
DosDate day(int year, int month, int d) { return static_cast<DosDate>((year - 1980) * 512 + month * 32 + d); }

TEST(RecordPeriod, DatesOfBothForms) {
  const struct {
    const char* text;
    bool as_end;
    bool ok;
    DosDate date;
  } cases[] = {
      {"1994/03/05", false, true, day(1994, 3, 5)},  {"1994-03-05", true, true, day(1994, 3, 5)},
      {"1994/02", false, true, day(1994, 2, 1)},     {"1994-02", true, true, day(1994, 2, 28)},
      {"1996/02", true, true, day(1996, 2, 29)},     {"1980/01/01", false, true, day(1980, 1, 1)},
      {"2107/12/31", true, true, day(2107, 12, 31)}, {"1994/02/29", false, false, 0},
      {"1994/13", false, false, 0},                  {"1994/00/10", false, false, 0},
      {"1994/03/00", false, false, 0},               {"1979/12/31", false, false, 0},
      {"2108/01", true, false, 0},                   {"1994/03-05", false, false, 0},
      {"94/3/5", false, false, 0},                   {"1994/3/5", false, false, 0},
      {"1994.03.05", false, false, 0},               {"1994/03/05x", false, false, 0},
      {"", false, false, 0},                         {"1994/ 3/05", false, false, 0},
  };
  for (const auto& c : cases) {
    DosDate date = 0;
    std::string why;
    EXPECT_EQ(read_period_date(c.text, c.as_end, &date, &why), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(date, c.date) << c.text;
    } else {
      // Only the presence of a reason is checked, so its wording can change freely.
      EXPECT_FALSE(why.empty()) << c.text;
    }
  }
}

TEST(RecordPeriod, RecordsByTheirDaySummaryLinesByTheirMonth) {
  RecordPeriod period;
  period.begin = day(1994, 3, 10);
  period.end = day(1994, 4, 20);
  // Day 0 of March sorts before March 10, so an ordinary record with it is dropped, while a
  // summary line is kept because only the months are compared.
  const struct {
    DosDate day;
    uint16_t sum;
    bool kept;
  } cases[] = {
      {day(1994, 3, 9), 0, false}, {day(1994, 3, 10), 0, true},  {day(1994, 4, 20), 0, true},
      {day(1994, 4, 21), 0, false}, {day(1994, 3, 0), 0, false},  {day(1994, 2, 0), 1, false},
      {day(1994, 3, 0), 1, true},   {day(1994, 4, 0), 1, true},   {day(1994, 5, 0), 1, false},
  };
  for (const auto& c : cases) {
    CallRecord record{c.day, 0, 0, 0, 1, c.sum, "", 0};
    EXPECT_EQ(period.keeps(record), c.kept) << c.day << " " << c.sum;
  }
  // No ends given: every record, even one dated 0.
  RecordPeriod whole;
  EXPECT_TRUE(whole.keeps(CallRecord{0, 0, 0, 0, 1, 0, "", 0}));
  // The month bits of 0xFFFF are 0xFFE0, the same as those of the default end, so the inclusive
  // comparison keeps it.
  EXPECT_TRUE(whole.keeps(CallRecord{0xFFFF, 0, 0, 0, 1, 1, "", 0}));
}

}  // namespace
