#include "report/tally/accumulators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench/log_generator.h"
#include "report/read/call_record.h"
#include "report/tally/report_period.h"

namespace {

// One Totals, each record published as soon as it is added.
class AccumulatorTest : public ::testing::Test {
 protected:

  // Sets current to an ordinary record.
  void call(const char* date, const char* name, int pay = 10, int duration = 5, int time = 0) {
    name_text = name;
    current = CallRecord{date_parse(date), static_cast<uint16_t>(time), static_cast<uint16_t>(duration),
                         pay, 1, 0, name_text.data(), name_text.size()};
  }
  void add_month() { totals.add_month(current, closing_offset); }
  void add_bbs() {
    totals.add_bbs(current, month_key(today, closing_offset), closing_offset, name_separator);
    totals.publish();
  }
  void add_recent() {
    totals.add_recent(current);
    totals.publish();
  }
  // Rows of the per-BBS tables and of the month table.
  int bbs_rows() const { return static_cast<int>(bbs_cumulative.size()); }
  int month_rows() const { return static_cast<int>(months.size()); }
  void add_all() {
    add_month();
    add_bbs();
    add_recent();
  }
  DosDate today = date_parse("1994/03/15");
  int closing_offset = 0;
  std::string name_separator;
  Totals totals;
  const std::vector<BbsTotal*>& bbs_cumulative = totals.bbs_cumulative();
  const std::vector<BbsTotal*>& bbs_this_month = totals.bbs_this_month();
  const std::vector<MonthTotal*>& months = totals.months();
  const RecentAccess* recent = totals.recent();
  CallRecord current;
  std::string name_text;
};

// Clears the five day bits of a DOS date, which leaves the form of a month key: 1994/03 gives 14 *
// 512 + 3 * 32 = 7264.
DosDate key(const char* date) { return static_cast<DosDate>(date_parse(date) & 0xFFE0); }

}  // namespace

