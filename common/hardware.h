// The hardware kinds of the "-H" option: each one's name and colour slots.
#ifndef DAVO_COMMON_HARDWARE_H
#define DAVO_COMMON_HARDWARE_H

#include <string>

// Colour slots of a hardware kind; slot 2 colours the per-BBS table rows.
constexpr int kColourSlots = 4;

// One row of the hardware table.
struct HardwareKind {
  const char* name;                // as the "-H" option writes it
  int colours[kColourSlots];       // attribute numbers; 0 leaves the colour
};

// The one accessor of the hardware table: the row of kind (0 MSDOS,
// 1 DOS_V, 2 PC_98), or null outside the table.
const HardwareKind* hardware_row(int kind);

// The kind whose name is text, 0 when it is none of them.
int hardware_index_of(const char* text);

// The names of the table in its order, joined by ", ".
std::string hardware_name_list();

#endif
