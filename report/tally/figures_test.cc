// The sums, averages and orders that reports and exports share.
#include "report/tally/figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A packed date counts 512 per year since 1980, 32 per month and 1 per day. A month key is such a
// date with day 0, so March 1994 is 14 * 512 + 96 = 7264.
const DosDate kMarch1994 = (1994 - 1980) * 512 + 3 * 32;
const DosDate kFebruary1994 = kMarch1994 - 32;
const DosDate kJanuary1994 = kMarch1994 - 64;
// Spelled out because stepping back by 32 works only within a year: January 1994 less 32 is month
// 0 of 1994, not December 1993.
const DosDate kDecember1993 = (1993 - 1980) * 512 + 12 * 32;

// Tables of records made by hand, in the order they are added.
class FiguresTest : public ::testing::Test {
 protected:
  void add(const char* name, uint32_t fee, uint32_t minutes, uint32_t count) {
    bbs_records.emplace_back(new BbsTotal{name, {fee, minutes, count}});
    // The raw pointer aims at the record on the heap, so it stays valid when bbs_records grows and
    // moves its unique_ptrs.
    bbs.push_back(bbs_records.back().get());
  }
  // Takes minutes before fee, the reverse of add; the initializer puts them back into the fee,
  // minutes, count order of the sums.
  void add_month(DosDate key, uint32_t minutes, uint32_t fee, uint32_t count) {
    month_records.emplace_back(new MonthTotal{key, {fee, minutes, count}});
    months.push_back(month_records.back().get());
  }
  // Each name is followed by a space, the last one too, so expected strings must end in one.
  static std::string order(const std::vector<const BbsTotal*>& rows) {
    std::string names;
    for (const BbsTotal* total : rows) names += std::string(total->name) + " ";
    return names;
  }
  std::vector<std::unique_ptr<BbsTotal>> bbs_records;
  std::vector<BbsTotal*> bbs;
  std::vector<std::unique_ptr<MonthTotal>> month_records;
  std::vector<MonthTotal*> months;
};

}  // namespace

TEST_F(FiguresTest, BbsesSortByFeeThenCountKeepingFullTiesInOrder) {
  add("UNCALLED", 0, 0, 0);
  add("FREE", 0, 5, 1);
  add("FIRST", 50, 10, 2);
  add("SECOND", 50, 10, 2);
  add("MORE", 50, 10, 3);
  add("TOP", 80, 1, 1);
  EXPECT_EQ(order(bbs_by_fee(bbs)), "TOP MORE FIRST SECOND FREE UNCALLED ");
  // The table itself keeps its order of first occurrence.
  EXPECT_EQ(order(std::vector<const BbsTotal*>(bbs.begin(), bbs.end())), "UNCALLED FREE FIRST SECOND MORE TOP ");
}

TEST_F(FiguresTest, TiesKeepTheirOrderInALargeTable) {
  // Few distinct fees and counts among many BBSes: long runs of ties.
  const int kEntries = 20000;
  std::vector<std::string> names;
  // All names exist before the first c_str() is taken: a vector that grows may move its strings
  // and leave earlier pointers dangling.
  for (int i = 0; i < kEntries; ++i) names.push_back(std::to_string(i));
  // The fee comes out as 2i mod 13 and the count as 4i mod 5, which gives 65 pairs of about 308
  // BBSes each. The largest product, 19999 * 104729 = 2094475271, still fits a 32-bit int; more
  // than 20506 entries would overflow it.
  for (int i = 0; i < kEntries; ++i)
    add(names[static_cast<size_t>(i)].c_str(), static_cast<uint32_t>(i * 7919 % 13), 1,
        static_cast<uint32_t>(i * 104729 % 5));
  std::vector<const BbsTotal*> rows = bbs_by_fee(bbs);
  ASSERT_EQ(rows.size(), static_cast<size_t>(kEntries));
  // The right number of rows with every index seen means that no row was lost or doubled, which
  // the order check below would not tell apart.
  std::vector<bool> seen(kEntries);
  for (const BbsTotal* row : rows) seen[static_cast<size_t>(std::stoi(row->name))] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), kEntries);
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    const Sums& a = rows[i]->sums;
    const Sums& b = rows[i + 1]->sums;
    // Names are the insertion indexes, so in a full tie the smaller number must come first.
    bool ordered = a.fee > b.fee || (a.fee == b.fee && a.count > b.count) ||
                   (a.fee == b.fee && a.count == b.count && std::stoi(rows[i]->name) < std::stoi(rows[i + 1]->name));
    ASSERT_TRUE(ordered) << "at " << i << ": " << rows[i]->name << " before " << rows[i + 1]->name;
  }
}

