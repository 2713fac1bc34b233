/*
 * Walks the gathered tables once and writes them as a single JSON object. export_json fixes the
 * order of the top-level members and passes one JsonWriter to a helper for each larger section.
 * Every open call needs its close, because the writer takes commas, indents and closing brackets
 * from its stack of open levels. Fees are turned from 10-yen units into yen as they are written.
 * Finishing the JsonWriter only adds the last line feed, so the caller must still finish the
 * ExportOut to hand on the bytes it holds.
 */
#include "report/export/export_json.h"

#include "report/export/json_writer.h"

// Each member is one field() line, in the order the document shows it: a
// new member goes where it is to appear.
namespace {

// Adds its members to the object the caller has open and opens none itself, so months, BBS rows
// and both halves of the forecast share one form.
void figures_fields(JsonWriter* json, const Sums& figures) {
  json->field("fee_yen", yen_of(figures.fee));
  json->field("minutes", figures.minutes);
  json->field("accesses", figures.count);
}

void months_json(JsonWriter* json, const std::vector<MonthFigures>& months) {
  json->open_array("months");
  for (const MonthFigures& month : months) {
    json->open_object();
    json->field("month", month_text(month.key));
    figures_fields(json, month.figures);
    json->close();
  }
  json->close();
}

// Only the rows go into the document; the section's called and average are left out. A section
// without rows gives an empty array.
void bbs_json(JsonWriter* json, const char* key, const BbsSection& section) {
  json->open_array(key);
  for (const BbsTotal* bbs : section.rows) {
    json->open_object();
    json->field("name", bbs_name(*bbs));
    figures_fields(json, bbs->sums);
    json->close();
  }
  json->close();
}

void access_json(JsonWriter* json, const AccessFigures& access) {
  json->open_object();
  // The two kinds have different members, so a reader must look at kind first: a summary line has
  // month in place of date, and no start or name, not even as null.
  if (access.summary) {
    json->field("kind", "summary");
    json->field("month", month_text(access.day));
    json->field("minutes", access.duration);
    json->field("fee_yen", yen_of(access.pay));
  } else {
    json->field("kind", "call");
    json->field("date", date_text(access.day));
    json->field("start", time_text(access.time));
    json->field("minutes", access.duration);
    json->field("fee_yen", yen_of(access.pay));
    json->field("name", access.name);
  }
  json->close();
}

void accesses_json(JsonWriter* json, const char* key, const std::vector<AccessFigures>& accesses) {
  json->open_array(key);
  for (const AccessFigures& access : accesses) access_json(json, access);
  json->close();
}

void sums_json(JsonWriter* json, const char* key, const CallSums& sums) {
  json->open_object(key);
  json->field("fee_yen", yen_of(sums.fee));
  json->field("minutes", sums.minutes);
  // The count is called records here because summary lines pass through as well as calls.
  json->field("records", sums.count);
  json->close();
}

void weekday_hour_json(JsonWriter* json, const ExportTables& tables) {
  json->open_array("by_weekday_hour");
  for (const auto& day : tables.by_weekday_hour) {
    json->open_array();
    // A null key writes a bare array element. Cells without a fee are written as 0 and not
    // skipped, since position alone tells weekday and hour: [0][13] is Monday, hour 13.
    for (const CallSums& cell : day) json->field(nullptr, yen_of(cell.fee));
    json->close();
  }
  json->close();
}

// A date, null when there is none.
void date_field(JsonWriter* json, const char* key, bool given, DosDate day) {
  if (given)
    json->field(key, date_text(day));
  else
    json->null_field(key);
}

void period_json(JsonWriter* json, const RecordPeriod& period) {
  json->open_object("period");
  date_field(json, "begin", period.begin_given, period.begin);
  date_field(json, "end", period.end_given, period.end);
  json->close();
}

const char* today_source_name(TodaySource source) {
  switch (source) {
    case TodaySource::kOption: return "option";
    case TodaySource::kLastCall: return "last_call";
    // Leaves the switch for the return below, which also covers a value that is none of the
    // enumerators.
    case TodaySource::kClock: break;
  }
  return "clock";
}

void days_json(JsonWriter* json, const std::vector<DayCalls>& days) {
  json->open_array("days");
  // Days without a call have no entry, so neighbouring entries need not be consecutive dates.
  for (const DayCalls& day : days) {
    json->open_object();
    json->field("date", date_text(day.day));
    json->field("fee_yen", yen_of(day.sums.fee));
    json->field("minutes", day.sums.minutes);
    json->field("calls", day.sums.count);
    json->close();
  }
  json->close();
}

void forecast_json(JsonWriter* json, const ForecastFigures& forecast) {
  // The key stays in the document as null, so its absence never has to be handled as a separate
  // case.
  if (!forecast.present) {
    json->null_field("forecast");
    return;
  }
  json->open_object("forecast");
  json->field("month", month_text(forecast.key));
  json->field("days_passed", forecast.days_passed);
  json->field("days_in_month", forecast.days_in_month);
  json->open_object("current");
  figures_fields(json, forecast.current);
  json->close();
  json->open_object("projected");
  figures_fields(json, forecast.projected);
  json->close();
  json->close();
}

}  // namespace

void export_json(const ExportTables& tables, ExportOut* out) {
  JsonWriter json(out);
  json.open_object();
  json.field("schema", 2);
  json.field("today", date_text(tables.period.today));
  json.field("today_from", today_source_name(tables.period.today_source));
  // The 0 only fills the argument when there is no last call; date_field then writes null and
  // never formats it.
  date_field(&json, "last_call", tables.last_call.has_value(), tables.last_call.value_or(0));
  // A closing day of 0 is written as null, not as a day number.
  if (tables.period.closing_day == 0)
    json.null_field("closing_day");
  else
    json.field("closing_day", tables.period.closing_day);
  period_json(&json, tables.period.records);
  months_json(&json, tables.months);
  bbs_json(&json, "bbs_this_month", tables.bbs_this_month);
  bbs_json(&json, "bbs_cumulative", tables.bbs_cumulative);
  accesses_json(&json, "recent", tables.recent);
  forecast_json(&json, tables.forecast);
  weekday_hour_json(&json, tables);
  json.open_object("left_out_of_weekday_hour");
  sums_json(&json, "calls", tables.unplaced);
  sums_json(&json, "summary_lines", tables.summaries);
  json.close();
  accesses_json(&json, "top_calls", tables.top_calls);
  days_json(&json, tables.days);
  json.close();
  json.finish();
}
