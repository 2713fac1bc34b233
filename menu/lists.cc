/*
 * Prints two lists by asking a table for row after row, from 0 until it has no more, so neither
 * loop needs a row count.
 */
#include "menu/lists.h"

#include "common/console.h"
#include "common/hardware.h"

namespace {

const char* row_text(TableQuery rows, int row, int selector) {
  return reinterpret_cast<const char*>(rows(row, selector));
}

}  // namespace

void show_code_list(TableQuery menu_rows) {
  con_repeat(5, ' ');
  con_putline_eol("-M オプションで指定できるコード一覧です");
  con_repeat(12, ' ');
  con_putline_eol("ｺｰﾄﾞ        機能");
  for (int row = 0; menu_rows(row, '?'); ++row) {
    const char* code = row_text(menu_rows, row, 'R');
    // Option rows have no report code; the loop skips them and goes on.
    if (code == nullptr) continue;
    con_repeat(12, ' ');
    con_putfield(code, 4);
    con_puts(" ..... ");
    con_putline_eol(row_text(menu_rows, row, 'T'));
  }
}

void show_hardware_list() {
  con_putline_eol(" -H オプションで指定できるハードウェア");
  for (int kind = 0; const HardwareKind* row = hardware_row(kind); ++kind) {
    con_repeat(20, ' ');
    con_putline_eol(row->name);
  }
}
