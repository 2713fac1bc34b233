#include "report/export/export_json.h"

#include <nlohmann/json.hpp>

namespace {

// Keys in the order they are written, not sorted.
using Json = nlohmann::ordered_json;

Json figures_json(const Sums& figures) {
  return Json{{"fee_yen", yen_of(figures.fee)}, {"minutes", figures.minutes}, {"accesses", figures.count}};
}

Json months_json(const std::vector<MonthFigures>& months) {
  Json list = Json::array();
  for (const MonthFigures& month : months) {
    Json entry = {{"month", month_text(month.key)}};
    entry.update(figures_json(month.figures));
    list.push_back(entry);
  }
  return list;
}

Json bbs_json(const BbsSection& section) {
  Json list = Json::array();
  for (const BbsFigures& bbs : section.rows) {
    Json entry = {{"name", bbs.name}};
    entry.update(figures_json(bbs.figures));
    list.push_back(entry);
  }
  return list;
}

Json access_json(const AccessFigures& access) {
  if (access.summary)
    return Json{{"kind", "summary"},
                {"month", month_text(access.day)},
                {"minutes", access.duration},
                {"fee_yen", yen_of(access.pay)}};
  return Json{{"kind", "call"},
              {"date", date_text(access.day)},
              {"start", time_text(access.time)},
              {"minutes", access.duration},
              {"fee_yen", yen_of(access.pay)},
              {"name", access.name}};
}

Json accesses_json(const std::vector<AccessFigures>& accesses) {
  Json list = Json::array();
  for (const AccessFigures& access : accesses) list.push_back(access_json(access));
  return list;
}

Json sums_json(const CallSums& sums) {
  return Json{{"fee_yen", yen_of(sums.fee)}, {"minutes", sums.minutes}, {"records", sums.calls}};
}

Json weekday_hour_json(const ExportTables& tables) {
  Json days = Json::array();
  for (const auto& day : tables.by_weekday_hour) {
    Json hours = Json::array();
    for (const CallSums& cell : day) hours.push_back(yen_of(cell.fee));
    days.push_back(hours);
  }
  return days;
}

Json period_json(const RecordPeriod& period) {
  return Json{{"begin", period.begin_given ? Json(date_text(period.begin)) : Json(nullptr)},
              {"end", period.end_given ? Json(date_text(period.end)) : Json(nullptr)}};
}

Json forecast_json(const ForecastFigures& forecast) {
  if (!forecast.present) return nullptr;
  return Json{{"month", month_text(forecast.key)},
              {"days_passed", forecast.days_passed},
              {"days_in_month", forecast.days_in_month},
              {"current", figures_json(forecast.current)},
              {"projected", figures_json(forecast.projected)}};
}

}  // namespace

std::string export_json(const ExportTables& tables) {
  Json document = {
      {"schema", 2},
      {"today", date_text(tables.today)},
      {"closing_day", tables.closing_day == 0 ? Json(nullptr) : Json(tables.closing_day)},
      {"period", period_json(tables.period)},
      {"months", months_json(tables.months)},
      {"bbs_this_month", bbs_json(tables.bbs_this_month)},
      {"bbs_cumulative", bbs_json(tables.bbs_cumulative)},
      {"recent", accesses_json(tables.recent)},
      {"forecast", forecast_json(tables.forecast)},
      {"by_weekday_hour", weekday_hour_json(tables)},
      {"left_out_of_weekday_hour", Json{{"calls", sums_json(tables.unplaced)}, {"summary_lines", sums_json(tables.summaries)}}},
      {"top_calls", accesses_json(tables.top_calls)},
  };
  // The texts are UTF-8 already; replace keeps a stray byte from ever
  // making the document invalid.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
