// The editors of the option texts: each shows the current setting, reads
// a key or a line and stores the new text.
#ifndef DAVO_MENU_OPTION_EDITORS_H
#define DAVO_MENU_OPTION_EDITORS_H

#include "menu/menu_texts.h"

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

#endif
