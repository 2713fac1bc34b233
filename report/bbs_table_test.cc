// Totals and sort order of the per-BBS tables.
#include "report/bbs_table.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/console.h"
#include "tests/support/capture.h"

namespace {

// Holds a table of its own records, separate from the accumulators, which SetUp empties. TearDown
// deletes the records but not the names they point to.
class BbsTableTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_accumulators(); }
  void TearDown() override {
    for (BbsTotal* total : table) delete total;
  }
  // Keeps the name pointer without copying the text, so the caller's string must outlive the last
  // use of the table. The initialiser follows the field order of BbsTotal: fee, name, minutes,
  // count.
  void add(const char* name, uint32_t fee, uint32_t minutes, uint32_t count) {
    table.push_back(new BbsTotal{fee, name, minutes, count});
  }
  std::string order() const {
    std::string names;
    for (const BbsTotal* total : table) names += std::string(total->name) + " ";
    return names;
  }
  std::vector<BbsTotal*> table;
};

TEST_F(BbsTableTest, SortsByFeeThenCountKeepingFullTiesInOrder) {
  // Added nearly in reverse of the expected order. FIRST and SECOND tie in both fee and count and
  // must stay as added; FREE precedes UNCALLED by its count alone, as both fees are 0.
  add("UNCALLED", 0, 0, 0);
  add("FREE", 0, 5, 1);
  add("FIRST", 50, 10, 2);
  add("SECOND", 50, 10, 2);
  add("MORE", 50, 10, 3);
  add("TOP", 80, 1, 1);
  bbs_sort(table);
  EXPECT_EQ(order(), "TOP MORE FIRST SECOND FREE UNCALLED ");
}

TEST_F(BbsTableTest, TiesKeepTheirOrderInALargeTable) {
  // Few distinct fees and counts among many BBSes: long runs of ties.
  const int kEntries = 20000;
  std::vector<std::string> names;
  // All names are in place before a pointer to one is taken: a growing vector moves its strings
  // and would leave earlier c_str() pointers dangling.
  for (int i = 0; i < kEntries; ++i) names.push_back(std::to_string(i));
  // 13 fees and 5 counts give 65 combinations, each shared by about 307 records. The largest
  // product, 19999 * 104729, still fits an int, but about 500 more entries would overflow it.
  for (int i = 0; i < kEntries; ++i)
    add(names[static_cast<size_t>(i)].c_str(), static_cast<uint32_t>(i * 7919 % 13), 1,
        static_cast<uint32_t>(i * 104729 % 5));
  bbs_sort(table);
  ASSERT_EQ(table.size(), static_cast<size_t>(kEntries));
  // With the size unchanged, finding every number once proves that the sort neither lost nor
  // doubled a record.
  std::vector<bool> seen(kEntries);
  for (size_t i = 0; i < table.size(); ++i) seen[static_cast<size_t>(std::stoi(table[i]->name))] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), kEntries);
  for (size_t i = 0; i + 1 < table.size(); ++i) {
    const BbsTotal& a = *table[i];
    const BbsTotal& b = *table[i + 1];
    // Names are the insertion numbers, so in a full tie the smaller one must come first. Checking
    // neighbours is enough, as the order is transitive.
    bool ordered = a.fee > b.fee || (a.fee == b.fee && a.count > b.count) ||
                   (a.fee == b.fee && a.count == b.count && std::stoi(a.name) < std::stoi(b.name));
    ASSERT_TRUE(ordered) << "at " << i << ": " << a.name << " before " << b.name;
  }
}

TEST_F(BbsTableTest, AveragesOnlyTheBbsesCalledRoundingHalfUp) {
  add("A", 10, 3, 1);
  add("UNCALLED", 0, 0, 0);
  add("B", 21, 6, 2);
  // Two of the three count as called. 31 / 2, 9 / 2 and 3 / 2 all end in a half and round up to
  // 16, 5 and 2; dividing by three would give 10, 3 and 1.
  ASSERT_EQ(bbs_totals(table), 2);
  EXPECT_EQ(bbs_table_total.fee, 31);
  EXPECT_EQ(bbs_table_total.minutes, 9u);
  EXPECT_EQ(bbs_table_total.count, 3u);
  EXPECT_EQ(bbs_table_average.fee, 16);
  EXPECT_EQ(bbs_table_average.minutes, 5u);
  EXPECT_EQ(bbs_table_average.count, 2u);
}

TEST_F(BbsTableTest, NumberedLabelsAreThoseOfPrintf) {
  // The number's width moves where the name is cut: an odd rest of the
  // column splits the two-byte characters of the last name.
  const char* kNames[] = {"NET", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "専用専用専用専用専用専用", "ｱ専用専用専用専用専用専用"};
  // The number and its dot take 3 bytes up to 99, 4 at 100 and 11 at 2147483647, leaving between
  // 21 and 13 of the 24 bytes for the name.
  for (int number : {1, 9, 10, 99, 100, 999, 10000, 2147483647}) {
    for (const char* name : kNames) {
      char label[64];
      std::snprintf(label, sizeof label, "%2d.%s", number, name);
      std::string expected = kBbsMargin + captured_output([&] { con_putfield(label, 24); });
      EXPECT_EQ(captured_output([&] { bbs_put_label(number, name); }), expected) << label;
    }
  }
}

TEST_F(BbsTableTest, TableRowsAreLabelAndFigures) {
  // Rows past 99 and 999: the figures follow a label of any number.
  std::vector<std::string> names;
  for (int i = 0; i < 1100; ++i) names.push_back("NET" + std::to_string(i));
  // Fees fall from 3000 to 1901, so the records are already in sorted order and NET0 is row 1.
  for (int i = 0; i < 1100; ++i) add(names[static_cast<size_t>(i)].c_str(), static_cast<uint32_t>(3000 - i), 7, 2);
  screen_lines = 2000;  // one page
  std::string out = captured_output([&] { bbs_table(table); });
  // screen_lines is global, so it is set back before anything else prints.
  screen_lines = 24;
  std::string rows = captured_output([&] {
    for (size_t i = 0; i < table.size(); ++i) {
      bbs_put_label(static_cast<int>(i) + 1, table[i]->name);
      bbs_format_row(*table[i]);
      con_attr(0);
    }
  });
  // Looks for the rows as one unbroken block; whatever bbs_table prints before or after them is
  // left open.
  EXPECT_NE(out.find(rows), std::string::npos);
}

}  // namespace
