#include "report/export/export_html.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/quotients.h"

namespace {

// Shown on the page where a table has nothing to show.
const char kNoData[] = u8"データが有りません (@o@)";

// Colours that stay apart in grey print: mid-grey bars, a black dashed
// average line and black axes.
const char kStyle[] =
    "body{font-family:sans-serif;margin:0 auto;padding:8px;max-width:1100px;color:#000;background:#fff}"
    "h1{font-size:1.3em}h2{font-size:1.1em;margin-top:1.5em}"
    ".scroll{overflow-x:auto}"
    "table{border-collapse:collapse;font-size:.9em}"
    "th,td{border:1px solid #888;padding:2px 6px;white-space:nowrap}"
    "td.n{text-align:right}tr.sum td{font-weight:bold;background:#eee}"
    "svg{display:block}"
    ".bar{fill:#6b8fb5;stroke:#000;stroke-width:.5}"
    ".average{stroke:#000;stroke-width:2;stroke-dasharray:6 3}"
    ".axis{stroke:#000;stroke-width:1}"
    "svg text{font-size:11px;fill:#000}"
    ".no-data{font-weight:bold}";

// Chart geometry in pixels: one slot a bar, a plot of fixed height, room
// at the left for the scale and below for the turned labels.
const int kSlot = 28;
const int kBarWidth = 18;
const int kPlotHeight = 160;
const int kLeft = 64;
const int kTop = 28;
const int kBottom = 120;
const int kRight = 72;

// Characters of a label under a bar before it is cut.
const size_t kLabelChars = 16;

void append_escaped(const std::string& text, std::string* out) {
  for (unsigned char c : text) {
    switch (c) {
      case '&': *out += "&amp;"; break;
      case '<': *out += "&lt;"; break;
      case '>': *out += "&gt;"; break;
      case '"': *out += "&quot;"; break;
      case '\'': *out += "&#39;"; break;
      default:
        // Control characters are not allowed in the page; a tab is.
        if ((c < 0x20 && c != '\t') || c == 0x7F)
          *out += u8"\uFFFD";
        else
          *out += static_cast<char>(c);
    }
  }
}

std::string escaped(const std::string& text) {
  std::string out;
  append_escaped(text, &out);
  return out;
}

// A whole number with thousands separators.
std::string grouped(uint64_t value) {
  std::string digits = std::to_string(value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Bar heights and positions are kept in tenths of a pixel, integers all
// the way, so no figure can turn into NaN or infinity.
uint64_t height_tenths(uint64_t value, uint64_t full) { return wide_rounded_quotient(value * kPlotHeight * 10, full); }

std::string decimal(uint64_t tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

// The first kLabelChars characters of a UTF-8 text.
std::string cut_label(const std::string& text) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == kLabelChars) return text.substr(0, i) + u8"…";
  }
  return text;
}

struct Bar {
  std::string label;
  uint64_t value;
};

// One bar chart: bars from the left in the order given, on a scale whose
// full value is the smallest multiple of step not below the largest bar.
struct Chart {
  const char* id;
  const char* value_axis;  // the vertical axis's caption, with its unit
  const char* label_axis;  // the horizontal axis's caption
  const char* unit;        // after each figure
  uint64_t step;
  std::vector<Bar> bars;
  bool has_average;
  uint64_t average;
};

uint64_t full_scale(const Chart& chart) {
  uint64_t largest = 0;
  for (const Bar& bar : chart.bars)
    if (bar.value > largest) largest = bar.value;
  if (chart.has_average && chart.average > largest) largest = chart.average;
  uint64_t full = (largest + chart.step - 1) / chart.step * chart.step;
  return full == 0 ? chart.step : full;  // all bars empty: a scale of one step
}

// The vertical position of value; the base line is at kTop + kPlotHeight.
std::string y_of(uint64_t value, uint64_t full) {
  return decimal(static_cast<uint64_t>(kTop + kPlotHeight) * 10 - height_tenths(value, full));
}

std::string svg_chart(const Chart& chart) {
  uint64_t full = full_scale(chart);
  int n = static_cast<int>(chart.bars.size());
  int width = kLeft + n * kSlot + kRight;
  int height = kTop + kPlotHeight + kBottom;
  int base = kTop + kPlotHeight;
  std::string w = std::to_string(width), h = std::to_string(height);
  std::string out = "<div class=\"scroll\"><svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + std::string(chart.id) +
                    "\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\" role=\"img\">";
  out += "<text x=\"4\" y=\"14\">" + std::string(chart.value_axis) + "</text>";
  // Scale: 0, half and full, as the text graphs label theirs.
  for (uint64_t mark : {uint64_t{0}, full / 2, full}) {
    std::string y = y_of(mark, full);
    out += "<line class=\"axis\" x1=\"" + std::to_string(kLeft - 4) + "\" x2=\"" + std::to_string(width - kRight) +
           "\" y1=\"" + y + "\" y2=\"" + y + "\" stroke-opacity=\"" + (mark == 0 ? "1" : "0.25") + "\"/>";
    out += "<text x=\"" + std::to_string(kLeft - 6) + "\" y=\"" + y + "\" text-anchor=\"end\" dy=\"4\">" +
           grouped(mark) + "</text>";
  }
  out += "<line class=\"axis\" x1=\"" + std::to_string(kLeft) + "\" x2=\"" + std::to_string(kLeft) + "\" y1=\"" +
         std::to_string(kTop) + "\" y2=\"" + std::to_string(base) + "\"/>";
  for (int i = 0; i < n; ++i) {
    const Bar& bar = chart.bars[static_cast<size_t>(i)];
    int x = kLeft + i * kSlot + (kSlot - kBarWidth) / 2;
    std::string label = escaped(bar.label);
    out += "<rect class=\"bar\" x=\"" + std::to_string(x) + "\" y=\"" + y_of(bar.value, full) + "\" width=\"" +
           std::to_string(kBarWidth) + "\" height=\"" + decimal(height_tenths(bar.value, full)) + "\"><title>" + label +
           ": " + grouped(bar.value) + chart.unit + "</title></rect>";
    int cx = x + kBarWidth / 2;
    out += "<text x=\"" + std::to_string(cx) + "\" y=\"" + std::to_string(base + 10) + "\" text-anchor=\"end\" transform=\"rotate(-60 " +
           std::to_string(cx) + " " + std::to_string(base + 10) + ")\">" + escaped(cut_label(bar.label)) + "</text>";
  }
  if (chart.has_average) {
    std::string y = y_of(chart.average, full);
    out += "<line class=\"average\" x1=\"" + std::to_string(kLeft) + "\" x2=\"" + std::to_string(width - kRight + 4) +
           "\" y1=\"" + y + "\" y2=\"" + y + "\"/>";
    out += "<text x=\"" + std::to_string(width - kRight + 6) + "\" y=\"" + y + "\" dy=\"4\">" + u8"平均 " +
           grouped(chart.average) + chart.unit + "</text>";
  }
  out += "<text x=\"" + std::to_string(kLeft) + "\" y=\"" + std::to_string(height - 4) + "\">" + chart.label_axis +
         "</text>";
  return out + "</svg></div>\n";
}

Chart month_chart(const ExportTables& tables, bool fee) {
  Chart chart{fee ? "month-fee" : "month-time",
              fee ? u8"電話料金 (円)" : u8"通話時間 (分)",
              u8"月 (新しい順)",
              fee ? u8"円" : u8"分",
              fee ? uint64_t{500} : uint64_t{100},
              {},
              false,
              0};
  for (const MonthFigures& month : tables.months)
    chart.bars.push_back(Bar{month_text(month.key), fee ? yen_of(month.figures.fee) : month.figures.minutes});
  const Sums& average = tables.month_average;
  chart.has_average = average.fee != 0;  // only completed months with a fee make an average
  chart.average = fee ? yen_of(average.fee) : average.minutes;
  return chart;
}

Chart bbs_chart(const BbsSection& section, const char* id) {
  Chart chart{id, u8"電話料金 (円)", "BBS", u8"円", 500, {}, section.called > 0, yen_of(section.average.fee)};
  for (const BbsFigures& bbs : section.rows) chart.bars.push_back(Bar{bbs.name, yen_of(bbs.figures.fee)});
  return chart;
}

std::string no_data() { return "<p class=\"no-data\">" + std::string(kNoData) + "</p>\n"; }

std::string cell(const std::string& text) { return "<td>" + text + "</td>"; }
std::string number(uint64_t value) { return "<td class=\"n\">" + grouped(value) + "</td>"; }
// A quotient cell; empty where the month table leaves its 0.
std::string ratio(bool defined, uint64_t value) { return defined ? number(value) : "<td class=\"n\"></td>"; }

const char kMonthHeader[] =
    u8"<tr><th>月</th><th>通話時間 (分)</th><th>料金 (円)</th><th>回数</th>"
    u8"<th>1回の分</th><th>1回の円</th><th>10円の秒</th></tr>\n";

// One line of the month table, with the quotients computed as the text
// table computes them.
std::string month_row(const std::string& label, const Sums& f, bool sum) {
  return std::string(sum ? "<tr class=\"sum\">" : "<tr>") + cell(label) + number(f.minutes) + number(yen_of(f.fee)) +
         number(f.count) + ratio(f.count != 0, rounded_quotient(f.minutes, f.count == 0 ? 1 : f.count)) +
         ratio(f.count != 0, rounded_quotient(f.fee * 10, f.count == 0 ? 1 : f.count)) +
         ratio(f.fee != 0, rounded_quotient(f.minutes * 60, f.fee == 0 ? 1 : f.fee)) + "</tr>\n";
}

std::string month_table(const ExportTables& tables) {
  std::string out = "<div class=\"scroll\"><table id=\"month-table\">" + std::string(kMonthHeader);
  for (const MonthFigures& month : tables.months) out += month_row(month_text(month.key), month.figures, false);
  out += month_row(u8"合計 (" + std::to_string(tables.months.size()) + ")", tables.month_total, true);
  out += month_row(u8"平均", tables.month_average, true);
  return out + "</table></div>\n";
}

std::string forecast_table(const ForecastFigures& forecast, DosDate today) {
  if (!forecast.present) return no_data();
  std::string out = "<p>" + std::string(u8"経過 ") + std::to_string(forecast.days_passed) + " / " +
                    std::to_string(forecast.days_in_month) + u8" 日</p>\n";
  out += "<div class=\"scroll\"><table id=\"forecast\">" + std::string(kMonthHeader);
  out += month_row(u8"今月のデータ (" + date_text(today) + u8" 現在)", forecast.current, false);
  out += month_row(u8"今月末予想", forecast.projected, true);
  return out + "</table></div>\n";
}

std::string recent_table(const std::vector<AccessFigures>& recent) {
  std::string out = "<div class=\"scroll\"><table id=\"recent\">";
  out += u8"<tr><th>日付</th><th>開始</th><th>通話時間 (分)</th><th>料金 (円)</th><th>BBS</th></tr>\n";
  for (const AccessFigures& access : recent)
    out += "<tr>" + cell(date_text(access.day)) + cell(time_text(access.time)) + number(access.duration) +
           number(yen_of(access.pay)) + cell(escaped(access.name)) + "</tr>\n";
  return out + "</table></div>\n";
}

// A per-BBS chart; every name has its bar, empty when it was not called.
std::string bbs_part(const BbsSection& section, const char* id) {
  return (section.called == 0 ? no_data() : "") + svg_chart(bbs_chart(section, id));
}

std::string section(const char* title, const std::string& body) {
  return "<section>\n<h2>" + std::string(title) + "</h2>\n" + body + "</section>\n";
}

}  // namespace

