// davo --help.
#ifndef DAVO_REPORT_HELP_H
#define DAVO_REPORT_HELP_H

// Prints the usage of davo on standard output.
void print_davo_help();

#endif