TEST_F(AccumulatorTest, MonthKeysFollowTheClosingDay) {
  // In these cases the day plus the offset decides: above 31 is the next month, below 0 the
  // previous one. With offset 12, day 20 gives 32 and moves on while day 19 gives 31 and stays;
  // with -11, day 10 gives -1 and moves back while day 11 gives 0 and stays.
  struct Case {
    int offset;
    const char* date;
    const char* month;
  } cases[] = {
      {0, "1994/03/31", "1994/03/00"},  {0, "1994/01/01", "1994/01/00"},
      // Closing day 20: offset 12.
      {12, "1993/05/20", "1993/06/00"}, {12, "1993/05/19", "1993/05/00"},
      {12, "1993/12/25", "1994/01/00"}, {12, "1994/01/05", "1994/01/00"},
      {12, "1994/01/20", "1994/02/00"}, {12, "1993/12/19", "1993/12/00"},
      // Closing day 10: offset -11.
      {-11, "1994/01/05", "1993/12/00"}, {-11, "1993/06/10", "1993/05/00"},
      {-11, "1993/06/11", "1993/06/00"}, {-11, "1994/01/10", "1993/12/00"},
      {-11, "1994/01/11", "1994/01/00"},
      // Closing days 17 and 1, the extremes of each range.
      {15, "1994/12/17", "1995/01/00"}, {15, "1994/12/16", "1994/12/00"},
      {-2, "1994/01/01", "1993/12/00"}, {-2, "1994/01/02", "1994/01/00"},
      {1, "1994/12/31", "1995/01/00"},  {-17, "1994/01/16", "1993/12/00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(month_key(date_parse(c.date), c.offset), key(c.month)) << c.offset << " " << c.date;
  }
}

TEST_F(AccumulatorTest, OneBbsAcrossMonths) {
  call("1994/02/10", "ABC", 10, 5);
  add_all();
  call("1994/03/02", "ABC", 20, 7);
  add_all();
  call("1993/12/02", "OLD", 30, 9);
  add_all();
  ASSERT_EQ(bbs_rows(), 2);
  ASSERT_EQ(bbs_cumulative.size(), 2u);
  ASSERT_EQ(bbs_this_month.size(), 2u);
  EXPECT_STREQ(bbs_cumulative[0]->name, "ABC");
  EXPECT_EQ(bbs_cumulative[0]->name, bbs_this_month[0]->name);  // one shared string
  EXPECT_EQ(bbs_cumulative[0]->sums.count, 2u);
  EXPECT_EQ(bbs_cumulative[0]->sums.fee, 30);
  EXPECT_EQ(bbs_cumulative[0]->sums.minutes, 12u);
  EXPECT_EQ(bbs_this_month[0]->sums.count, 1u);
  EXPECT_EQ(bbs_this_month[0]->sums.fee, 20);
  EXPECT_EQ(bbs_this_month[0]->sums.minutes, 7u);
  // Seen only in an earlier month: a this-month record of zeros.
  EXPECT_STREQ(bbs_this_month[1]->name, "OLD");
  EXPECT_EQ(bbs_this_month[1]->sums.count, 0u);
  EXPECT_EQ(bbs_this_month[1]->sums.fee, 0);
  EXPECT_EQ(bbs_this_month[1]->sums.minutes, 0u);
  // Months in order of first occurrence.
  ASSERT_EQ(month_rows(), 3);
  EXPECT_EQ(months[0]->key, key("1994/02/00"));
  EXPECT_EQ(months[1]->key, key("1994/03/00"));
  EXPECT_EQ(months[2]->key, key("1993/12/00"));
  EXPECT_EQ(months[2]->sums.fee, 30);
  EXPECT_EQ(months[2]->sums.count, 1u);
}

TEST_F(AccumulatorTest, CountsAreThoseOfTheTables) {
  for (const char* name : {"A", "B", "A"}) {
    call("1994/02/10", name);
    add_all();
  }
  EXPECT_EQ(month_rows(), 1);
  ASSERT_EQ(bbs_rows(), 2);
  EXPECT_EQ(bbs_cumulative[0]->sums.count, 2u);
  EXPECT_EQ(bbs_cumulative[1]->sums.count, 1u);
  // The two tables keep one record each per BBS, in the same order.
  EXPECT_EQ(bbs_this_month[1]->name, bbs_cumulative[1]->name);
}

TEST_F(AccumulatorTest, NamesAndTheSeparator) {
  const char* names[] = {"ABC", "abc", "ABC [1]", "ABC [2]", "[X]", "DEF  [1]", "ABC"};
  for (const char* name : names) {
    call("1994/03/01", name);
    add_bbs();
  }
  EXPECT_EQ(bbs_rows(), 6);  // no separator: every spelling is a BBS of its own

  totals.clear();
  name_separator = " [";
  for (const char* name : names) {
    call("1994/03/01", name);
    add_bbs();
  }
  ASSERT_EQ(bbs_rows(), 4);
  EXPECT_STREQ(bbs_cumulative[0]->name, "ABC");
  EXPECT_EQ(bbs_cumulative[0]->sums.count, 4u);
  EXPECT_STREQ(bbs_cumulative[1]->name, "abc");
  EXPECT_STREQ(bbs_cumulative[2]->name, "[X]");  // no space before its '['
  EXPECT_STREQ(bbs_cumulative[3]->name, "DEF ");
  // The record keeps the name as written.
  EXPECT_EQ(std::string(current.bbs, current.bbs_length), "ABC");
  call("1994/03/01", "ABC [3]");
  add_bbs();
  EXPECT_EQ(std::string(current.bbs, current.bbs_length), "ABC [3]");
}

TEST_F(AccumulatorTest, SeparatorSearchIgnoresShiftJis) {
  // The separator " (" matches whatever bytes surround it.
  const char separator[] = " (";
  name_separator = separator;
  // No second byte of a Shift-JIS character is below 0x40, so neither the space (0x20) nor the
  // parenthesis (0x28) can be half of a kanji, and a plain byte search finds the true separator.
  call("1994/03/01", "草の根 (本局)");
  add_bbs();
  EXPECT_STREQ(bbs_cumulative[0]->name, "草の根");
}

TEST_F(AccumulatorTest, SummaryLines) {
  call("1993/05/00", "1993-05-00 ", 235, 341, 1647);
  current.sum = 1;
  current.sum_r = 27;
  add_month();
  add_bbs();
  EXPECT_EQ(month_rows(), 1);
  EXPECT_EQ(bbs_rows(), 0);  // a summary line names no BBS
  EXPECT_EQ(months[0]->key, key("1993/05/00"));
  EXPECT_EQ(months[0]->sums.count, 27u);
  EXPECT_EQ(months[0]->sums.fee, 235);
  EXPECT_EQ(months[0]->sums.minutes, 341u);
  call("1993/05/03", "A", 10, 5);
  add_month();
  EXPECT_EQ(months[0]->sums.count, 28u);
}

TEST_F(AccumulatorTest, SummaryLinesKeepTheirMonthUnderAnyClosingDay) {
  for (int offset : {-2, -17, 15, 1, 12}) {
    totals.clear();
    closing_offset = offset;
    call("1994/01/00", "1994-01-00 ");
    current.sum = 1;
    current.sum_r = 3;
    add_month();
    ASSERT_EQ(month_rows(), 1);
    EXPECT_EQ(months[0]->key, key("1994/01/00")) << offset;
  }
}

TEST_F(AccumulatorTest, ClosingDayAcrossTheYearEnd) {
  closing_offset = 12;  // closing day 20
  for (const char* date : {"1993/12/25", "1994/01/05", "1994/01/20"}) {
    call(date, "A");
    add_month();
  }
  ASSERT_EQ(month_rows(), 2);
  EXPECT_EQ(months[0]->key, key("1994/01/00"));
  EXPECT_EQ(months[0]->sums.count, 2u);
  EXPECT_EQ(months[1]->key, key("1994/02/00"));
  // Today's accounting month follows the same rule.
  today = date_parse("1994/01/21");
  call("1994/01/25", "B");
  add_bbs();
  call("1994/01/19", "B");
  add_bbs();
  EXPECT_EQ(bbs_this_month[0]->sums.count, 1u);
  EXPECT_EQ(bbs_cumulative[0]->sums.count, 2u);
}

TEST_F(AccumulatorTest, TablesGrowPastTheirDesignedSizes) {
  for (int i = 0; i < 250; ++i) {
    std::string name = "BBS" + std::to_string(i);
    call("1994/03/01", name.c_str(), i);
    add_bbs();
  }
  call("1994/03/01", "BBS210", 5);
  add_bbs();
  ASSERT_EQ(bbs_rows(), 250);
  ASSERT_EQ(bbs_cumulative.size(), 250u);
  ASSERT_EQ(bbs_this_month.size(), 250u);
  EXPECT_STREQ(bbs_cumulative[200]->name, "BBS200");
  EXPECT_STREQ(bbs_this_month[249]->name, "BBS249");
  EXPECT_EQ(bbs_cumulative[210]->sums.fee, 215);
  EXPECT_EQ(bbs_cumulative[210]->sums.count, 2u);

  for (int i = 0; i < 1100; ++i) {
    current.day = static_cast<DosDate>((i / 12) * 512 + (i % 12 + 1) * 32 + 1);
    current.sum = 0;
    current.sum_r = 1;
    current.pay = 1;
    add_month();
  }
  ASSERT_EQ(month_rows(), 1100);
  ASSERT_EQ(months.size(), 1100u);
  EXPECT_EQ(months[1000]->key, static_cast<DosDate>((1000 / 12) * 512 + (1000 % 12 + 1) * 32));
  EXPECT_EQ(months[1099]->sums.count, 1u);
}

TEST_F(AccumulatorTest, TotalsDoNotWrapAtSixteenBits) {
  // 70000 lines of 2 minutes take both the count and the minutes past 65535, the largest 16-bit
  // value.
  for (int i = 0; i < 70000; ++i) {
    call("1994/03/01", "A", 1, 2);
    add_month();
    add_bbs();
  }
  EXPECT_EQ(bbs_cumulative[0]->sums.count, 70000u);
  EXPECT_EQ(bbs_cumulative[0]->sums.minutes, 140000u);
  EXPECT_EQ(bbs_this_month[0]->sums.count, 70000u);
  EXPECT_EQ(months[0]->sums.count, 70000u);
  EXPECT_EQ(months[0]->sums.minutes, 140000u);
  EXPECT_EQ(months[0]->sums.fee, 70000);
}

TEST_F(AccumulatorTest, FeeSumsWrapAtThirtyTwoBits) {
  // The largest fees a line can carry, 99999999999 and -99999999999 yen.
  struct Case {
    int32_t pay;
    int lines;
    uint32_t sum;
  } cases[] = {
      {214748365, 10, 2147483650u},
      {-214748364, 11, 1932735292u},  // 2^32 - 11 * 214748364
  };
  for (const Case& c : cases) {
    totals.clear();
    for (int i = 0; i < c.lines; ++i) {
      call("1994/03/01", "A", c.pay);
      add_all();
    }
    EXPECT_EQ(months[0]->sums.fee, c.sum) << c.pay;
    EXPECT_EQ(bbs_this_month[0]->sums.fee, c.sum) << c.pay;
    EXPECT_EQ(bbs_cumulative[0]->sums.fee, c.sum) << c.pay;
    EXPECT_EQ(recent[10].pay, static_cast<uint32_t>(c.pay));
  }
}

// How fast a lookup is belongs to the benchmark (-MBX with 10,000 names
// against 150); here every one of many names finds its own entry.
TEST_F(AccumulatorTest, ManyDistinctNamesEachFindTheirEntry) {
  const int kNames = 10000;
  for (int round = 1; round <= 2; ++round) {
    for (int i = 0; i < kNames; ++i) {
      std::string name = "NET" + std::to_string(i);
      call("1994/03/01", name.c_str(), i);
      add_bbs();
    }
  }
  ASSERT_EQ(bbs_rows(), kNames);
  for (int i = 0; i < kNames; i += 997) {
    EXPECT_EQ(bbs_cumulative[static_cast<size_t>(i)]->name, "NET" + std::to_string(i));
    EXPECT_EQ(bbs_cumulative[static_cast<size_t>(i)]->sums.fee, 2u * static_cast<uint32_t>(i));
    EXPECT_EQ(bbs_cumulative[static_cast<size_t>(i)]->sums.count, 2u);
  }
}

TEST_F(AccumulatorTest, RecentListStartsEmpty) {
  for (int i = 0; i < kRecentSlots; ++i) {
    EXPECT_EQ(recent[i].day, 0);
    // An unused slot shows 23 blanks, the full width of a name, and not an empty string.
    EXPECT_STREQ(recent[i].bbs, std::string(23, ' ').c_str());
  }
  call("1994/03/01", "ONE");
  add_recent();
  EXPECT_STREQ(recent[10].bbs, "ONE");
  EXPECT_EQ(recent[10].day, date_parse("1994/03/01"));
  // One access fills slot 10 alone; slot 0, where it came in, must look empty again.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(recent[i].day, 0) << i;
    EXPECT_STREQ(recent[i].bbs, std::string(23, ' ').c_str());
  }
}

