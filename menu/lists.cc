#include "menu/lists.h"

#include <cstdint>

#include "common/console.h"
#include "common/hardware.h"
#include "menu/menu_entries.h"

namespace {

const char* row_text(int row, int selector) {
  return reinterpret_cast<const char*>(menu_query(row, selector));
}

}  // namespace

void show_code_list() {
  con_repeat(5, ' ');
  con_putline_eol("-M オプションで指定できるコード一覧です");
  con_repeat(12, ' ');
  con_putline_eol("ｺｰﾄﾞ        機能");
  for (int row = 0; menu_query(row, '?'); ++row) {
    const char* code = row_text(row, 'R');
    if (code == nullptr) continue;
    con_repeat(12, ' ');
    con_putfield(code, 4);
    con_puts(" ..... ");
    con_putline_eol(row_text(row, 'T'));
  }
}

void show_hardware_list() {
  con_putline_eol(" -H オプションで指定できるハードウェア");
  for (int kind = 0; const HardwareKind* row = hardware_row(kind); ++kind) {
    con_repeat(20, ' ');
    con_putline_eol(row->name);
  }
}
