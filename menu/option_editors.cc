/*
 * Changes one option text per editor, from a toggle, a key or a typed line, and ends by printing
 * the slot itself, so the message shows what was really stored. The line editors share
 * command_buffer, which holds the typed line only until the next read. ESC on a line skips the
 * store, while ESC as the bracket editor's key empties the slot.
 */
#include "menu/option_editors.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/calendar.h"
#include "common/console.h"
#include "common/digits.h"
#include "common/platform/terminal.h"
#include "common/sjis.h"

namespace {

const char kCurrentSetting[] = "現在の設定は %s です\n";

void show_current(int slot) { out_printf(kCurrentSetting, option_texts[slot]); }

// Reads a line and its leading number as a 16-bit signed value into
// *number; false when ESC gave the line up.
bool read_number_line(int* number) {
  // On ESC *number is left untouched, so callers must not use it then.
  if (!read_line_into_command_buffer()) return false;
  *number = read_decimal16(command_buffer);
  return true;
}

void empty_slot(int slot) { option_texts[slot][0] = '\0'; }

}  // namespace

void toggle_option_e() {
  out_printf("-Eオプションの設定 .. ﾄｸﾞﾙｽｲｯﾁ になっています \n");
  show_current(kSlotE);
  // Only the exact text counts as on: a longer one such as "-Exyz" from the command line becomes
  // "-E" first.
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
  int day = 0;
  if (read_number_line(&day)) {  // ESC: the setting stays
    // 5 becomes "-D05"; 33, a negative number or a line without a number empties the slot.
    if (day >= 1 && day <= 32)
      std::snprintf(option_texts[kSlotD], kOptionTextSize, "-D%02d", day);
    else
      empty_slot(kSlotD);
  }
  out_printf(" -D オプションは %s に設定されました\n", option_texts[kSlotD]);
}

void edit_option_v() {
  out_printf(" -V オプションを設定します\n");
  show_current(kSlotV);
  out_printf(" オプションを入力してください { 0 = 指定解除 }  =====>");
  // davo acts on "-V" alone; a number after it would switch nothing on.
  int number = 0;
  if (read_number_line(&number)) {  // ESC: the setting stays
    if (number > 0)
      set_option_text(kSlotV, "-V");
    else
      empty_slot(kSlotV);
  }
  out_printf(" -V オプションは %s に設定されました\n", option_texts[kSlotV]);
}

void edit_option_bracket() {
  out_printf(" -[ オプションを設定します\n");
  out_printf(" キーを入力してください ( [esc] = 設定解除 ) ");
  int key;
  do {
    key = con_getkey();
  } while (key == kKeySequence);  // an arrow or function key is no key here
  // End of input arrives as CR, so it takes the last branch and stores "-[".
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
  int lines = 0;
  if (read_number_line(&lines)) {  // ESC: the setting stays
    // sj_strchr passes over the second byte of a two-byte character, which can equal 'x'.
    bool one_screen_asked = sj_strchr(command_buffer, 'x') != nullptr;
    empty_slot(kSlotL);
    // "0x" gives "-Lx", but a negative count leaves the slot empty even with an x.
    if (lines > 0)
      std::snprintf(option_texts[kSlotL], kOptionTextSize, one_screen_asked ? "-L%dx" : "-L%d", lines);
    else if (lines == 0 && one_screen_asked)
      set_option_text(kSlotL, "-Lx");
  }
  out_printf(" -Lオプション = %s \n", option_texts[kSlotL]);
}

void edit_option_today() {
  out_printf(" -TODAY オプションを設定します\n");
  show_current(kSlotToday);
  out_printf(" オプションを入力してください (yyyy/mm/dd) == ");
  if (read_line_into_command_buffer()) {  // ESC: the setting stays
    // The length is in bytes: 1994/3/15 has 9 and empties the slot.
    if (std::strlen(command_buffer) >= 10) {
      DosDate date = date_parse(command_buffer);
      // The template goes in first because it supplies the trailing space and the terminator;
      // "-TODAY=" is 7 bytes long, so the date overwrites the digits from offset 7.
      set_option_text(kSlotToday, "-TODAY=0000/00/00 ");
      date_format(date, option_texts[kSlotToday] + 7);
    } else {
      empty_slot(kSlotToday);
    }
  }
  out_printf(" -TODAY オプションは %s に設定されました\n", option_texts[kSlotToday]);
}
