// The lists of report codes and hardware names that the menu shows.
#ifndef DAVO_MENU_LISTS_H
#define DAVO_MENU_LISTS_H

#include <cstdint>

// A table's one accessor: the answer of row to a selector letter.
using TableQuery = intptr_t (*)(int row, int selector);

// The report codes of a menu table ('R') with their texts ('T'), for the
// rows from 0 while '?' answers.
void show_code_list(TableQuery menu_rows);

// The names the -H option accepts.
void show_hardware_list();

#endif
