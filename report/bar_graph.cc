#include "report/bar_graph.h"

#include "report/options.h"

namespace {

const char kBarMark = 'o';

}  // namespace

uint32_t quotient_rounded_up(uint32_t value, uint32_t divisor) {
  uint32_t q = value / divisor;
  return q * divisor < value ? q + 1 : q;
}

int bar_cells(uint32_t value, uint32_t unit) {
  if (unit == 0) return 0;
  // Widened so that a fee near the top of 32 bits cannot wrap into a short bar.
  uint64_t cells = (static_cast<uint64_t>(value) + unit / 2) / unit;
  return cells > kBarCells ? kBarCells : static_cast<int>(cells);
}

void draw_bar(char* first_cell, uint32_t value, uint32_t unit) {
  fill_bytes(bar_cells(value, unit), kBarMark, first_cell);
}
