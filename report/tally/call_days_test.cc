#include "report/tally/call_days.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Line {
  const char* date;
  int time;
  int duration;
  int pay;
  bool summary;
};

CallRecord record_of(const Line& line) {
  return CallRecord{date_parse(line.date), static_cast<uint16_t>(line.time), static_cast<uint16_t>(line.duration),
                    line.pay, 1, static_cast<uint16_t>(line.summary ? 1 : 0), "A", 1};
}

void add_lines(const std::vector<Line>& lines, size_t from, size_t to, CallDays* days) {
  for (size_t i = from; i < to; ++i) days->add(record_of(lines[i]));
}

// The days as date=fee/minutes/calls.
std::string days_text(const CallDays& days) {
  std::string text;
  for (const DayCalls& day : days.days()) {
    char date[] = "0000-00-00";
    date_format(day.day, date);
    text += std::string(date) + "=" + std::to_string(day.sums.fee) + "/" + std::to_string(day.sums.minutes) + "/" +
            std::to_string(day.sums.count) + " ";
  }
  return text;
}

// Calls over two years, a summary line, and calls whose date or start is
// not a real one.
const std::vector<Line> kLines = {
    {"1993/01/04", 600, 5, 30, false},  {"1993/02/01", 0, 1, 50, false},   {"1993/03/01", 1439, 9, 30, false},
    {"1993/03/00", 0, 20, 500, true},   {"1993/02/29", 60, 4, 70, false},  {"1993/13/01", 60, 4, 80, false},
    {"1993/04/05", 1440, 2, 90, false}, {"1994/01/10", 1200, 3, 30, false}, {"1994/02/14", 1260, 6, 50, false},
    {"1994/02/15", 1261, 6, 50, false}, {"1994/03/05", 420, 7, 10, false},  {"1994/03/05", 421, 7, 30, false},
    {"1994/03/06", 30, 7, 0, false},
};
const char kDaysOfLines[] =
    "1993-01-04=30/5/1 1993-02-01=50/1/1 1993-03-01=30/9/1 1993-04-05=90/2/1 1994-01-10=30/3/1 "
    "1994-02-14=50/6/1 1994-02-15=50/6/1 1994-03-05=40/14/2 1994-03-06=0/7/1 ";

TEST(CallDays, RealDaysOnlyInEitherOrder) {
  // Not 29 February, month 13 or the summary line; a start of 24:00 still
  // has its day.
  CallDays forwards, backwards;
  add_lines(kLines, 0, kLines.size(), &forwards);
  EXPECT_EQ(days_text(forwards), kDaysOfLines);
  for (size_t i = kLines.size(); i-- > 0;) add_lines(kLines, i, i + 1, &backwards);
  EXPECT_EQ(days_text(backwards), kDaysOfLines);
  // The first and the last day a log can hold, either way round.
  const std::vector<Line> far = {{"2107/12/31", 600, 1, 10, false}, {"1980/01/01", 600, 1, 20, false}};
  for (size_t first : {0, 1}) {
    CallDays days;
    add_lines(far, first, first + 1, &days);
    add_lines(far, 1 - first, 2 - first, &days);
    EXPECT_EQ(days_text(days), "1980-01-01=20/1/1 2107-12-31=10/1/1 ");
  }
}

// Every real day a date holds comes back as itself, in order, and its
// running number steps by one; a day's minutes and calls run on past 32
// bits (and so past a slot's 16), in one stretch and in a merge.
TEST(CallDays, EveryRealDayAndBigDaysComeBackWhole) {
  CallDays all;
  std::vector<DosDate> real;
  for (int d = 0; d < 0x10000; ++d) {
    DosDate day = static_cast<DosDate>(d);
    if (day_number(day) < 0) continue;
    if (!real.empty()) {
      ASSERT_EQ(day_number(day), day_number(real.back()) + 1) << d;
    }
    ASSERT_EQ(date_of_number(day_number(day)), day) << d;
    real.push_back(day);
    all.add(CallRecord{day, 600, 1, 1, 1, 0, "A", 1});
  }
  std::vector<DayCalls> days = all.days();
  ASSERT_EQ(days.size(), real.size());
  for (size_t i = 0; i < real.size(); ++i) ASSERT_EQ(days[i].day, real[i]) << i;

  // 70,000 calls of 65,535 minutes: 4,587,450,000 minutes in a day.
  const CallRecord big{date_parse("1994/03/05"), 600, 65535, 1, 1, 0, "A", 1};
  const uint64_t calls = 70000;
  CallDays one, part;
  for (uint64_t i = 0; i < calls; ++i) {
    one.add(big);
    part.add(big);
  }
  ASSERT_EQ(one.days().size(), 1u);
  EXPECT_EQ(one.days()[0].sums.minutes, calls * 65535);
  one.merge(part);
  ASSERT_EQ(one.days().size(), 1u);
  EXPECT_EQ(one.days()[0].sums.minutes, 2 * calls * 65535);
  EXPECT_EQ(one.days()[0].sums.count, 2 * calls);
  EXPECT_EQ(one.days()[0].sums.fee, 2 * calls);
}

TEST(CallDays, StretchesMergeAsOnePass) {
  for (size_t cut = 0; cut <= kLines.size(); ++cut) {
    for (size_t second = cut; second <= kLines.size(); second += 3) {
      CallDays first, middle, rest;
      add_lines(kLines, 0, cut, &first);
      add_lines(kLines, cut, second, &middle);
      add_lines(kLines, second, kLines.size(), &rest);
      middle.merge(rest);
      first.merge(middle);
      EXPECT_EQ(days_text(first), kDaysOfLines) << cut << " " << second;
    }
  }
}

}  // namespace
