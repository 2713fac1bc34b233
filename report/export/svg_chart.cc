#include "report/export/svg_chart.h"

#include <algorithm>

#include "common/quotients.h"
#include "report/export/html_text.h"

namespace {

// Every chart is drawn on a canvas this many units wide and scaled to its
// column: at a phone's 360 px a unit is a pixel, and the texts stay legible.
const uint64_t kWidth = 360;
// Lengths below are in tenths of a unit, integers all the way, so that no
// figure can turn into NaN or infinity.
const uint64_t kW = kWidth * 10;

// Vertical charts: room at the left for the tick labels, above for the
// caption, below for two lines of labels.
const uint64_t kLeft = 520;
const uint64_t kRight = 60;
const uint64_t kTop = 240;
const uint64_t kPlot = 1300;
const uint64_t kBelow = 300;

// Horizontal charts: one row a bar with its name above it, room at the
// right for the figure after the longest bar.
const uint64_t kRowHeight = 300;
const uint64_t kBarThickness = 110;
const uint64_t kNameRoom = 130;  // the name's line above the bar
const uint64_t kFigureRoom = 700;
const uint64_t kHorizontalTop = 200;

// A label under a vertical bar needs about this much room, or only every
// few bars are labelled.
const uint64_t kLabelRoom = 240;

// The stacked parts' fills: p0 to p4 for the names, p5 for the rest.
const size_t kRestPart = 5;

std::string t(uint64_t tenths) { return tenths_text(tenths); }

std::string svg_open(const std::string& id, uint64_t height, const std::string& label) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + id + "\" class=\"chart\" viewBox=\"0 0 " +
         std::to_string(kWidth) + " " + t(height) + "\" role=\"img\" aria-label=\"" + escaped(label) + "\">";
}

std::string text_at(uint64_t x, uint64_t y, const std::string& anchor, const std::string& cls, const std::string& text) {
  return "<text x=\"" + t(x) + "\" y=\"" + t(y) + "\"" + (anchor.empty() ? "" : " text-anchor=\"" + anchor + "\"") +
         (cls.empty() ? "" : " class=\"" + cls + "\"") + ">" + text + "</text>";
}

std::string line(const std::string& cls, uint64_t x1, uint64_t y1, uint64_t x2, uint64_t y2) {
  return "<line class=\"" + cls + "\" x1=\"" + t(x1) + "\" y1=\"" + t(y1) + "\" x2=\"" + t(x2) + "\" y2=\"" + t(y2) +
         "\"/>";
}

std::string rect(const std::string& cls, uint64_t x, uint64_t y, uint64_t w, uint64_t h, uint64_t value,
                 const std::string& title) {
  return "<rect class=\"" + cls + "\" x=\"" + t(x) + "\" y=\"" + t(y) + "\" width=\"" + t(w) + "\" height=\"" + t(h) +
         "\" data-value=\"" + std::to_string(value) + "\"><title>" + escaped(title) + "</title></rect>";
}

// The length of value on an axis of length full_length for full.
uint64_t scaled(uint64_t value, uint64_t full, uint64_t full_length) {
  return wide_rounded_quotient(value * full_length, full);
}

// The axis's end: whole steps that cover the largest figure.
uint64_t full_of(uint64_t largest, uint64_t step) {
  uint64_t full = (largest + step - 1) / step * step;
  return full == 0 ? step : full;
}

// The largest figure that the scale must hold.
uint64_t largest_of(const BarChart& chart) {
  uint64_t largest = chart.has_average ? chart.average : 0;
  size_t scaled_bars = std::min(chart.scaled_bars, chart.bars.size());
  for (size_t i = 0; i < scaled_bars; ++i) largest = std::max(largest, chart.bars[i].value);
  return largest;
}

