#include "report/print/bar_graph.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/capture.h"

TEST(BarGraph, UnitsAndCells) {
  const struct {
    uint32_t largest, step, unit;
    uint32_t value;
    int cells;
  } cases[] = {
      {1234, 50, 25, 1234, 49},  // full scale 1250: the largest bar stops short of 50
      {1234, 50, 25, 300, 12},
      {1250, 50, 25, 1250, 50},
      {30, 50, 1, 30, 30},
      {600, 100, 12, 40, 3},      // minutes: full scale a multiple of 100
      {1, 100, 2, 1, 1},
      {0, 50, 0, 0, 0},           // nothing to scale: no bars at all
      {4294967295u, 50, 85899346, 4294967295u, 50},
      {4294967295u, 100, 85899346, 4294967295u, 50},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bar_unit(c.largest, c.step), c.unit) << c.largest << " step " << c.step;
    EXPECT_EQ(bar_cells(c.value, c.unit), c.cells) << c.value << " at " << c.unit;
  }
  EXPECT_EQ(bar_cells(4294967295u, 1), kBarCells);  // never past the full scale
}

TEST(BarGraph, BarsOverwriteTheTemplateFromTheirFirstCell) {
  std::string line = "|    |    |";
  draw_bar(&line[1], 6, 1);
  EXPECT_EQ(line, "|oooooo   |");
  draw_bar(&line[1], 0, 1);
  EXPECT_EQ(line, "|oooooo   |");
}

TEST(BarGraph, ScaleLineCarriesHalfAndFullScaleAfterTheMargin) {
  std::string out = captured_output([] { put_scale_line("  ", "x       0       0 ", ScaleLabels{2, 10}, 25); });
  EXPECT_EQ(out, "  x    6250   12500 \033[K\r\n");  // the template's fixed 0s read in yen
}
