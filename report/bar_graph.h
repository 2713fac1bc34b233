// The bars that the per-BBS and monthly graphs draw: a scale of 50 cells
// and runs of 'o' written over a line template.
#ifndef DAVO_REPORT_BAR_GRAPH_H
#define DAVO_REPORT_BAR_GRAPH_H

#include <cstdint>

// Cells across a graph's full scale.
constexpr int kBarCells = 50;

// Cells that value fills at unit per cell, rounded half up and never more
// than kBarCells; none on a zero scale.
int bar_cells(uint32_t value, uint32_t unit);

// Writes the bar of value as 'o' from its first cell.
void draw_bar(char* first_cell, uint32_t value, uint32_t unit);

#endif
