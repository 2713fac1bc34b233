// What a report list asks the read to gather.
#include "report/report_table.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportTable, AListNeedsWhatItsCodesRead) {
  const struct {
    const char* list;
    bool bbs, recent, months, days;
  } cases[] = {
      {"BM,BGX", true, false, false, false},
      {"T0TGPTGRMF", false, false, true, false},
      {"X", false, true, false, false},
      {"Y", false, false, true, false},
      {"TD", false, false, false, true},  // the days only: no table the read fills anyway
      {"BM,BGM,BX,BGX,T0,TGP,TGR,M,X,*", true, true, true, false},  // the default list gathers no days
      {"T1D", false, false, false, false},
  };
  for (const auto& c : cases) {
    LineNeeds needs;
    add_list_needs(c.list, &needs);
    EXPECT_EQ(needs.bbs, c.bbs) << c.list;
    EXPECT_EQ(needs.recent, c.recent) << c.list;
    EXPECT_EQ(needs.months, c.months) << c.list;
    EXPECT_EQ(needs.days, c.days) << c.list;
    EXPECT_FALSE(needs.call_patterns) << c.list;
  }
}

}  // namespace
