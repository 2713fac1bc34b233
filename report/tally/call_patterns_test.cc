#include "report/tally/call_patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct Line {
  const char* date;
  int time;
  int duration;
  int pay;
  const char* name;
  bool summary;
};

CallRecord record_of(const Line& line) {
  return CallRecord{date_parse(line.date), static_cast<uint16_t>(line.time), static_cast<uint16_t>(line.duration),
                    line.pay, 1, static_cast<uint16_t>(line.summary ? 1 : 0), line.name,
                    std::char_traits<char>::length(line.name)};
}

MonthKey key_of(const Line& line) { return static_cast<MonthKey>(date_parse(line.date) & 0xFFE0); }

// Call patterns with the name table their names by month belong to, as
// the per-BBS tables fill it.
struct Tallies {
  NameTable names;
  CallPatterns patterns{&names};
  const CallPatterns* operator->() const { return &patterns; }
  // Adds the names by month of next, entry by entry, as the tables merge.
  void merge(const Tallies& next) {
    patterns.merge(next.patterns);
    for (size_t i = 0; i < next.names.size(); ++i)
      patterns.merge_name(names.find_or_add(NameTable::key_of(next.names[i])), next.patterns, i);
  }
};

void add_lines(const std::vector<Line>& lines, size_t from, size_t to, Tallies* tallies) {
  for (size_t i = from; i < to; ++i) {
    CallRecord record = record_of(lines[i]);
    int month = tallies->patterns.add(record, key_of(lines[i]));
    if (record.sum != 0) continue;
    size_t entry = tallies->names.find_or_add(NameTable::key_of(lines[i].name));
    if (month >= 0) tallies->patterns.add_name_sums(&tallies->names[entry], month, Sums{static_cast<uint32_t>(record.pay), record.duration, 1});
  }
}

std::string top_text(const Tallies& tallies) {
  std::string text;
  for (const TopCall& call : tallies->top_calls())
    text += std::to_string(call.pay) + ":" + std::string(call.name, call.length) + " ";
  return text;
}

// The rows by name.
std::string months_text(const Tallies& tallies, int last) {
  std::vector<std::string> rows;
  for (const NameMonths& row : tallies->name_months(last)) {
    std::string text = std::string(row.name) + "=";
    for (uint32_t fee : row.fee) text += std::to_string(fee) + ",";
    rows.push_back(text + " ");
  }
  std::sort(rows.begin(), rows.end());
  std::string text;
  for (const std::string& row : rows) text += row;
  return text;
}

// The names with a call in month as name=fee/minutes/calls, by name.
std::string month_table_text(const Tallies& tallies, int month) {
  std::vector<std::string> rows;
  for (const NameSums& name : tallies->names_in_month(month))
    rows.push_back(std::string(name.name) + "=" + std::to_string(name.sums.fee) + "/" +
                   std::to_string(name.sums.minutes) + "/" + std::to_string(name.sums.count) + " ");
  std::sort(rows.begin(), rows.end());
  std::string text;
  for (const std::string& row : rows) text += row;
  return text;
}

// Twelve calls of fees with ties, in two years, a summary line, and calls
// whose date or start is not a real one.
const std::vector<Line> kLines = {
    {"1993/01/04", 600, 5, 30, "A", false},   {"1993/02/01", 0, 1, 50, "B", false},
    {"1993/03/01", 1439, 9, 30, "C", false},  {"1993/03/00", 0, 20, 500, "1993-03-00 ", true},
    {"1993/02/29", 60, 4, 70, "D", false},    {"1993/13/01", 60, 4, 80, "E", false},
    {"1993/04/05", 1440, 2, 90, "F", false},  {"1994/01/10", 1200, 3, 30, "A", false},
    {"1994/02/14", 1260, 6, 50, "G", false},  {"1994/02/15", 1261, 6, 50, "A", false},
    {"1994/03/05", 420, 7, 10, "H", false},   {"1994/03/05", 421, 7, 30, "B", false},
    {"1994/03/06", 30, 7, 0, "I", false},
};