TEST_F(AccumulatorTest, RecentListKeepsTheTenLatest) {
  for (int i = 1; i <= 12; ++i) {
    std::string name = "N" + std::to_string(i);
    call("1994/03/01", name.c_str(), i, i, i * 10);
    add_recent();
  }
  // Twelve accesses for ten places: N1 and N2 have dropped out, so slot s holds N(s + 2), from N3
  // in slot 1 to N12 in slot 10.
  for (int slot = 1; slot <= 10; ++slot) {
    EXPECT_EQ(recent[slot].time, (slot + 2) * 10) << slot;
    EXPECT_EQ(recent[slot].pay, slot + 2);
    EXPECT_EQ(recent[slot].duration, slot + 2);
    EXPECT_EQ(recent[slot].bbs, "N" + std::to_string(slot + 2));
  }
  // Read late but dated before all ten: the list stays as it was.
  call("1994/02/28", "LATE", 1, 1, 999);
  add_recent();
  for (int slot = 1; slot <= 10; ++slot) EXPECT_EQ(recent[slot].bbs, "N" + std::to_string(slot + 2));
  // Equal to the earliest listed one: it drops out as well.
  call("1994/03/01", "TIE", 1, 1, 30);
  // N3 in slot 1 has the same day and the same time, 30. Of two equal accesses the one read later
  // ranks as the earlier, so TIE goes below N3 and finds no place.
  add_recent();
  EXPECT_EQ(recent[1].bbs, std::string("N3"));
  // A later date beats an earlier date with a later time.
  call("1994/03/02", "NEXT", 1, 1, 0);
  // The day is compared before the time, so time 0 on the 2nd beats time 120 on the 1st. N3 is
  // pushed out and N4 becomes the oldest.
  add_recent();
  EXPECT_EQ(recent[10].bbs, std::string("NEXT"));
  EXPECT_EQ(recent[9].bbs, std::string("N12"));
  EXPECT_EQ(recent[1].bbs, std::string("N4"));
}

