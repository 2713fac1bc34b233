// The page's charts as inline SVG: each scales to its column (a viewBox,
// width 100 %), has an axis of round ticks and says each figure in a title.
#ifndef DAVO_REPORT_EXPORT_SVG_CHART_H
#define DAVO_REPORT_EXPORT_SVG_CHART_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The step between ticks: 1, 2, 2.5 or 5 times a power of ten, the
// smallest that covers largest in at most kMostTicks steps.
uint64_t tick_step(uint64_t largest);
// Steps on a value axis at most.
constexpr int kMostTicks = 5;

// One bar, or one part of a stack.
struct ChartBar {
  std::string label;   // under the bar, or beside it; may be empty
  std::string label2;  // a second line under a vertical bar (a year); may be empty
  std::string title;   // what a pointer over the bar shows, before the figure
  uint64_t value;
};

// A chart of bars, vertical from the left (time, oldest first) or
// horizontal from the top (names).
struct BarChart {
  std::string id;
  std::string caption;  // the figure's unit for the axis, e.g. "円"
  std::vector<ChartBar> bars;
  bool has_average;
  uint64_t average;
  // The first bars that the scale is made for; a later bar beyond it is
  // drawn cut (the rest of many names would flatten every other bar).
  size_t scaled_bars = SIZE_MAX;
};

// Bars standing on a time axis.
std::string vertical_bars(const BarChart& chart);
// Bars lying one under another, each name in full above its bar.
std::string horizontal_bars(const BarChart& chart);

// Stacks standing on a time axis, each of parts of the same kinds from
// the bottom up; stacks[k].value is unused.
struct StackChart {
  std::string id;
  std::string caption;
  std::vector<ChartBar> stacks;  // label, label2 of each stack
  std::vector<std::string> kinds;  // legend names, bottom first, at most 5 and the rest last
  std::vector<std::vector<uint64_t>> values;  // [kind][stack]
};

// The stacks, and the legend as HTML after them.
std::string stacked_bars(const StackChart& chart);

// Cells of a grid shaded by their figure: rows from the top, columns from
// the left.
struct HeatMap {
  std::string id;
  std::vector<std::string> rows;     // row labels
  std::vector<std::string> columns;  // column labels, shown every third
  std::vector<std::vector<uint64_t>> values;       // [row][column]
  std::vector<std::vector<std::string>> titles;   // [row][column]
  std::string unit;
};

// Shades of a heat map besides the one of 0.
constexpr uint64_t kHeatShades = 5;

// The heat map's scale: count round steps of step from 0 to the dearest cell.
struct HeatSteps {
  uint64_t step;
  uint64_t count;  // at most kMostTicks
  // The shade (0 for 0, up to kHeatShades) of a value: that of the step
  // it reaches, the shares of the colour range those of the scale.
  uint64_t shade_of(uint64_t value) const;
};

// The scale of a heat map whose dearest cell is largest.
HeatSteps heat_steps(uint64_t largest);

std::string heat_map(const HeatMap& map);

#endif
