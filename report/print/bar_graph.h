// What the per-BBS and monthly graphs share: a scale of 50 cells, its
// labelled scale line, and bars of 'o' written over a line template.
#ifndef DAVO_REPORT_PRINT_BAR_GRAPH_H
#define DAVO_REPORT_PRINT_BAR_GRAPH_H

#include <algorithm>
#include <cstdint>
#include <vector>

// Cells across a graph's full scale.
constexpr int kBarCells = 50;

// A graph of charges takes its full scale as a multiple of 500 yen.
constexpr uint32_t kFeeScaleStep = 50;

// Where a scale line takes its half-scale and full-scale labels, each a
// six-position digit field.
struct ScaleLabels {
  int half_at;
  int full_at;
};

// The bar column that closes each row of the year and day tables, 79
// columns wide: the zero point at 28, the cells from 29; their scale line
// is the second heading, its labels ending over cells 25 and 50.
constexpr int kTableBarFirstCell = 29;
constexpr ScaleLabels kTableBarLabels = {47, 72};

// The value of one cell when the full scale is the smallest multiple of
// step (itself a multiple of kBarCells) that is not below largest.
uint32_t bar_unit(uint32_t largest, uint32_t step);

// Cells that value fills at unit per cell, rounded half up and never more
// than kBarCells; none on a zero scale.
int bar_cells(uint32_t value, uint32_t unit);

// The largest value(row) of the rows, 0 for none.
template <typename Row, typename Value>
uint32_t largest_value(const std::vector<const Row*>& rows, Value value) {
  uint32_t max = 0;
  for (const Row* row : rows) max = std::max(max, value(*row));
  return max;
}

// Writes the bar of value as 'o' from its first cell.
void draw_bar(char* first_cell, uint32_t value, uint32_t unit);

// Prints margin and the scale line: templ with half and full scale of unit
// written at labels.
void put_scale_line(const char* margin, const char* templ, const ScaleLabels& labels, uint32_t unit);

#endif