TEST_F(AccumulatorTest, RecentListTiesAndInsertion) {
  call("1994/03/01", "FIRST", 1, 1, 600);
  add_recent();
  call("1994/03/01", "SECOND", 1, 1, 600);
  add_recent();
  EXPECT_STREQ(recent[10].bbs, "FIRST");  // read first: counts as the later one
  EXPECT_STREQ(recent[9].bbs, "SECOND");
  // Inserted in the middle.
  call("1994/03/05", "LAST", 1, 1, 0);
  // A later day takes slot 10 and moves FIRST to 9 and SECOND to 8; MIDDLE then goes in at 9 and
  // moves those two down once more.
  add_recent();
  call("1994/03/03", "MIDDLE", 1, 1, 0);
  add_recent();
  EXPECT_STREQ(recent[10].bbs, "LAST");
  EXPECT_STREQ(recent[9].bbs, "MIDDLE");
  EXPECT_STREQ(recent[8].bbs, "FIRST");
  EXPECT_STREQ(recent[7].bbs, "SECOND");
  // Every slot keeps a buffer of its own.
  for (int i = 0; i < kRecentSlots; ++i)
    for (int j = i + 1; j < kRecentSlots; ++j) EXPECT_NE(recent[i].bbs, recent[j].bbs);
}