std::string export_html(const ExportTables& tables) {
  std::string month = month_text(tables.current_key);
  std::string heading = escaped(tables.log_name) + u8" — " + month;
  std::string out = "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
                    heading + u8" 電話料金統計</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  out += "<h1>" + heading + "</h1>\n<p>" + std::string(u8"今日 ") + date_text(tables.today) + u8"、今月 " + month;
  if (tables.closing_day != 0) out += u8"、締め日 " + std::to_string(tables.closing_day) + u8" 日";
  out += "</p>\n";
  if (tables.months.empty()) return out + no_data() + "</body>\n</html>\n";
  out += section(u8"月別アクセス情報", month_table(tables));
  out += section(u8"月別 電話料金 グラフ", svg_chart(month_chart(tables, true)));
  out += section(u8"月別 通話時間 グラフ", svg_chart(month_chart(tables, false)));
  out += section(u8"今月分の BBS 毎の料金", bbs_part(tables.bbs_this_month, "bbs-month"));
  out += section(u8"BBS 毎の料金 (累積)", bbs_part(tables.bbs_cumulative, "bbs-cumulative"));
  out += section(u8"今月末予想", forecast_table(tables.forecast, tables.today));
  out += section("Last 10 access", recent_table(tables.recent));
  return out + "</body>\n</html>\n";
}
