/*
 * Hands the held bytes to the writer, unless there are none.
 */
#include "report/export/export_out.h"

void ExportOut::hand_on() {
  if (held_.empty()) return;
  writer_(held_);
  held_.clear();
}