TEST_F(AccumulatorTest, RecentNamesKeepTwentyThreeBytes) {
  // 24 letters, one more than kRecentNameBytes, so the last one is cut.
  call("1994/03/01", "abcdefghijklmnopqrstuvwx");
  add_recent();
  EXPECT_STREQ(recent[10].bbs, "abcdefghijklmnopqrstuvw");
  // 22 letters leave one byte, too little for a two-byte kanji, which is dropped whole rather than
  // split.
  call("1994/03/02", "abcdefghijklmnopqrstuv草");
  add_recent();
  EXPECT_STREQ(recent[10].bbs, "abcdefghijklmnopqrstuv");
  // 21 letters and a two-byte kanji make exactly 23 bytes, so nothing is cut.
  call("1994/03/03", "abcdefghijklmnopqrstu草");
  add_recent();
  EXPECT_STREQ(recent[10].bbs, "abcdefghijklmnopqrstu草");
}

// Many names wait in batches on their way to the sums; the tables must be
// those of adding every record at once, in order of first occurrence.
TEST_F(AccumulatorTest, ManyNamesAddUpAsOneByOne) {
  Totals batched;
  Totals at_once;
  MonthKey this_month = month_key(today, 0);
  // A fixed seed gives the same sequence of names on every run, so a failure can be repeated.
  uint32_t state = 12345;
  std::vector<std::string> names;
  for (int i = 0; i < 30000; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, as this generator needs. Its lowest bits repeat after
    // short periods, so the shift below discards eight of them.
    state = state * 1103515245u + 12345u;
    // Up to 5,000 names, long ones among them, met in no order.
    int n = static_cast<int>((state >> 8) % 5000);
    std::string name = (n % 3 == 0 ? "LONG NAME OF A NET " : "N") + std::to_string(n);
    // Odd lines fall in this month and even ones in the month before, so the two tables get
    // different sums. The record points into name, which ends with this pass of the loop, so a
    // line that waits in a batch must not rely on that pointer.
    CallRecord record{date_parse(i % 2 ? "1994/03/01" : "1994/02/01"), 0, static_cast<uint16_t>(n % 7),
                      static_cast<int32_t>(n % 11), 1, 0, name.data(), std::min(name.size(), kNameBytes)};
    batched.add_bbs(record, this_month, 0, "");
    at_once.add_bbs(record, this_month, 0, "");
    // Publishing after every record leaves no line waiting, which makes this the one-by-one
    // reference.
    at_once.publish();
  }
  // Up to a batch of lines may still be waiting, and neither per-BBS table is up to date until
  // this call.
  batched.publish();
  // Makes sure the run went well past the 2048 names from which lines are batched; with fewer the
  // comparison would prove little.
  ASSERT_GT(batched.bbs_cumulative().size(), 4000u);
  ASSERT_EQ(batched.bbs_cumulative().size(), at_once.bbs_cumulative().size());
  for (size_t i = 0; i < batched.bbs_cumulative().size(); ++i) {
    // Pointers to the two accessors, so that both tables go through the same checks.
    for (auto table : {&Totals::bbs_cumulative, &Totals::bbs_this_month}) {
      const BbsTotal& a = *(batched.*table)()[i];
      const BbsTotal& b = *(at_once.*table)()[i];
      // Stops at the first name out of place, since from there on the entries compared would
      // belong to different names.
      ASSERT_STREQ(a.name, b.name) << i;
      EXPECT_EQ(a.sums.fee, b.sums.fee) << i;
      EXPECT_EQ(a.sums.minutes, b.sums.minutes) << i;
      EXPECT_EQ(a.sums.count, b.sums.count) << i;
    }
  }
}