TEST_F(FiguresTest, BbsSumsAverageOnlyTheBbsesCalledRoundingHalfUp) {
  add("A", 10, 3, 1);
  add("UNCALLED", 0, 0, 0);
  add("B", 21, 6, 2);
  TableSums sums = bbs_sums(bbs);
  EXPECT_EQ(sums.called, 2);
  EXPECT_EQ(sums.total.fee, 31u);
  EXPECT_EQ(sums.total.minutes, 9u);
  EXPECT_EQ(sums.total.count, 3u);
  // 31 / 2 = 15.5, 9 / 2 = 4.5 and 3 / 2 = 1.5 all round up; counting UNCALLED as a third BBS
  // would give a fee of 10.
  EXPECT_EQ(sums.average.fee, 16u);
  EXPECT_EQ(sums.average.minutes, 5u);
  EXPECT_EQ(sums.average.count, 2u);
  // Only the pointers go, the records stay owned by bbs_records. With no BBS called the average
  // must be 0 rather than a division by zero.
  bbs.clear();
  EXPECT_EQ(bbs_sums(bbs).called, 0);
  EXPECT_EQ(bbs_sums(bbs).average.fee, 0u);
}

TEST_F(FiguresTest, MonthsSortNewestFirstAndAverageCompletedMonthsWithAFee) {
  add_month(kJanuary1994, 300, 250, 10);
  add_month(kMarch1994, 40, 36, 2);
  add_month(kDecember1993, 90, 0, 3);
  add_month(kFebruary1994, 601, 501, 21);
  std::vector<const MonthTotal*> rows = months_newest_first(months);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]->key, kMarch1994);
  EXPECT_EQ(rows[1]->key, kFebruary1994);
  EXPECT_EQ(rows[2]->key, kJanuary1994);
  EXPECT_EQ(rows[3]->key, kDecember1993);
  EXPECT_EQ(months[0]->key, kJanuary1994);  // the table keeps its order
  // March is left out as the current month and December for its zero fee, which leaves January and
  // February: fees 250 + 501 = 751, averaging 375.5, hence 376.
  TableSums sums = month_sums(months, kMarch1994);
  EXPECT_EQ(sums.called, 2);
  EXPECT_EQ(sums.total.minutes, 901u);
  EXPECT_EQ(sums.total.fee, 751u);
  EXPECT_EQ(sums.total.count, 31u);
  EXPECT_EQ(sums.average.minutes, 451u);  // 450.5 rounds up
  EXPECT_EQ(sums.average.fee, 376u);
  EXPECT_EQ(sums.average.count, 16u);
}

TEST_F(FiguresTest, ManyMonthsSortNewestFirst) {
  // Every month key there is, met in a scrambled order.
  const int kKeys = 2048;
  // 1031 is odd and so shares no factor with 2048: each key turns up exactly once, and the strict
  // comparison below can hold. The largest, 2047 * 32 = 65504, fits 16 bits.
  for (int i = 0; i < kKeys; ++i) add_month(static_cast<DosDate>((i * 1031 % kKeys) * 32), 1, 1, 1);
  std::vector<const MonthTotal*> rows = months_newest_first(months);
  ASSERT_EQ(rows.size(), static_cast<size_t>(kKeys));
  for (size_t i = 0; i + 1 < rows.size(); ++i) ASSERT_GT(rows[i]->key, rows[i + 1]->key) << i;
}

