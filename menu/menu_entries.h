// The menu table, the menu screen and its key loop, and the menu's pause.
#ifndef DAVO_MENU_MENU_ENTRIES_H
#define DAVO_MENU_MENU_ENTRIES_H

#include <cstdint>

// One row of the menu table.
struct MenuEntry {
  const char* text;         // shown in the menu and in the code list
  void (*action)();         // run when selected; null: run report_code
  const char* report_code;  // shown in the code list; null for option rows
  uint16_t key;             // selects the row; 0: not in the menu
};

// The one accessor of the menu table: '?' 1 for an existing row, 'T' the
// text and 'R' the report code (as pointers), 'M' the key, 'X' runs the
// row; 0 for any other selector and outside the table.
intptr_t menu_query(int row, int selector);

// Sets program_dir and the option texts from the menu's command line.
void menu_start(int argc, char** argv);

// Shows the menu and handles keys until ESC, Q or end of input.
void menu_loop();

// The menu's own pause prompt; any key, ESC too, goes on.
void menu_pause();

// Prints "path = " and program_dir.
void show_program_dir();

// The code list of the menu table.
void show_menu_codes();
// Shows the code list, reads a report list and runs davo with it; ESC
// instead runs nothing and the menu comes back without its pause.
void enter_report_list();
// Runs davo with "BM,BGM,".
void run_bbs_month_group();
// Runs davo with "BX,BGX,".
void run_bbs_total_group();
// Runs davo with "T0,TGP,TGR,M,".
void run_monthly_group();

#endif
