/*
 * Writes the collected tables as one HTML page that carries its own style sheet. export_html sets
 * the order: heading, tiles, a grid of chart and list cards, then the full tables behind
 * <details>. The tile and card functions return markup for export_html to add, while the <details>
 * tables write their rows straight to the output. Sections test for themselves whether they have
 * anything to show, and fall back on a note or leave themselves out. Fees stay in the unit of the
 * totals until yen_of converts them for display.
 */
#include "report/export/export_html.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/quotients.h"
#include "report/tally/figures.h"
#include "report/export/html_text.h"
#include "report/export/svg_chart.h"

namespace {

// Shown where a section has nothing to show.
const char kNoData[] = u8"データが有りません (@o@)";
// Said by the tiles that need a call of this month.
const char kNoCallYet[] = u8"今月の通話はまだ有りません";

// Months the month charts show; a longer log gets a chart of years too.
const int kChartMonths = 24;
// Names the per-BBS charts show one by one; the rest make one bar.
const size_t kChartNames = 15;

// Light and dark colours of the same contrast. The bars and the heat map's
// shades are one hue in lightness steps, the stacked parts the Okabe-Ito
// colours with hatching and dots, so that grey print and the common
// colour-vision deficiencies still tell them apart.
const char kStyle[] =
    ":root{color-scheme:light dark;--bg:#fff;--fg:#1a1a1a;--muted:#555;--card:#f5f6f8;--line:#c9ccd1;"
    "--grid:#e1e3e6;--bar:#2f6e9f;--avg:#b3261e;--up:#b3261e;--down:#1b7a3a;--mark:#000;"
    "--h0:#f0f1f3;--h1:#c6dbef;--h2:#9ecae1;--h3:#4292c6;--h4:#2171b5;--h5:#08306b;"
    "--s0:#0072b2;--s1:#e69f00;--s2:#56b4e9;--s3:#d55e00;--s4:#f0e442;--s5:#b0b0b0}"
    "@media (prefers-color-scheme:dark){:root{--bg:#15171a;--fg:#e8e8e8;--muted:#a8adb3;--card:#1f2226;"
    "--line:#3b4047;--grid:#2c3036;--bar:#6cb0e6;--avg:#ff8a80;--up:#ff8a80;--down:#7ed69a;--mark:#000;"
    "--h0:#25292e;--h1:#16324f;--h2:#1f4e79;--h3:#2f76b3;--h4:#5aa5e0;--h5:#b9dcff;--s5:#8a8a8a}}"
    "*{box-sizing:border-box}"
    "body{margin:0;background:var(--bg);color:var(--fg);font-family:system-ui,sans-serif;line-height:1.45}"
    "main{max-width:1400px;margin:0 auto;padding:12px}"
    "h1{font-size:1.35em;margin:.2em 0}h2{font-size:1.05em;margin:0 0 .5em}"
    ".sub{color:var(--muted);margin:0 0 12px}"
    ".tiles,.cols{display:grid;gap:12px;margin-bottom:12px}"
    ".tiles{grid-template-columns:repeat(auto-fit,minmax(150px,1fr))}"
    ".cols{grid-template-columns:repeat(auto-fill,minmax(min(100%,400px),1fr))}"
    ".tile,.card{background:var(--card);border:1px solid var(--line);border-radius:8px;padding:10px 12px;min-width:0}"
    ".tile h2{font-size:.85em;color:var(--muted);font-weight:normal;margin:0}"
    ".big{font-size:clamp(1.1em,5vw,1.6em);font-weight:bold;margin:.1em 0;white-space:nowrap}.tile p{margin:0}"
    ".up{color:var(--up)}.down{color:var(--down)}.note{color:var(--muted);font-size:.85em;margin:.4em 0 0}"
    "svg.chart{display:block;width:100%;height:auto}"
    "svg text{fill:var(--fg);font-size:11px}svg .tick,svg .caption{fill:var(--muted)}"
    "svg .name{font-size:12px}svg .figure{font-size:11px}svg .inside{fill:#fff;font-weight:bold}"
    ".bar{fill:var(--bar)}.axis{stroke:var(--fg);stroke-width:1}.rule{stroke:var(--grid);stroke-width:1}"
    ".cut{stroke:var(--card);stroke-width:3;fill:none}.average{stroke:var(--avg);stroke-width:1.5;stroke-dasharray:5 3}"
    "svg .average-label{fill:var(--avg);font-weight:bold;paint-order:stroke;stroke:var(--card);stroke-width:3px}"
    ".h0{fill:var(--h0)}.h1{fill:var(--h1)}.h2{fill:var(--h2)}.h3{fill:var(--h3)}.h4{fill:var(--h4)}"
    ".h5{fill:var(--h5)}.cell{stroke:var(--card);stroke-width:1}"
    ".s1{fill:var(--s1)}.s3{fill:var(--s3)}.mark{stroke:var(--mark);stroke-width:1.6;stroke-opacity:.45}"
    ".dot{fill:var(--mark);fill-opacity:.5}"
    ".p0{fill:var(--s0)}.p1{fill:url(#shares-hatch)}.p2{fill:var(--s2)}.p3{fill:url(#shares-dots)}"
    ".p4{fill:var(--s4)}.p5{fill:var(--s5)}.part{stroke:var(--card);stroke-width:.6}"
    ".legend{list-style:none;padding:0;margin:.5em 0 0;display:flex;flex-wrap:wrap;gap:4px 14px;font-size:.85em}"
    ".legend li{display:flex;align-items:center;gap:5px;min-width:0;overflow-wrap:anywhere}"
    ".swatch{width:12px;height:12px;flex:none}"
    ".scroll{overflow-x:auto}"
    "table{border-collapse:collapse;font-size:.85em;font-variant-numeric:tabular-nums}"
    "th,td{border:1px solid var(--line);padding:2px 6px;white-space:nowrap;text-align:left}"
    "td.n{text-align:right}tr.sum td{font-weight:bold}"
    "details{background:var(--card);border:1px solid var(--line);border-radius:8px;padding:8px 12px;"
    "margin-bottom:12px;min-width:0}"
    "td.name{white-space:normal;min-width:6em;overflow-wrap:anywhere}"
    "@media (max-width:480px){main{padding:6px}.tile,.card,details{padding:8px}.tiles,.cols{gap:8px}"
    "table{font-size:.78em}th,td{padding:2px 4px}}"
    "summary{cursor:pointer;font-weight:bold}details[open] summary{margin-bottom:8px}"
    ".mark-sum{font-size:.8em;border:1px solid var(--muted);border-radius:3px;padding:0 3px;margin-left:4px}"
    // Printing shows what the reader would have to open, two panels a row
    // on A4 so that a chart's text stays below its heading's size, no panel
    // cut from its heading, and the long tables in two columns.
    "@media print{@page{size:A4;margin:10mm}body{font-size:10pt}main{max-width:none;padding:0}"
    ".cols{grid-template-columns:repeat(2,minmax(0,1fr));gap:8px}"
    ".tiles{grid-template-columns:repeat(4,minmax(0,1fr));gap:8px}"
    ".card,.tile,tr{break-inside:avoid}summary{break-after:avoid}.card,details{padding:6px 8px}"
    "svg text,svg .name,svg .figure{font-size:10px}table{font-size:7.5pt}th,td{padding:0 3px}"
    // A long table's header may wrap, but not to a character a line, so
    // that its columns fit one of the page's two.
    ".long{columns:2;column-gap:12px}.long th{white-space:normal;min-width:3.2em}"
    "details::details-content{content-visibility:visible;display:contents}"
    "details>*{display:block}summary{list-style:none}.scroll{overflow:visible}}";

// A fee in yen; the unit never wraps away from its figure.
std::string yen(uint64_t value) { return grouped(value) + u8"\u00A0円"; }

// A figure for the tests and for machines: <data value="...">.
std::string data(uint64_t value, const std::string& shown) {
  // The attribute holds the bare digits, so shown is free to have grouping and a unit. It goes in
  // as markup, unescaped.
  return "<data value=\"" + std::to_string(value) + "\">" + shown + "</data>";
}

std::string note(const std::string& text) { return "<p class=\"note\">" + text + "</p>"; }

std::string no_data() { return "<p class=\"no-data\">" + std::string(kNoData) + "</p>\n"; }

std::string card(const std::string& title, const std::string& body, const std::string& id = "") {
  // Title and body are put in as markup, without escaping, so a caller has to prepare any text
  // that comes from the log before it gets here.
  return "<section class=\"card\"" + (id.empty() ? "" : " id=\"" + id + "\"") + ">\n<h2>" + title + "</h2>\n" + body +
         "</section>\n";
}

// The file name of a path, as the title names the log.
std::string base_name(const std::string& path) {
  // A byte search is enough: '/' is never part of a multibyte character, in Shift-JIS or in UTF-8.
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A path ending in '/' leaves nothing after the slash, so the whole path is shown instead:
  // "logs/a.log" gives "a.log", but "logs/" stays "logs/".
  return name.empty() ? path : name;
}

// -------- tiles

std::string figures_line(const Sums& f) {
  return data(f.minutes, grouped(f.minutes)) + u8" 分・" + data(f.count, grouped(f.count)) + u8" 回";
}

std::string tile(const std::string& id, const std::string& title, const std::string& body) {
  return "<div class=\"tile\" id=\"" + id + "\"><h2>" + title + "</h2>" + body + "</div>\n";
}

std::string figures_tile(const std::string& id, const std::string& title, const Sums& f, const std::string& remark) {
  // The fee is the large figure, with minutes and calls on the line below. An empty remark leaves
  // out its paragraph altogether.
  return tile(id, title,
              "<p class=\"big\">" + data(yen_of(f.fee), yen(yen_of(f.fee))) + "</p><p>" + figures_line(f) + "</p>" +
                  (remark.empty() ? "" : note(remark)));
}

// The forecast against the average of the other months.
std::string change_tile(const ExportTables& tables) {
  const char* title = u8"月末予想と平均の差";
  if (!tables.forecast.present) return tile("tile-change", title, note(kNoCallYet));
  uint64_t projected = yen_of(tables.forecast.projected.fee);
  uint64_t average = yen_of(tables.month_average.fee);
  // The amounts are unsigned, so the smaller is taken from the larger and up keeps the direction.
  // Equal amounts also set up, which is why each choice below tests for a difference of 0 first.
  bool up = projected >= average;
  uint64_t difference = up ? projected - average : average - projected;
  std::string sign = difference == 0 ? u8"±" : up ? "+" : u8"−";
  std::string body = "<p class=\"big " + std::string(difference == 0 ? "" : up ? "up" : "down") + "\">" +
                     (difference == 0 ? u8"±" : up ? u8"▲ " : u8"▼ ") + data(difference, yen(difference)) + "</p><p>";
  // Without an average there is nothing to divide by, and the percentage is left out. A forecast
  // of 1,200 yen against an average of 1,000 gives 200 * 100 / 1000, shown as +20 %.
  if (average != 0)
    body += sign + grouped(wide_rounded_quotient(difference * 100, average)) + " %" + u8"・";
  body += u8"平均 " + yen(average) + "</p>";
  body += note(difference == 0 ? u8"平均と同じ" : up ? u8"平均より多い" : u8"平均より少ない");
  return tile("tile-change", title, body);
}

std::string tiles(const ExportTables& tables) {
  const ForecastFigures& forecast = tables.forecast;
  // Stands in for a month without figures, so the tiles for this month and last month show zeros.
  // The forecast and change tiles show a note instead, as they have nothing to compute from.
  Sums none{0, 0, 0};
  std::string out = "<div class=\"tiles\">\n";
  out += figures_tile("tile-this-month", u8"今月 (" + month_text(tables.period.this_month) + u8") これまで",
                      forecast.present ? forecast.current : none, date_text(tables.period.today) + u8" 現在");
  if (forecast.present)
    out += figures_tile("tile-forecast", u8"今月末予想", forecast.projected,
                        u8"経過 " + std::to_string(forecast.days_passed) + " / " +
                            std::to_string(forecast.days_in_month) + u8" 日");
  else
    out += tile("tile-forecast", u8"今月末予想", note(kNoCallYet));
  // Going back by running month number crosses the year by itself: January 2001 is 2001 * 12 =
  // 24012, and 24011 is December 2000. The tests for current > 0 keep the step from going below 0
  // and also cover a key that is no real month, whose number is negative.
  int current = month_number(tables.period.this_month);
  MonthKey last_key = current > 0 ? month_of_number(current - 1) : 0;
  const MonthFigures* last = current > 0 ? month_figures_of(tables.months, last_key) : nullptr;
  out += figures_tile("tile-last-month", u8"先月 (" + month_text(last_key) + ")", last != nullptr ? last->figures : none,
                      last != nullptr ? "" : u8"通話なし");
  out += change_tile(tables);
  return out + "</div>\n";
}

// -------- time charts

// The figure of a month or a year: fee in yen or minutes.
uint64_t figure(const Sums& f, bool fee) { return fee ? yen_of(f.fee) : f.minutes; }

// Both ends belong to the span, so it holds last - first + 1 months.
struct MonthSpan {
  int first;  // running month numbers, -1 when no month is a real one
  int last;
};

MonthSpan month_span(const std::vector<MonthFigures>& months) {
  MonthSpan span{-1, latest_month_number(months)};
  for (const MonthFigures& month : months) {
    int n = month_number(month.key);
    // The first real month replaces the -1, and a smaller number replaces it later, so the order
    // of the table does not matter. Keys with a negative number are no real months and must not
    // widen the span.
    if (n >= 0 && (span.first < 0 || n < span.first)) span.first = n;
  }
  return span;
}

// Bars for the months from..to, a month missing from the table as 0; the
// month number under each bar, the year under January and the first.
BarChart month_chart(const ExportTables& tables, int from, int to, bool fee) {
  // The last two values say whether there is an average to show and what it is. The average fee
  // decides this for the minutes chart as well; figure() then picks the amount in the chart's own
  // unit.
  BarChart chart{fee ? "month-fee" : "month-time", fee ? u8"円" : u8"分", {}, tables.month_average.fee != 0,
                 figure(tables.month_average, fee)};
  for (int n = from; n <= to; ++n) {
    MonthKey key = month_of_number(n);
    const MonthFigures* month = month_figures_of(tables.months, key);
    // For November 2000 to February 2001 the bars read 11, 12, 1, 2, with 2000 under the 11 and
    // 2001 under the 1.
    std::string label2 = n == from || date_month(key) == 1 ? std::to_string(date_year(key)) : "";
    chart.bars.push_back(ChartBar{std::to_string(date_month(key)), label2, month_text(key),
                                  month != nullptr ? figure(month->figures, fee) : 0});
  }
  return chart;
}

// One bar a calendar year of accounting months, first year to last.
BarChart year_chart(const ExportTables& tables, const MonthSpan& span, bool fee) {
  // No average is given here. The span must hold a real month, which time_charts makes sure of
  // before it calls this; with -1 at its ends the years below would mean nothing.
  BarChart chart{fee ? "year-fee" : "year-time", fee ? u8"円" : u8"分", {}, false, 0};
  int first = span.first / 12, last = span.last / 12;
  // One slot for each year from first to last, so a year without a month in the table still gets a
  // bar, of 0. Months 24010 to 24013 give the years 2000 and 2001, and so two slots.
  std::vector<uint64_t> sums(static_cast<size_t>(last - first + 1), 0);
  for (const MonthFigures& month : tables.months) {
    int n = month_number(month.key);
    // A negative number would index outside sums, so keys that are no real month are passed over.
    // They are missing from the year bars but still have their row in the month table.
    if (n >= 0) sums[static_cast<size_t>(n / 12 - first)] += figure(month.figures, fee);
  }
  for (int year = first; year <= last; ++year)
    chart.bars.push_back(ChartBar{std::to_string(year), "", std::to_string(year) + u8" 年",
                                  sums[static_cast<size_t>(year - first)]});
  return chart;
}

std::string time_charts(const ExportTables& tables) {
  MonthSpan span = month_span(tables.months);
  // The table can have rows and still no real month, since export_html checks only that it is not
  // empty. One empty card then stands for all the time charts.
  if (span.last < 0) return card(u8"月別 電話料金", no_data());
  std::string out;
  if (span.last - span.first + 1 > kChartMonths) {
    out += card(u8"年別 電話料金", vertical_bars(year_chart(tables, span, true)));
    out += card(u8"年別 通話時間", vertical_bars(year_chart(tables, span, false)));
  }
  // Takes the latest kChartMonths months, or all of them in a shorter log. A span of 100 to 129
  // starts at max(100, 106) = 106 and shows 24 months; one of 100 to 109 starts at 100 and shows
  // 10, the number the headings give.
  int from = std::max(span.first, span.last - (kChartMonths - 1));
  std::string months = std::to_string(span.last - from + 1);
  out += card(u8"月別 電話料金 (直近 " + months + u8" か月)", vertical_bars(month_chart(tables, from, span.last, true)));
  out += card(u8"月別 通話時間 (直近 " + months + u8" か月)", vertical_bars(month_chart(tables, from, span.last, false)));
  return out;
}

// -------- day by day

const char* const kWeekdayNames[kWeekdays] = {u8"月", u8"火", u8"水", u8"木", u8"金", u8"土", u8"日"};

// One bar a day of today's accounting month, a day without calls as 0;
// the day under each bar, the month under its first and under the 1st.
std::string day_chart(const ExportTables& tables) {
  std::string title = u8"日別 電話料金 (" + month_text(tables.period.this_month) + ")";
  BarChart chart{"day-fee", u8"円", {}, false, 0};
  bool any = false;
  std::vector<DayCalls> month_days =
      calls_of_month_days(tables.days, tables.period.this_month, tables.period.closing_offset);
  for (size_t i = 0; i < month_days.size(); ++i) {
    DosDate day = month_days[i].day;
    // Every call counts one: a day with calls has a count.
    any = any || month_days[i].sums.count != 0;
    // An accounting month can begin partway through a calendar month. One that starts on 21 May
    // has 5月 under its first bar and 6月 under the bar of 1 June.
    std::string label2 = i == 0 || date_day(day) == 1 ? std::to_string(date_month(day)) + u8"月" : "";
    chart.bars.push_back(ChartBar{std::to_string(date_day(day)), label2,
                                  date_text(day) + " (" + kWeekdayNames[weekday_of(day)] + ")",
                                  yen_of(month_days[i].sums.fee)});
  }
  // Decided by calls and not by fees: a month of nothing but free calls still gets its chart, with
  // bars of 0.
  if (!any) return card(title, no_data());
  return card(title, vertical_bars(chart));
}

// -------- who over time

std::string shares_chart(const MonthShares& shares) {
  // The 12 here and the 5 in the note below are plain text. They have to be changed along with the
  // number of months and names that MonthShares is filled with.
  const char* title = u8"BBS 別 電話料金の移り変わり (直近 12 か月)";
  bool any = false;
  for (uint32_t fee : shares.rest) any = any || fee != 0;
  for (const std::vector<uint32_t>& fees : shares.fees)
    for (uint32_t fee : fees) any = any || fee != 0;
  // Here fees decide: without any fee, named or in the rest, the stacks would have no height.
  if (!any) return card(title, no_data());
  StackChart chart{"shares", u8"円", {}, {}, {}};
  for (size_t k = 0; k < shares.months.size(); ++k) {
    MonthKey key = shares.months[k];
    std::string label2 = k == 0 || date_month(key) == 1 ? std::to_string(date_year(key)) : "";
    // A stack's entry carries its labels only. The amounts go into chart.values, by kind and then
    // by month, so the value here stays 0.
    chart.stacks.push_back(ChartBar{std::to_string(date_month(key)), label2, month_text(key), 0});
  }
  // Each name adds one entry to kinds and one to values, so the same index means the same BBS in
  // both. The rest has to follow the same pairing, and comes last.
  for (size_t n = 0; n < shares.names.size(); ++n) {
    chart.kinds.push_back(isolated_text(shares.names[n]));
    std::vector<uint64_t> values;
    for (uint32_t fee : shares.fees[n]) values.push_back(yen_of(fee));
    chart.values.push_back(values);
  }
  std::vector<uint64_t> rest;
  for (uint32_t fee : shares.rest) rest.push_back(yen_of(fee));
  // The rest is added even when it is all zeros. Its count of names is shown only when there are
  // some, because the rest can have fees without any name behind it: summary lines are counted in
  // it, as the note below the chart tells the reader.
  chart.kinds.push_back(u8"その他" + (shares.rest_names > 0 ? " (" + std::to_string(shares.rest_names) + u8" 件)" : std::string()));
  chart.values.push_back(rest);
  return card(title, stacked_bars(chart) + note(u8"料金の多い 5 件の BBS と、その他 (月計の行を含む)。") + "\n");
}

// -------- when the money goes

std::string left_out_note(const ExportTables& tables) {
  // Collects one sentence for each kind of line the heat map cannot place, with its count and its
  // fees. With both counts at 0 the result is empty, so no blank paragraph is written.
  std::string out;
  if (tables.summaries.count != 0)
    out += u8"月計の行 " + grouped(tables.summaries.count) + u8" 行 (" + yen(yen_of(tables.summaries.fee)) + u8") は開始時刻が無いので含まれていません。";
  if (tables.unplaced.count != 0)
    out += u8"日付か開始時刻の正しくない通話 " + grouped(tables.unplaced.count) + u8" 件 (" + yen(yen_of(tables.unplaced.fee)) +
           u8") は含まれていません。";
  return out.empty() ? "" : "<p class=\"note\" id=\"heat-left-out\">" + out + "</p>\n";
}

std::string heat_section(const ExportTables& tables) {
  const char* title = u8"曜日と開始時刻 (電話料金)";
  uint64_t total = 0;  // fees: a map of nothing but free calls would be blank
  HeatMap map{"heat", {}, {}, {}, {}, u8"円"};
  for (int h = 0; h < kHours; ++h) map.columns.push_back(std::to_string(h) + u8"時");
  for (int d = 0; d < kWeekdays; ++d) {
    map.rows.push_back(kWeekdayNames[d]);
    // Opens this weekday's row in values and titles; the hour loop fills both through back().
    // Rows, values and titles each grow by one entry a weekday, and so share their index.
    map.values.emplace_back();
    map.titles.emplace_back();
    for (int h = 0; h < kHours; ++h) {
      const CallSums& cell = tables.by_weekday_hour[d][h];
      total += cell.fee;
      map.values.back().push_back(yen_of(cell.fee));
      map.titles.back().push_back(std::string(kWeekdayNames[d]) + u8"曜 " + std::to_string(h) + u8"時台: " +
                                  yen(yen_of(cell.fee)) + u8"、" + grouped(cell.minutes) + u8" 分、" + grouped(cell.count) + u8" 回");
    }
  }
  // The note about lines left out is kept even without a map, as it may be the explanation: all
  // the fees can lie in summary lines or in calls without a valid start.
  if (total == 0) return card(title, no_data() + left_out_note(tables));
  return card(title, heat_map(map) + left_out_note(tables));
}

// The text goes in as markup, so it can hold a span or an isolated name. Plain text from the log
// must not be passed directly.
std::string cell(const std::string& text) { return "<td>" + text + "</td>"; }
std::string number(uint64_t value) { return "<td class=\"n\">" + grouped(value) + "</td>"; }

std::string access_table(const char* id, const std::vector<AccessFigures>& accesses) {
  std::string out = "<div class=\"scroll\"><table id=\"" + std::string(id) + "\">";
  out += u8"<tr><th>日付</th><th>開始</th><th>分</th><th>円</th><th>BBS</th></tr>\n";
  for (const AccessFigures& access : accesses) {
    // A summary line has no start time; an empty cell takes its place, so the row still has the
    // five columns of the header. Both branches leave the row open for the shared cells that
    // follow.
    if (access.summary)
      out += "<tr class=\"summary\">" + cell(month_text(access.day) + "<span class=\"mark-sum\">" + u8"月計" + "</span>") +
             cell("");
    else
      out += "<tr>" + cell(date_text(access.day)) + cell(time_text(access.time));
    out += number(access.duration) + number(yen_of(access.pay)) + "<td class=\"name\">" + isolated(access.name) +
           "</td></tr>\n";
  }
  return out + "</table></div>\n";
}

std::string top_calls_section(const ExportTables& tables) {
  // The 10 in this title, and in that of recent_section, is plain text. The cards show as many
  // accesses as their table holds, so the number must match what collect_export_tables puts there.
  const char* title = u8"料金の高い通話 (上位 10 件)";
  if (tables.top_calls.empty()) return card(title, no_data());
  return card(title, access_table("top-calls", tables.top_calls));
}

std::string recent_section(const ExportTables& tables) {
  const char* title = u8"最近のアクセス (10 件)";
  if (tables.recent.empty()) return card(title, no_data());
  return card(title, access_table("recent", tables.recent));
}

// -------- per-BBS charts

// The first kChartNames names by fee and one bar for the rest.
BarChart bbs_chart(const BbsSection& section, const char* id) {
  // The average is offered only when the section has a called name to average over.
  BarChart chart{id, u8"円", {}, section.called > 0, yen_of(section.average.fee)};
  uint64_t rest = 0;
  size_t rest_names = 0;
  for (const BbsTotal* bbs : section.rows) {
    if (bbs->sums.count == 0) continue;  // not called in this table
    // The names are taken in the order of section.rows, without sorting, so the rows must come
    // with the highest fee first for the chart to show the right ones.
    if (chart.bars.size() < kChartNames) {
      std::string name = isolated_text(bbs_name(*bbs));
      chart.bars.push_back(ChartBar{name, "", name, yen_of(bbs->sums.fee)});
    } else {
      rest += yen_of(bbs->sums.fee);
      ++rest_names;
    }
  }
  // Set before the bar for the rest is added, so that bar stays outside the count. With 18 called
  // names, 15 bars are counted and a sixteenth holds the sum of the other 3.
  chart.scaled_bars = chart.bars.size();
  if (rest_names > 0) {
    std::string label = u8"その他 (" + std::to_string(rest_names) + u8" 件)";
    chart.bars.push_back(ChartBar{label, "", label, rest});
  }
  return chart;
}

std::string bbs_section(const char* title, const BbsSection& section, const char* id) {
  // Tests the called names and not the rows, because a section can have rows for names without a
  // call in it.
  if (section.called == 0) return card(title, no_data());
  return card(title, horizontal_bars(bbs_chart(section, id)));
}

// -------- tables, behind <details>

const char kMonthHeader[] =
    u8"<tr><th>月</th><th>通話時間 (分)</th><th>料金 (円)</th><th>回数</th>"
    u8"<th>1回の分</th><th>1回の円</th><th>10円の秒</th></tr>";

// A quotient cell; empty where the month table leaves its 0.
std::string ratio(bool defined, uint64_t value) { return defined ? number(value) : "<td class=\"n\"></td>"; }

// One line of the month table, with the quotients computed as the text
// table computes them.
std::string month_row(const std::string& label, const Sums& f, bool sum) {
  // Arguments are evaluated before ratio is entered, so each divisor of 0 is replaced by 1 even
  // though the cell will be blank. The column headings show that a fee counts tens of yen: 20
  // minutes, a fee of 30 and 4 calls give 5 minutes a call, 300 / 4 = 75 yen a call and 1200 / 30
  // = 40 seconds for 10 yen.
  return std::string(sum ? "<tr class=\"sum\">" : "<tr>") + cell(label) + number(f.minutes) + number(yen_of(f.fee)) +
         number(f.count) + ratio(f.count != 0, rounded_quotient(f.minutes, f.count == 0 ? 1 : f.count)) +
         ratio(f.count != 0, rounded_quotient(f.fee * 10, f.count == 0 ? 1 : f.count)) +
         ratio(f.fee != 0, rounded_quotient(f.minutes * 60, f.fee == 0 ? 1 : f.fee)) + "</tr>\n";
}

// Rows from which a table prints in two columns.
const size_t kLongTableRows = 24;

// A table of rows rows behind <details>, under the header row: its other
// rows are written between open and close. The header is the table's
// head, which a printed table repeats over each of its columns and pages.
void open_details(const std::string& summary, const char* id, size_t rows, const std::string& header,
                  ExportOut* out) {
  // rows includes the header and the sum lines, as the callers add them to their data rows. It
  // only decides on the "long" class, which the print style sets in two columns.
  out->add("<details>\n<summary>" + summary + "</summary>\n<div class=\"scroll" +
           (rows >= kLongTableRows ? " long" : "") + "\"><table id=\"" + id + "\"><thead>" + header +
           "</thead>\n<tbody>");
}

// Closes the elements that open_details left open, in reverse order, so each call of that function
// needs one of this.
void close_details(ExportOut* out) { out->add("</tbody></table></div>\n</details>\n"); }

void month_table(const ExportTables& tables, ExportOut* out) {
  // The 3 stands for the header, the total and the average, so a log of 21 months is the first to
  // reach kLongTableRows.
  open_details(u8"月別アクセス情報 (全 " + std::to_string(tables.months.size()) + u8" か月、新しい順)", "month-table",
               tables.months.size() + 3, kMonthHeader, out);
  for (const MonthFigures& month : tables.months) out->add(month_row(month_text(month.key), month.figures, false));
  out->add(month_row(u8"合計 (" + std::to_string(tables.months.size()) + ")", tables.month_total, true));
  out->add(month_row(u8"平均", tables.month_average, true));
  close_details(out);
}

void forecast_table(const ExportTables& tables, ExportOut* out) {
  const ForecastFigures& forecast = tables.forecast;
  // Nothing is written in place of the table; the forecast tile has already said that there is no
  // call this month.
  if (!forecast.present) return;
  open_details(u8"今月末予想の表", "forecast", 3, kMonthHeader, out);
  out->add(month_row(u8"今月のデータ (" + date_text(tables.period.today) + u8" 現在)", forecast.current, false));
  out->add(month_row(u8"今月末予想", forecast.projected, true));
  close_details(out);
}

void bbs_table(const char* summary, const BbsSection& section, const char* id, ExportOut* out) {
  // Only a section without rows is left out. With rows but no called name, the table still
  // appears, with zeros, although bbs_section shows its note for no data.
  if (section.rows.empty()) return;
  open_details(summary, id, section.rows.size() + 2,
               u8"<tr><th>BBS</th><th>料金 (円)</th><th>通話時間 (分)</th><th>回数</th></tr>", out);
  for (const BbsTotal* bbs : section.rows)
    out->add("<tr>" + cell(isolated(bbs_name(*bbs))) + number(yen_of(bbs->sums.fee)) + number(bbs->sums.minutes) +
             number(bbs->sums.count) + "</tr>\n");
  // The label gives the number of called names, which can be smaller than the number of rows above
  // it.
  out->add("<tr class=\"sum\">" + cell(u8"平均 (" + std::to_string(section.called) + u8" 件)") +
           number(yen_of(section.average.fee)) + number(section.average.minutes) + number(section.average.count) +
           "</tr>\n");
  close_details(out);
}

}  // namespace