// Horizontal tick lines and their labels at the left of a vertical plot.
std::string vertical_ticks(uint64_t full, uint64_t step, const std::string& caption) {
  std::string out = text_at(kLeft - 60, kTop - 130, "end", "caption", "(" + caption + ")");
  for (uint64_t mark = 0; mark <= full; mark += step) {
    uint64_t y = kTop + kPlot - scaled(mark, full, kPlot);
    out += line(mark == 0 ? "axis" : "rule", kLeft, y, kW - kRight, y);
    out += text_at(kLeft - 60, y + 35, "end", "tick", short_figure(mark));
  }
  return out;
}

// The labels under slot i of n: the first line on every few slots, the
// second wherever it is given.
std::string slot_labels(const ChartBar& bar, size_t i, uint64_t slot) {
  uint64_t every = std::max<uint64_t>(1, (kLabelRoom + slot - 1) / slot);
  uint64_t cx = kLeft + i * slot + slot / 2;
  uint64_t base = kTop + kPlot;
  std::string out;
  if (!bar.label.empty() && i % every == 0) out += text_at(cx, base + 120, "middle", "tick", escaped(bar.label));
  if (!bar.label2.empty()) out += text_at(cx, base + 250, "middle", "tick", escaped(bar.label2));
  return out;
}

// The fill of kind k: the rest has one of its own, however few kinds
// come before it.
std::string part_class(const StackChart& chart, size_t k) {
  return "p" + std::to_string(k + 1 == chart.kinds.size() ? kRestPart : k);
}

std::string average_label(uint64_t average, const std::string& unit) {
  return u8"平均 " + grouped(average) + " " + unit;
}

}  // namespace

uint64_t tick_step(uint64_t largest) {
  static const uint64_t kMantissas[] = {10, 20, 25, 50};  // in tenths
  for (uint64_t power = 1;; power *= 10) {
    for (uint64_t mantissa : kMantissas) {
      if (mantissa == 25 && power == 1) continue;  // figures are whole numbers
      uint64_t step = mantissa * power / 10;
      if (largest <= step * kMostTicks || power > UINT64_MAX / 100) return step;
    }
  }
}

std::string vertical_bars(const BarChart& chart) {
  uint64_t step = tick_step(largest_of(chart));
  uint64_t full = full_of(largest_of(chart), step);
  uint64_t height = kTop + kPlot + kBelow;
  std::string out = svg_open(chart.id, height, chart.caption);
  out += vertical_ticks(full, step, chart.caption);
  size_t n = chart.bars.size();
  uint64_t slot = (kW - kLeft - kRight) / std::max<size_t>(n, 1);
  uint64_t bar_width = std::max<uint64_t>(slot * 7 / 10, 1);
  for (size_t i = 0; i < n; ++i) {
    const ChartBar& bar = chart.bars[i];
    uint64_t h = scaled(bar.value, full, kPlot);
    out += rect("bar", kLeft + i * slot + (slot - bar_width) / 2, kTop + kPlot - h, bar_width, h, bar.value,
                bar.title + ": " + grouped(bar.value) + " " + chart.caption);
    out += slot_labels(bar, i, slot);
  }
  if (chart.has_average) {
    uint64_t y = kTop + kPlot - scaled(chart.average, full, kPlot);
    out += line("average", kLeft, y, kW - kRight, y);
    out += text_at(kW - kRight - 20, y - 30, "end", "average-label", average_label(chart.average, chart.caption));
  }
  return out + "</svg>\n";
}

