// The option texts passed to every run of davo, and their editors.
#ifndef DAVO_MENU_OPTION_EDITORS_H
#define DAVO_MENU_OPTION_EDITORS_H

#include <cstddef>

constexpr int kOptionSlots = 10;
constexpr size_t kOptionTextSize = 48;

// Slots in the order the command line carries them.
enum OptionSlot {
  kSlotV = 0,
  kSlotL = 1,
  kSlotF = 2,
  kSlotBracket = 3,
  kSlotD = 4,
  kSlotReportList = 5,
  kSlotLogFile = 6,
  kSlotE = 7,
  kSlotH = 8,
  kSlotToday = 9,
};

// One complete davo argument per slot, or an empty text.
extern char option_texts[kOptionSlots][kOptionTextSize];

// Copies text into a slot, cut to 47 bytes without splitting a character.
void set_option_text(int slot, const char* text);

// Empties every slot.
void clear_option_texts();

// Stores one argument of the menu's command line in its slot, if any.
void take_argument(const char* argument);

// Reads one input line into command_buffer; empty at end of input.
void read_line_into_command_buffer();

// Switches the -E slot between "-E" and empty.
void toggle_option_e();
// Reads a closing day: "-D%02d" for 1..32, otherwise empty.
void edit_option_d();
// Reads a number: "-V" above 0, otherwise empty.
void edit_option_v();
// Reads one key: "-[%c" above a space, "-[" for a control key, empty for ESC.
void edit_option_bracket();
// Reads a line count and/or a lower-case 'x': "-L%dx", "-L%d", "-Lx" or empty.
void edit_option_l();
// Reads yyyy/mm/dd (any separators): "-TODAY=yyyy/mm/dd " or empty.
void edit_option_today();

// Shows the code list, reads a report list and runs davo with it.
void enter_report_list();

#endif
