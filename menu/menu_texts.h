// The texts the menu keeps while it runs: the option texts passed to
// every run of davo, and the command buffer that holds a typed line or
// the assembled command line.
#ifndef DAVO_MENU_MENU_TEXTS_H
#define DAVO_MENU_MENU_TEXTS_H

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

// Stores one argument of the menu's command line in its slot; false when
// no slot takes it.
bool take_argument(const char* argument);

// Bytes of command_buffer, terminator included.
constexpr size_t kCommandBufferSize = 256;
// Holds the editors' input lines and the assembled command line.
extern char command_buffer[kCommandBufferSize];

// Reads one input line into command_buffer, cut to 255 bytes without
// splitting a character; empty at end of input. False when ESC gave the
// line up (command_buffer is empty then too).
bool read_line_into_command_buffer();

#endif
