/*
 * Writes one chosen table as CSV, a header row followed by one record for each entry. export_csv
 * picks the writer for the table, and kTables ties the names an option can give to those tables.
 * Fees go through yen_of and names through field before they reach a record.
 */
#include "report/export/export_csv.h"

#include <vector>

#include "common/terminal_text.h"

namespace {

// csv_table_names lists the names in this order. A new table needs an entry here and a case in
// export_csv, which would otherwise write nothing for it.
const struct {
  const char* name;
  CsvTable table;
} kTables[] = {
    {"months", CsvTable::kMonths},
    {"bbs", CsvTable::kBbs},
    {"bbs-month", CsvTable::kBbsMonth},
    {"recent", CsvTable::kRecent},
    {"hours", CsvTable::kHours},
    {"days", CsvTable::kDays},
};

const char kLineEnd[] = "\r\n";
const char kFiguresHeader[] = "fee_yen,minutes,accesses";

// A field as it stands in a record, its control bytes as U+FFFD (no
// cat of the file may send the terminal a command), quoted when it holds a
// comma or a quote.
std::string field(const std::string& raw) {
  std::string text;
  substitute_controls(raw.data(), raw.size(), kControlSubstitute, &text);
  if (text.find_first_of(",\"") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // A quote inside a quoted field is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string figures_fields(const Sums& figures) {
  return std::to_string(yen_of(figures.fee)) + "," + std::to_string(figures.minutes) + "," +
         std::to_string(figures.count);
}

void months_csv(const std::vector<MonthFigures>& months, ExportOut* out) {
  out->add(std::string("month,") + kFiguresHeader + kLineEnd);
  for (const MonthFigures& month : months) out->add(month_text(month.key) + "," + figures_fields(month.figures) + kLineEnd);
}

void bbs_csv(const BbsSection& section, ExportOut* out) {
  out->add(std::string("name,") + kFiguresHeader + kLineEnd);
  for (const BbsTotal* bbs : section.rows) out->add(field(bbs_name(*bbs)) + "," + figures_fields(bbs->sums) + kLineEnd);
}

// A summary line stands for its month: no day, no start, no name.
void recent_csv(const std::vector<AccessFigures>& recent, ExportOut* out) {
  out->add(std::string("kind,date,start,minutes,fee_yen,name") + kLineEnd);
  for (const AccessFigures& access : recent) {
    std::string row;
    // Both branches end just before the minutes. The two commas after a summary's month leave the
    // start empty, so minutes stays the fourth column in either kind of row.
    if (access.summary)
      row = "summary," + month_text(access.day) + ",,";
    else
      row = "call," + date_text(access.day) + "," + time_text(access.time) + ",";
    out->add(row + std::to_string(access.duration) + "," + std::to_string(yen_of(access.pay)) + "," +
             field(access.name) + kLineEnd);
  }
}

void hours_csv(const ExportTables& tables, ExportOut* out) {
  out->add(std::string("weekday,hour,fee_yen,minutes,calls") + kLineEnd);
  // Each weekday and hour gets a record, with zeros where no call fell, so the row count does not
  // depend on the log. Weekday 0 is Monday, the order kWeekdayNames gives the same table in the
  // HTML export.
  for (int d = 0; d < kWeekdays; ++d) {
    for (int h = 0; h < kHours; ++h) {
      const CallSums& cell = tables.by_weekday_hour[d][h];
      out->add(std::to_string(d) + "," + std::to_string(h) + "," + std::to_string(yen_of(cell.fee)) + "," +
               std::to_string(cell.minutes) + "," + std::to_string(cell.count) + kLineEnd);
    }
  }
}

void days_csv(const std::vector<DayCalls>& days, ExportOut* out) {
  out->add(std::string("date,fee_yen,minutes,calls") + kLineEnd);
  for (const DayCalls& day : days)
    out->add(date_text(day.day) + "," + std::to_string(yen_of(day.sums.fee)) + "," + std::to_string(day.sums.minutes) +
             "," + std::to_string(day.sums.count) + kLineEnd);
}

}  // namespace

bool csv_table_named(const std::string& name, CsvTable* table) {
  for (const auto& entry : kTables) {
    // The match is exact and case-sensitive; when no name matches, *table keeps its old value.
    if (name == entry.name) {
      *table = entry.table;
      return true;
    }
  }
  return false;
}

std::string csv_table_names() {
  std::string names;
  for (const auto& entry : kTables) names += (names.empty() ? "" : ", ") + std::string(entry.name);
  return names;
}

void export_csv(const ExportTables& tables, CsvTable table, ExportOut* out) {
  switch (table) {
    case CsvTable::kMonths: return months_csv(tables.months, out);
    case CsvTable::kBbs: return bbs_csv(tables.bbs_cumulative, out);
    case CsvTable::kBbsMonth: return bbs_csv(tables.bbs_this_month, out);
    case CsvTable::kRecent: return recent_csv(tables.recent, out);
    case CsvTable::kHours: return hours_csv(tables, out);
    case CsvTable::kDays: return days_csv(tables.days, out);
  }
}