// The latest slot tells, whatever its day: a call may be dated 0.
TEST(LastCall, IsTheLatestSlotOfTheRecentList) {
  RecentAccess recent[kRecentSlots] = {};
  EXPECT_FALSE(last_call(recent).has_value());
  recent[kRecentSlots - 2] = RecentAccess{date_parse("1994/03/04"), 0, 0, 0, nullptr, RecentKind::kCall};
  recent[kRecentSlots - 1] = RecentAccess{0, 0, 0, 0, nullptr, RecentKind::kSummary};
  // The slot before holds a later date, so taking the greatest day would give 1994/03/04. The
  // result must also be a present date of 0, which differs from the empty one above.
  EXPECT_EQ(last_call(recent), DosDate{0});
  recent[kRecentSlots - 1].day = date_parse("1994/03/05");
  EXPECT_EQ(last_call(recent), date_parse("1994/03/05"));
}

// Today's accounting month up to today, also where its key wraps past
// 2107 or before 1980 and so names days 128 years apart: those of today's
// side only.
TEST(MonthDaysTo, RunFromTheMonthsFirstDayToToday) {
  // With offset 12, day 20 becomes 32, a whole month step in a packed date, while day 19 becomes
  // 31 and stays. That holds in February too, so 1994/03/19 counts from February 20: 9 + 19 = 28
  // days. With offset -6, day 6 becomes 0 and is the first to stay in its own month.
  const struct {
    const char* today;
    int closing_offset;
    const char* first;
    size_t days;
  } cases[] = {
      {"1994/03/05", 0, "1994/03/01", 5},
      {"1994/03/25", 12, "1994/03/20", 6},   // closing day 20: the 20th opens April
      {"1994/03/19", 12, "1994/02/20", 28},
      {"1994/03/05", -6, "1994/02/06", 28},  // closing day 5
      {"2107/12/31", 12, "2107/12/20", 12},  // the key wraps to 1980/01
      {"1980/01/05", -11, "1980/01/01", 5},  // closing day 10: the key wraps to 2107/12
  };
  for (const auto& c : cases) {
    std::vector<DosDate> days = month_days_to(date_parse(c.today), c.closing_offset);
    // Stops the test on a wrong size, since front() and back() of an empty vector are undefined.
    ASSERT_EQ(days.size(), c.days) << c.today << " " << c.closing_offset;
    EXPECT_EQ(days.front(), date_parse(c.first)) << c.today;
    EXPECT_EQ(days.back(), date_parse(c.today)) << c.today;
    for (size_t i = 1; i < days.size(); ++i) EXPECT_LT(days[i - 1], days[i]) << c.today;
  }
}

TEST(DaysOfMonth, RunFromTheFirstToTheLastDayOfTheAccountingMonth) {
  // The keys carry day 0. A positive offset starts the month in the calendar month before, a
  // negative one ends it in the month after: June 1994 under -11 has 20 days of June and 10 of
  // July.
  const struct {
    const char* key;
    int closing_offset;
    const char* first;
    const char* last;
    size_t days;
  } cases[] = {
      {"1994/03/00", 0, "1994/03/01", "1994/03/31", 31},
      {"1996/02/00", 0, "1996/02/01", "1996/02/29", 29},
      {"1994/03/00", 12, "1994/02/20", "1994/03/19", 28},   // closing day 20
      {"1994/01/00", 12, "1993/12/20", "1994/01/19", 31},
      {"1994/06/00", -11, "1994/06/11", "1994/07/10", 30},  // closing day 10
      {"1980/01/00", -11, "1980/01/11", "1980/02/10", 31},
  };
  for (const auto& c : cases) {
    std::vector<DosDate> days = days_of_month(date_parse(c.key), c.closing_offset);
    ASSERT_EQ(days.size(), c.days) << c.key << " " << c.closing_offset;
    EXPECT_EQ(days.front(), date_parse(c.first)) << c.key;
    EXPECT_EQ(days.back(), date_parse(c.last)) << c.key;
    // Strictly rising days, together with the size and both ends checked above, rule out repeats
    // and gaps.
    for (size_t i = 1; i < days.size(); ++i) EXPECT_LT(days[i - 1], days[i]);
  }
}
