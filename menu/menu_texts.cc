/*
 * Keeps the option texts and the typed line in fixed buffers. Each copy made here is first
 * measured by sj_fit_length against one byte less than the buffer, so the terminator has room and
 * no two-byte character is split.
 */
#include "menu/menu_texts.h"

#include <cstring>
#include <string>

#include "common/platform/terminal.h"
#include "common/sjis.h"

char option_texts[kOptionSlots][kOptionTextSize];
char command_buffer[kCommandBufferSize];

namespace {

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

}  // namespace

void set_option_text(int slot, const char* text) {
  size_t n = sj_fit_length(text, kOptionTextSize - 1);
  std::memcpy(option_texts[slot], text, n);
  option_texts[slot][n] = '\0';
}

void clear_option_texts() {
  for (int slot = 0; slot < kOptionSlots; ++slot) option_texts[slot][0] = '\0';
}

bool take_argument(const char* argument) {
  if (argument[0] != '-') {
    set_option_text(kSlotLogFile, argument);
    return true;
  }
  // A lone "-" has the terminator as its second byte and finds no slot. A repeated option replaces
  // the earlier one.
  int slot = slot_of_option_letter(argument[1]);
  if (slot >= 0) set_option_text(slot, argument);
  return slot >= 0;
}

bool read_line_into_command_buffer() {
  std::string line;
  LineEnd end = read_input_line(&line);
  // Text typed before ESC is dropped; end of input counts as an empty line and still returns true.
  if (end != LineEnd::kLine) line.clear();
  size_t n = sj_fit_length(line.c_str(), kCommandBufferSize - 1);
  std::memcpy(command_buffer, line.data(), n);
  command_buffer[n] = '\0';
  return end != LineEnd::kEscape;
}
