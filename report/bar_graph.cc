#include "report/bar_graph.h"

#include "common/digits.h"
#include "common/quotients.h"

namespace {

const char kBarMark = 'o';

}  // namespace

int bar_cells(uint32_t value, uint32_t unit) {
  if (unit == 0) return 0;
  // Widened so that a fee near the top of 32 bits cannot wrap into a short bar.
  uint64_t cells = wide_rounded_quotient(value, unit);
  return cells > kBarCells ? kBarCells : static_cast<int>(cells);
}

void draw_bar(char* first_cell, uint32_t value, uint32_t unit) {
  fill_bytes(bar_cells(value, unit), kBarMark, first_cell);
}
