// The lists of report codes and hardware names that the menu shows.
#ifndef DAVO_MENU_LISTS_H
#define DAVO_MENU_LISTS_H

// The report codes of the menu table with their texts.
void show_code_list();

// The names the -H option accepts.
void show_hardware_list();

#endif
