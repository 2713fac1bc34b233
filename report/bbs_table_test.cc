// Totals and sort order of the per-BBS tables.
#include "report/bbs_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class BbsTableTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_accumulators(); }
  void TearDown() override {
    for (BbsTotal* total : table) delete total;
  }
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
  add("UNCALLED", 0, 0, 0);
  add("FREE", 0, 5, 1);
  add("FIRST", 50, 10, 2);
  add("SECOND", 50, 10, 2);
  add("MORE", 50, 10, 3);
  add("TOP", 80, 1, 1);
  bbs_sort(table);
  EXPECT_EQ(order(), "TOP MORE FIRST SECOND FREE UNCALLED ");
}

TEST_F(BbsTableTest, AveragesOnlyTheBbsesCalledRoundingHalfUp) {
  add("A", 10, 3, 1);
  add("UNCALLED", 0, 0, 0);
  add("B", 21, 6, 2);
  ASSERT_EQ(bbs_totals(table), 2);
  EXPECT_EQ(bbs_table_total.fee, 31);
  EXPECT_EQ(bbs_table_total.minutes, 9u);
  EXPECT_EQ(bbs_table_total.count, 3u);
  EXPECT_EQ(bbs_table_average.fee, 16);
  EXPECT_EQ(bbs_table_average.minutes, 5u);
  EXPECT_EQ(bbs_table_average.count, 2u);
}

}  // namespace