// The month last added to is kept at hand; on a log whose day changes on
// every line, under closing days that move some of its days into the next
// or the previous month, the table must be that of looking every line up.
TEST_F(AccumulatorTest, TheMonthAtHandIsTheMonthLookedUp) {
  LogShape shape;
  shape.lines = 20000;
  shape.day_every_line = true;
  std::string log = generate_log(shape);
  for (int closing_day : {5, 20, 31}) {
    SCOPED_TRACE(closing_day);
    int offset = closing_offset_of(closing_day);
    Totals kept;
    Totals plain;
    for (size_t at = 0; at < log.size();) {
      size_t lf = log.find('\n', at);
      size_t end = log.find_last_not_of('\r', lf - 1) + 1;
      CallRecord record;
      if (end - at > 50 && read_record(log.data() + at, end - at, &record, ParseDetail::kMonthSums) != 0) {
        kept.add_month(record, offset);
        plain.add_month_plain(record, offset);
      }
      at = lf + 1;
    }
    ASSERT_GT(plain.months().size(), 100u);
    ASSERT_EQ(kept.months().size(), plain.months().size());
    for (size_t i = 0; i < plain.months().size(); ++i) {
      const MonthTotal& a = *kept.months()[i];
      const MonthTotal& b = *plain.months()[i];
      EXPECT_EQ(a.key, b.key) << i;
      EXPECT_EQ(a.sums.fee, b.sums.fee) << i;
      EXPECT_EQ(a.sums.minutes, b.sums.minutes) << i;
      EXPECT_EQ(a.sums.count, b.sums.count) << i;
    }
  }
}