// Cuts lines into three stretches, the cuts cut_step and second_step
// apart, merges them as a read does, and expects the rows of the months
// that end with last and last's table.
void expect_rows_however_cut(const std::vector<Line>& lines, size_t cut_step, size_t second_step, int last,
                             const std::string& months, const std::string& month_table) {
  for (size_t cut = 0; cut <= lines.size(); cut += cut_step) {
    for (size_t second = cut; second <= lines.size(); second += second_step) {
      Tallies first, middle, rest;
      add_lines(lines, 0, cut, &first);
      add_lines(lines, cut, second, &middle);
      add_lines(lines, second, lines.size(), &rest);
      middle.merge(rest);
      first.merge(middle);
      ASSERT_EQ(first->latest_month(), last);
      EXPECT_EQ(months_text(first, last), months) << cut << " " << second;
      EXPECT_EQ(month_table_text(first, last), month_table) << cut << " " << second;
      EXPECT_TRUE(first->names_in_month(last + 1).empty());
    }
  }
}

}  // namespace

TEST(CallPatterns, WeekdaysOfRealDatesOnly) {
  const struct {
    const char* date;
    int weekday;
  } cases[] = {
      {"1980/01/01", 1}, {"1994/03/05", 5}, {"1994/03/07", 0}, {"2000/02/29", 1}, {"2107/12/31", 5},
      {"1994/02/29", -1}, {"1994/00/10", -1}, {"1994/13/01", -1}, {"1994/04/31", -1}, {"1994/04/00", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(weekday_of(date_parse(c.date)), c.weekday) << c.date;
  EXPECT_EQ(month_of_number(month_number(date_parse("1994/12/00"))), date_parse("1994/12/00"));
  EXPECT_EQ(month_number(date_parse("1995/01/00")), month_number(date_parse("1994/12/00")) + 1);
}

TEST(CallPatterns, CellsTopCallsAndTheLatestMonths) {
  Tallies tallies;
  add_lines(kLines, 0, kLines.size(), &tallies);
  EXPECT_EQ(tallies->cell(0, 10).fee, 30u);                    // Monday 4 January 1993, 10:00
  EXPECT_EQ(tallies->cell(0, 0).fee, 50u);                     // Monday 1 February 1993
  EXPECT_EQ(tallies->cell(0, 23).count, 1u);                   // Monday 1 March 1993, 23:59
  EXPECT_EQ(tallies->cell(0, 21).fee, 50u);                    // Monday 14 February 1994, 21:00
  EXPECT_EQ(tallies->cell(5, 7).fee, 40u);                     // two on Saturday 5 March 1994
  EXPECT_EQ(tallies->unplaced().count, 3u);                    // 29 February, month 13, start 24:00
  EXPECT_EQ(tallies->unplaced().fee, 240u);
  EXPECT_EQ(tallies->summaries().fee, 500u);
  EXPECT_EQ(tallies->summaries().minutes, 20u);
  uint64_t sum = 0;
  for (int d = 0; d < kWeekdays; ++d)
    for (int h = 0; h < kHours; ++h) sum += tallies->cell(d, h).fee;
  EXPECT_EQ(sum + tallies->unplaced().fee, 30u + 50 + 30 + 70 + 80 + 90 + 30 + 50 + 50 + 10 + 30 + 0);
  EXPECT_EQ(top_text(tallies), "90:F 80:E 70:D 50:B 50:G 50:A 30:A 30:C 30:A 30:B ");
  int last = month_number(date_parse("1994/03/00"));
  EXPECT_EQ(tallies->latest_month(), last);
  // April 1993 to March 1994: A, B, F, G and H in it; A's and B's months
  // of 1993 have left it, and I cost nothing.
  EXPECT_EQ(months_text(tallies, last),
            "A=0,0,0,0,0,0,0,0,0,30,50,0, B=0,0,0,0,0,0,0,0,0,0,0,30, F=90,0,0,0,0,0,0,0,0,0,0,0, "
            "G=0,0,0,0,0,0,0,0,0,0,50,0, H=0,0,0,0,0,0,0,0,0,0,0,10, ");
  // March 1994 by name, I's free call among them.
  EXPECT_EQ(month_table_text(tallies, last), "B=30/7/1 H=10/7/1 I=0/7/1 ");
}

TEST(CallPatterns, StretchesMergeAsOnePass) {
  Tallies whole;
  add_lines(kLines, 0, kLines.size(), &whole);
  int last = whole->latest_month();
  for (size_t cut = 0; cut <= kLines.size(); ++cut) {
    for (size_t second = cut; second <= kLines.size(); second += 3) {
      Tallies first, middle, rest;
      add_lines(kLines, 0, cut, &first);
      add_lines(kLines, cut, second, &middle);
      add_lines(kLines, second, kLines.size(), &rest);
      middle.merge(rest);
      first.merge(middle);
      EXPECT_EQ(top_text(first), top_text(whole)) << cut << " " << second;
      EXPECT_EQ(months_text(first, last), months_text(whole, last)) << cut << " " << second;
      EXPECT_EQ(first->latest_month(), last);
      EXPECT_EQ(first->unplaced().fee, whole->unplaced().fee);
      for (int d = 0; d < kWeekdays; ++d)
        for (int h = 0; h < kHours; ++h) EXPECT_EQ(first->cell(d, h).fee, whole->cell(d, h).fee) << d << " " << h;
    }
  }
}

// Names whose calls skip months, come back after more than a year, come
// out of order and cost nothing: each row's fees are the plain sums of
// the window's months, and the latest month's table is whole, however the
// lines are cut into stretches.
TEST(CallPatterns, NameRowsHoldTheWindowsSumsThroughGapsAndMerges) {
  const std::vector<Line> lines = {
      {"1990/01/10", 60, 1, 10, "X", false},  {"1990/06/10", 60, 2, 20, "X", false},
      {"1991/02/10", 60, 3, 40, "X", false},  {"1990/07/10", 60, 4, 80, "Y", false},
      {"1992/03/10", 60, 5, 160, "X", false}, {"1991/05/10", 60, 6, 320, "X", false},
      {"1991/04/10", 60, 7, 0, "Y", false},   {"1992/03/11", 60, 8, 0, "Y", false},
      {"1992/02/10", 60, 9, 640, "Z", false}, {"1992/03/12", 60, 10, 5, "X", false},
  };
  const int last = month_number(date_parse("1992/03/00"));
  // April 1991 to March 1992: X's calls of 1990 and February 1991 have
  // left it, and Y, whose calls in it cost nothing, has no fee to show.
  const std::string months = "X=0,320,0,0,0,0,0,0,0,0,0,165, Z=0,0,0,0,0,0,0,0,0,0,640,0, ";
  const std::string march = "X=165/15/2 Y=0/8/1 ";
  expect_rows_however_cut(lines, 1, 1, last, months, march);
}

// Names met in most months of a stretch, lines out of order, months
// leaving a name's window as later ones come, stretches cut anywhere:
// each name's fees are the plain sums of the last twelve months.
TEST(CallPatterns, NameRowsOfManyMonthsAreThePlainSums) {
  std::mt19937 random(32);
  const char* const names[] = {"P", "Q", "R"};
  std::vector<std::string> dates;
  for (int i = 0; i < 300; ++i) {
    int month = std::min(35, i / 10 + static_cast<int>(random() % 14));
    char date[40];
    std::snprintf(date, sizeof date, "%04d/%02d/10", 1990 + month / 12, month % 12 + 1);
    dates.push_back(date);
  }
  const int last = month_number(date_parse("1992/12/00"));
  std::vector<Line> lines;
  std::map<std::string, std::vector<uint32_t>> fees;  // by name, the window's months
  std::map<std::string, uint32_t> last_sums[3];       // fee, minutes, calls
  for (int i = 0; i < 300; ++i) {
    int pay = random() % 4 == 0 ? 0 : static_cast<int>(random() % 1000);
    Line line{dates[i].c_str(), 600, 1 + i % 7, pay, names[random() % 3], false};
    lines.push_back(line);
    int age = last - month_number(key_of(line));
    std::vector<uint32_t>& row = fees[line.name];
    row.resize(kNameMonths);
    if (age < kNameMonths) row[kNameMonths - 1 - age] += static_cast<uint32_t>(pay);
    if (age == 0) {
      last_sums[0][line.name] += static_cast<uint32_t>(pay);
      last_sums[1][line.name] += static_cast<uint32_t>(line.duration);
      last_sums[2][line.name] += 1;
    }
  }
  std::string months, december;
  for (const auto& name : fees) {
    if (std::all_of(name.second.begin(), name.second.end(), [](uint32_t fee) { return fee == 0; })) continue;
    months += name.first + "=";
    for (uint32_t fee : name.second) months += std::to_string(fee) + ",";
    months += " ";
  }
  for (const auto& name : last_sums[2])
    december += name.first + "=" + std::to_string(last_sums[0][name.first]) + "/" +
                std::to_string(last_sums[1][name.first]) + "/" + std::to_string(name.second) + " ";
  expect_rows_however_cut(lines, 23, 41, last, months, december);
}