std::string horizontal_bars(const BarChart& chart) {
  uint64_t step = tick_step(largest_of(chart));
  uint64_t full = full_of(largest_of(chart), step);
  size_t n = chart.bars.size();
  uint64_t left = 40;
  uint64_t length = kW - left - kFigureRoom;
  uint64_t bottom = kHorizontalTop + n * kRowHeight;
  uint64_t height = bottom + (chart.has_average ? 220 : 60);
  std::string out = svg_open(chart.id, height, chart.caption);
  // Steps from the left edge, labelled above the rows.
  for (uint64_t mark = 0; mark <= full; mark += step) {
    uint64_t x = left + scaled(mark, full, length);
    out += line(mark == 0 ? "axis" : "rule", x, kHorizontalTop - 40, x, bottom);
    out += text_at(x, kHorizontalTop - 70, mark == 0 ? "start" : "middle", "tick", short_figure(mark));
  }
  for (size_t i = 0; i < n; ++i) {
    const ChartBar& bar = chart.bars[i];
    uint64_t y = kHorizontalTop + i * kRowHeight;
    bool over = bar.value > full;
    uint64_t w = over ? length : scaled(bar.value, full, length);
    uint64_t bar_top = y + kNameRoom + 40;
    out += text_at(left + 30, y + kNameRoom, "", "name", escaped(bar.label));
    out += rect(over ? "bar over" : "bar", left, bar_top, w, kBarThickness, bar.value,
                bar.title + ": " + grouped(bar.value) + " " + chart.caption);
    // A bar beyond the scale is cut, and the cut is shown.
    if (over)
      out += "<path class=\"cut\" d=\"M" + t(left + w - 120) + " " + t(bar_top + kBarThickness + 20) + "l40 -" +
             t(kBarThickness + 40) + "m40 0l-40 " + t(kBarThickness + 40) + "\"/>";
    // The figure after the bar, or inside the end of a cut one.
    out += text_at(over ? left + w - 160 : left + w + 40, bar_top + kBarThickness - 10, over ? "end" : "",
                   over ? "figure inside" : "figure", grouped(bar.value) + " " + chart.caption);
  }
  if (chart.has_average) {
    uint64_t x = left + scaled(chart.average, full, length);
    out += line("average", x, kHorizontalTop - 40, x, bottom + 40);
    out += text_at(x, bottom + 170, x * 2 > kW ? "end" : "start", "average-label",
                   average_label(chart.average, chart.caption));
  }
  return out + "</svg>\n";
}

std::string stacked_bars(const StackChart& chart) {
  size_t n = chart.stacks.size();
  std::vector<uint64_t> totals(n, 0);
  for (const std::vector<uint64_t>& kind : chart.values)
    for (size_t i = 0; i < n; ++i) totals[i] += kind[i];
  uint64_t largest = totals.empty() ? 0 : *std::max_element(totals.begin(), totals.end());
  uint64_t step = tick_step(largest);
  uint64_t full = full_of(largest, step);
  uint64_t height = kTop + kPlot + kBelow;
  std::string out = svg_open(chart.id, height, chart.caption);
  // Hatching and dots tell the parts apart where colour does not (grey
  // print, colour-vision deficiencies).
  out += "<defs>"
         "<pattern id=\"" + chart.id + "-hatch\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
         "patternTransform=\"rotate(45)\"><rect class=\"s1\" width=\"6\" height=\"6\"/>"
         "<line class=\"mark\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\"/></pattern>"
         "<pattern id=\"" + chart.id + "-dots\" width=\"5\" height=\"5\" patternUnits=\"userSpaceOnUse\">"
         "<rect class=\"s3\" width=\"5\" height=\"5\"/><circle class=\"dot\" cx=\"2.5\" cy=\"2.5\" r=\"1.1\"/></pattern>"
         "</defs>";
  out += vertical_ticks(full, step, chart.caption);
  uint64_t slot = (kW - kLeft - kRight) / std::max<size_t>(n, 1);
  uint64_t bar_width = std::max<uint64_t>(slot * 7 / 10, 1);
  for (size_t i = 0; i < n; ++i) {
    const ChartBar& stack = chart.stacks[i];
    out += "<g class=\"stack\">";
    uint64_t below = 0;
    for (size_t k = 0; k < chart.values.size(); ++k) {
      uint64_t value = chart.values[k][i];
      if (value == 0) continue;
      // Each part ends where the stack of its sum so far ends: no gaps by rounding.
      uint64_t from = scaled(below, full, kPlot);
      below += value;
      uint64_t to = scaled(below, full, kPlot);
      out += rect("part " + part_class(chart, k), kLeft + i * slot + (slot - bar_width) / 2, kTop + kPlot - to,
                  bar_width, to - from, value,
                  chart.kinds[k] + " " + stack.title + ": " + grouped(value) + " " + chart.caption);
    }
    out += "</g>" + slot_labels(stack, i, slot);
  }
  out += "</svg>\n<ul class=\"legend\">";
  for (size_t k = chart.kinds.size(); k-- > 0;) {
    out += "<li><svg xmlns=\"http://www.w3.org/2000/svg\" class=\"swatch\" viewBox=\"0 0 12 12\" aria-hidden=\"true\">"
           "<rect class=\"" + part_class(chart, k) + "\" width=\"12\" height=\"12\"/></svg>" +
           escaped(chart.kinds[k]) + "</li>";
  }
  return out + "</ul>\n";
}

