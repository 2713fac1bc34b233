/*
 * Scales values to bars of at most kBarCells marks and writes the matching scale line, where
 * bar_unit gives the value of one cell that the other functions take.
 */
#include "report/print/bar_graph.h"

#include <string>

#include "common/console.h"
#include "common/digits.h"
#include "common/quotients.h"

namespace {

const char kBarMark = 'o';
const int kScaleLabelWidth = 6;

}  // namespace

// The step must not be below kBarCells: the whole division would give a unit of 0, which draws no
// bar.
uint32_t bar_unit(uint32_t largest, uint32_t step) { return pieces_for(largest, step) * (step / kBarCells); }

int bar_cells(uint32_t value, uint32_t unit) {
  if (unit == 0) return 0;
  // Widened so that a fee near the top of 32 bits cannot wrap into a short bar.
  uint64_t cells = wide_rounded_quotient(value, unit);
  return cells > kBarCells ? kBarCells : static_cast<int>(cells);
}

void draw_bar(char* first_cell, uint32_t value, uint32_t unit) {
  fill_bytes(bar_cells(value, unit), kBarMark, first_cell);
}

void put_scale_line(const char* margin, const char* templ, const ScaleLabels& labels, uint32_t unit) {
  uint32_t full = unit * kBarCells;
  std::string line = templ;
  // Labels overwrite the template copy at byte positions.
  long_digits_into(full / 2, &line[static_cast<size_t>(labels.half_at)], kScaleLabelWidth);
  long_digits_into(full, &line[static_cast<size_t>(labels.full_at)], kScaleLabelWidth);
  con_margin_line(margin, line.c_str());
}