void export_html(const ExportTables& tables, ExportOut* out) {
  std::string name = base_name(tables.log_name);
  std::string month = month_text(tables.period.this_month);
  // A <title> holds text and no elements, so the name goes in as escaped plain text here, while
  // the heading takes the form that isolated makes.
  out->add("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           escaped(isolated_text(name)) + u8" の電話料金 (" + month + ")</title>\n<style>" + kStyle +
           "</style>\n</head>\n<body>\n<main>\n");
  std::string heading = "<h1>" + isolated(name) + u8" の電話料金</h1>\n<p class=\"sub\">" + u8"今日 " +
                        date_text(tables.period.today) + u8"・今月 (会計月) " + month;
  // A closing day of 0 means that none is set, and the heading then says nothing about it.
  if (tables.period.closing_day != 0) heading += u8"・締め日 " + std::to_string(tables.period.closing_day) + u8" 日";
  // A period makes its own last call the log's.
  const RecordPeriod& records = tables.period.records;
  const std::string last_call = records.all() ? u8"最後の通話 " : u8"期間の最後の通話 ";
  heading += u8"・" + last_call + (tables.last_call ? date_text(*tables.last_call) : std::string(u8"なし"));
  // Either end of the period can be missing. Its side of the 〜 is then left empty, so a period
  // with only a beginning ends in the bare sign.
  if (!records.all())
    heading += u8"・期間 " + (records.begin_given ? date_text(records.begin) : std::string()) + u8" 〜 " +
               (records.end_given ? date_text(records.end) : std::string());
  out->add(heading + "</p>\n");
  // When the last call supplied today's date, the page says so, since "this month" and the
  // forecast then refer to that day and not to the day of reading.
  if (tables.period.today_source == TodaySource::kLastCall) {
    std::string day = date_text(tables.period.today);
    out->add(u8"<p class=\"sub\" id=\"as-of\">" +
             (records.all() ? u8"このログは " + day + u8" で終わっています: その日の時点で表示しています"
                            : last_call + day + u8" の時点で表示しています") +
             "</p>\n");
  }
  // The heading is written by now, so the page has to be closed here as well before returning.
  // Finishing the output is left to write_export on both ways out.
  if (tables.months.empty()) {
    out->add(no_data() + "</main>\n</body>\n</html>\n");
    return;
  }
  out->add(tiles(tables));
  // The cards up to the closing </div> are the items of one grid, and each is added as soon as its
  // section is made. An empty section still returns a card, so the grid keeps its place for it.
  out->add("<div class=\"cols\">\n");
  out->add(time_charts(tables));
  out->add(day_chart(tables));
  out->add(shares_chart(tables.shares));
  out->add(heat_section(tables));
  out->add(bbs_section(u8"今月分の BBS 毎の料金", tables.bbs_this_month, "bbs-month"));
  out->add(bbs_section(u8"BBS 毎の料金 (累積)", tables.bbs_cumulative, "bbs-cumulative"));
  out->add(top_calls_section(tables));
  out->add(recent_section(tables));
  out->add("</div>\n");
  // The tables stand outside the grid, at full width. They take out itself and add row by row, so
  // a long log does not need its whole table in one string.
  month_table(tables, out);
  forecast_table(tables, out);
  bbs_table(u8"今月分の BBS 毎の表", tables.bbs_this_month, "bbs-month-table", out);
  bbs_table(u8"BBS 毎の表 (累積)", tables.bbs_cumulative, "bbs-cumulative-table", out);
  out->add("</main>\n</body>\n</html>\n");
}
