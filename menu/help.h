// davomenu --help.
#ifndef DAVO_MENU_HELP_H
#define DAVO_MENU_HELP_H

// Prints the usage of davomenu on standard output.
void print_menu_help();

#endif