HeatSteps heat_steps(uint64_t largest) {
  uint64_t step = tick_step(largest);
  return HeatSteps{step, full_of(largest, step) / step};
}

uint64_t HeatSteps::shade_of(uint64_t value) const {
  if (value == 0) return 0;
  uint64_t reached = std::min<uint64_t>((value - 1) / step + 1, count);
  // The last step takes the darkest shade, the others theirs in proportion.
  return (reached * kHeatShades + count - 1) / count;
}

std::string heat_map(const HeatMap& map) {
  const uint64_t left = 260, top = 200, cell_height = 170;
  size_t columns = map.columns.size();
  uint64_t cell_width = (kW - left - 40) / std::max<size_t>(columns, 1);
  // The shades split 0 to the dearest cell in round steps, so that the
  // share of the colours is the share of the money; a cell takes the
  // shade of the step it reaches.
  uint64_t largest = 0;
  for (const std::vector<uint64_t>& row : map.values)
    for (uint64_t value : row) largest = std::max(largest, value);
  HeatSteps steps = heat_steps(largest);
  uint64_t grid_bottom = top + map.rows.size() * cell_height;
  uint64_t height = grid_bottom + 420;
  std::string out = svg_open(map.id, height, map.unit);
  for (size_t c = 0; c < columns; c += 3)
    out += text_at(left + c * cell_width, top - 50, "start", "tick", escaped(map.columns[c]));
  for (size_t r = 0; r < map.rows.size(); ++r) {
    uint64_t y = top + r * cell_height;
    out += text_at(left - 50, y + cell_height - 45, "end", "tick", escaped(map.rows[r]));
    for (size_t c = 0; c < columns; ++c) {
      uint64_t value = map.values[r][c];
      out += rect("cell h" + std::to_string(steps.shade_of(value)), left + c * cell_width, y, cell_width, cell_height, value,
                  map.titles[r][c]);
    }
  }
  // The key: 0, then each step with the figure it reaches.
  uint64_t key_width = (kW - left - 40) / (kHeatShades + 1);
  for (uint64_t k = 0; k <= steps.count; ++k) {
    uint64_t x = left + k * key_width;
    uint64_t upper = k * steps.step;
    out += "<rect class=\"h" + std::to_string(steps.shade_of(upper)) + " key\" x=\"" + t(x) + "\" y=\"" +
           t(grid_bottom + 120) + "\" width=\"" + t(key_width - 20) + "\" height=\"" + t(110) +
           "\" data-value=\"" + std::to_string(upper) + "\"/>";
    out += text_at(x, grid_bottom + 340, "start", "tick", k == 0 ? std::string("0") : u8"〜" + short_figure(upper));
  }
  out += text_at(left - 50, grid_bottom + 210, "end", "tick", "(" + map.unit + ")");
  return out + "</svg>\n";
}
