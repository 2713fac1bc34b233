#include "report/export/export_csv.h"

#include <vector>

#include "common/terminal_text.h"

namespace {

const struct {
  const char* name;
  CsvTable table;
} kTables[] = {
    {"months", CsvTable::kMonths},
    {"bbs", CsvTable::kBbs},
    {"bbs-month", CsvTable::kBbsMonth},
    {"recent", CsvTable::kRecent},
    {"hours", CsvTable::kHours},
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
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string figures_fields(const Sums& figures) {
  return std::to_string(yen_of(figures.fee)) + "," + std::to_string(figures.minutes) + "," +
         std::to_string(figures.count);
}

std::string months_csv(const std::vector<MonthFigures>& months) {
  std::string out = std::string("month,") + kFiguresHeader + kLineEnd;
  for (const MonthFigures& month : months) out += month_text(month.key) + "," + figures_fields(month.figures) + kLineEnd;
  return out;
}

std::string bbs_csv(const BbsSection& section) {
  std::string out = std::string("name,") + kFiguresHeader + kLineEnd;
  for (const BbsFigures& bbs : section.rows) out += field(bbs.name) + "," + figures_fields(bbs.figures) + kLineEnd;
  return out;
}

// A summary line stands for its month: no day, no start, no name.
std::string recent_csv(const std::vector<AccessFigures>& recent) {
  std::string out = std::string("kind,date,start,minutes,fee_yen,name") + kLineEnd;
  for (const AccessFigures& access : recent) {
    if (access.summary)
      out += "summary," + month_text(access.day) + ",,";
    else
      out += "call," + date_text(access.day) + "," + time_text(access.time) + ",";
    out += std::to_string(access.duration) + "," + std::to_string(yen_of(access.pay)) + "," + field(access.name) +
           kLineEnd;
  }
  return out;
}

std::string hours_csv(const ExportTables& tables) {
  std::string out = std::string("weekday,hour,fee_yen,minutes,calls") + kLineEnd;
  for (int d = 0; d < kWeekdays; ++d) {
    for (int h = 0; h < kHours; ++h) {
      const CallSums& cell = tables.by_weekday_hour[d][h];
      out += std::to_string(d) + "," + std::to_string(h) + "," + std::to_string(yen_of(cell.fee)) + "," +
             std::to_string(cell.minutes) + "," + std::to_string(cell.calls) + kLineEnd;
    }
  }
  return out;
}

}  // namespace

bool csv_table_named(const std::string& name, CsvTable* table) {
  for (const auto& entry : kTables) {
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

std::string export_csv(const ExportTables& tables, CsvTable table) {
  switch (table) {
    case CsvTable::kMonths: return months_csv(tables.months);
    case CsvTable::kBbs: return bbs_csv(tables.bbs_cumulative);
    case CsvTable::kBbsMonth: return bbs_csv(tables.bbs_this_month);
    case CsvTable::kRecent: return recent_csv(tables.recent);
    case CsvTable::kHours: return hours_csv(tables);
  }
  return "";
}
