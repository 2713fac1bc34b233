#include "menu/lists.h"

#include <cstdint>

#include "common/console.h"
#include "menu/menu_entries.h"

namespace {

const char* const kHardwareNames[] = {"MSDOS", "DOS_V", "PC_98", nullptr};

const char* row_text(int row, int selector) {
  return reinterpret_cast<const char*>(menu_query(row, selector));
}

}  // namespace

const char* hardware_list_name(int index) {
  const int count = static_cast<int>(sizeof kHardwareNames / sizeof kHardwareNames[0]);
  return index >= 0 && index < count ? kHardwareNames[index] : nullptr;
}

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
  for (int i = 0; hardware_list_name(i) != nullptr; ++i) {
    con_repeat(20, ' ');
    con_putline_eol(hardware_list_name(i));
  }
}
