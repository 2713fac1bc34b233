#include "menu/option_editors.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/calendar.h"
#include "common/console.h"
#include "common/digits.h"
#include "common/platform.h"
#include "common/sjis.h"
#include "menu/launcher.h"
#include "menu/lists.h"

char option_texts[kOptionSlots][kOptionTextSize];

namespace {

const char kCurrentSetting[] = "現在の設定は %s です\n";

// The slot an option argument goes to, by its second byte; -1 for none.
int slot_of_option_letter(char letter) {
  switch (letter) {
    case 'V': return kSlotV;
    case 'L': return kSlotL;
    case 'F': return kSlotF;
    case '[': return kSlotBracket;
    case 'D': return kSlotD;
    case 'E': return kSlotE;
    case 'H': return kSlotH;
    case 'T': return kSlotToday;
    default: return -1;
  }
}

void show_current(int slot) { out_printf(kCurrentSetting, option_texts[slot]); }

// Reads a line and its leading number as a 16-bit signed value.
int read_number_line() {
  read_line_into_command_buffer();
  return read_decimal16(command_buffer);
}

void empty_slot(int slot) { option_texts[slot][0] = '\0'; }

}  // namespace

void set_option_text(int slot, const char* text) {
  size_t n = sj_fit_length(text, kOptionTextSize - 1);
  std::memcpy(option_texts[slot], text, n);
  option_texts[slot][n] = '\0';
}

void clear_option_texts() {
  for (int slot = 0; slot < kOptionSlots; ++slot) empty_slot(slot);
}

void take_argument(const char* argument) {
  if (argument[0] != '-') {
    set_option_text(kSlotLogFile, argument);
    return;
  }
  int slot = slot_of_option_letter(argument[1]);
  if (slot >= 0) set_option_text(slot, argument);
}

void read_line_into_command_buffer() {
  std::string line;
  if (!read_input_line(&line)) line.clear();
  size_t n = sj_fit_length(line.c_str(), kCommandBufferSize - 1);
  std::memcpy(command_buffer, line.data(), n);
  command_buffer[n] = '\0';
}

void toggle_option_e() {
  out_printf("-Eオプションの設定 .. ﾄｸﾞﾙｽｲｯﾁ になっています \n");
  show_current(kSlotE);
  if (std::strcmp(option_texts[kSlotE], "-E") == 0)
    empty_slot(kSlotE);
  else
    set_option_text(kSlotE, "-E");
  out_printf("新しい設定は %s です\n", option_texts[kSlotE]);
}

void edit_option_d() {
  out_printf(" -D オプションを設定します\n");
  show_current(kSlotD);
  out_printf(" オプションを入力してください == ");
  int day = read_number_line();
  if (day >= 1 && day <= 32)
    std::snprintf(option_texts[kSlotD], kOptionTextSize, "-D%02d", day);
  else
    empty_slot(kSlotD);
  out_printf(" -D オプションは %s に設定されました\n", option_texts[kSlotD]);
}

void edit_option_v() {
  out_printf(" -V オプションを設定します\n");
  show_current(kSlotV);
  out_printf(" オプションを入力してください { 0 = 指定解除 }  =====>");
  // davo acts on "-V" alone; a number after it would switch nothing on.
  if (read_number_line() > 0)
    set_option_text(kSlotV, "-V");
  else
    empty_slot(kSlotV);
  out_printf(" -V オプションは %s に設定されました\n", option_texts[kSlotV]);
}

void edit_option_bracket() {
  out_printf(" -[ オプションを設定します\n");
  out_printf(" キーを入力してください ( [esc] = 設定解除 ) ");
  int key = con_getkey();
  if (key == kKeyEsc) {
    out_printf("[esc]!\n 設定を解除します\n");
    empty_slot(kSlotBracket);
  } else if (key > ' ') {
    out_printf(" %c ! \n", key);
    std::snprintf(option_texts[kSlotBracket], kOptionTextSize, "-[%c", key);
  } else {
    out_printf("  ! \n");
    set_option_text(kSlotBracket, "-[");
  }
  out_printf(" -[ オプションは %s に設定されました\n", option_texts[kSlotBracket]);
}

void edit_option_l() {
  out_printf(" -L オプションを設定します\n");
  show_current(kSlotL);
  out_printf(" オプションを入力してください \n");
  int lines = read_number_line();
  bool one_screen_asked = sj_strchr(command_buffer, 'x') != nullptr;
  empty_slot(kSlotL);
  if (lines > 0)
    std::snprintf(option_texts[kSlotL], kOptionTextSize, one_screen_asked ? "-L%dx" : "-L%d", lines);
  else if (lines == 0 && one_screen_asked)
    set_option_text(kSlotL, "-Lx");
  out_printf(" -Lオプション = %s \n", option_texts[kSlotL]);
}

void edit_option_today() {
  out_printf(" -TODAY オプションを設定します\n");
  show_current(kSlotToday);
  out_printf(" オプションを入力してください (yyyy/mm/dd) == ");
  read_line_into_command_buffer();
  if (std::strlen(command_buffer) >= 10) {
    DosDate date = date_parse(command_buffer);
    set_option_text(kSlotToday, "-TODAY=0000/00/00 ");
    date_format(date, option_texts[kSlotToday] + 7);
  } else {
    empty_slot(kSlotToday);
  }
  out_printf(" -TODAY オプションは %s に設定されました\n", option_texts[kSlotToday]);
}

void enter_report_list() {
  show_code_list();
  out_printf(" オプションを入力してください \n");
  read_line_into_command_buffer();
  launch_report_program(command_buffer);
}
