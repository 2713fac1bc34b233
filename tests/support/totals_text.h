// Totals as text, so that a test compares two reads of a log at once.
#ifndef DAVO_TESTS_SUPPORT_TOTALS_TEXT_H
#define DAVO_TESTS_SUPPORT_TOTALS_TEXT_H

#include <algorithm>
#include <string>
#include <vector>

#include "report/tally/accumulators.h"
#include "report/tally/call_days.h"
#include "report/tally/call_patterns.h"

// The call patterns as text; the names' rows by name.
inline std::string call_patterns_text(const CallPatterns& tallies) {
  std::string out;
  // One fee for each hour, weekday by weekday; only the fee of a cell is compared, not its minutes
  // or count.
  for (int d = 0; d < kWeekdays; ++d)
    for (int h = 0; h < kHours; ++h) out += std::to_string(tallies.cell(d, h).fee) + " ";
  out += "/ " + std::to_string(tallies.unplaced().fee) + " " + std::to_string(tallies.summaries().count) + "\n";
  // Calls keep the order top_calls gives, so a change in ranking shows as a difference. The name
  // is taken by its length, without looking for a terminator.
  for (const TopCall& call : tallies.top_calls())
    out += std::to_string(call.day) + " " + std::to_string(call.time) + " " + std::to_string(call.pay) + " " +
           std::string(call.name, call.length) + "\n";
  // Rows of both name tables are gathered here and sorted as text, so two reads that list the same
  // names in another order still compare equal.
  std::vector<std::string> rows;
  for (const NameMonths& row : tallies.name_months(tallies.latest_month())) {
    std::string text(row.name);
    for (uint32_t fee : row.fee) text += " " + std::to_string(fee);
    rows.push_back(text + "\n");
  }
  // Slashes set these rows apart from the monthly ones: fee 100, 10 minutes and 2 calls give "NAME
  // 100/10/2".
  for (const NameSums& name : tallies.names_in_month(tallies.latest_month()))
    rows.push_back(std::string(name.name) + " " + std::to_string(name.sums.fee) + "/" +
                   std::to_string(name.sums.minutes) + "/" + std::to_string(name.sums.count) + "\n");
  std::sort(rows.begin(), rows.end());
  for (const std::string& row : rows) out += row;
  return out;
}

// The days as text, oldest first.
inline std::string call_days_text(const CallDays& days) {
  std::string out;
  // No sorting here: the order of days() is part of what is compared.
  for (const DayCalls& day : days.days())
    out += std::to_string(day.day) + " " + std::to_string(day.sums.fee) + " " + std::to_string(day.sums.minutes) + " " +
           std::to_string(day.sums.count) + "\n";
  return out;
}

// Everything the reports read, as text, in the tables' order.
inline std::string totals_text(const Totals& totals) {
  std::string out;
  // Shared by the board and month lines, so both print fee, minutes and count in the same order.
  auto figures = [](const Sums& sums) {
    return std::to_string(sums.fee) + " " + std::to_string(sums.minutes) + " " + std::to_string(sums.count);
  };
  // The two lists are read in parallel: entry i of the month must belong to the same board as
  // entry i of the whole, and the month's list must be at least as long. A line reads "NAME 300 12
  // 3 / 100 4 1".
  for (size_t i = 0; i < totals.bbs_cumulative().size(); ++i) {
    const BbsTotal& whole = *totals.bbs_cumulative()[i];
    const BbsTotal& month = *totals.bbs_this_month()[i];
    out += std::string(whole.name) + " " + figures(whole.sums) + " / " + figures(month.sums) + "\n";
  }
  for (const MonthTotal* m : totals.months()) out += std::to_string(m->key) + " " + figures(m->sums) + "\n";
  // Slot 0 only holds what dropped out last; no report shows it.
  for (int slot = 1; slot < kRecentSlots; ++slot) {
    const RecentAccess& r = totals.recent()[slot];
    // kind is cast to int so that it prints as a number.
    out += std::to_string(r.day) + " " + std::to_string(r.time) + " " + std::to_string(r.duration) + " " +
           std::to_string(r.pay) + " " + r.bbs + " " + std::to_string(static_cast<int>(r.kind)) + "\n";
  }
  return out + call_patterns_text(totals.call_patterns()) + call_days_text(totals.call_days());
}

#endif
