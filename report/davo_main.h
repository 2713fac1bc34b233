// The whole of davo as a function, so that it can also run in-process.
#ifndef DAVO_REPORT_DAVO_MAIN_H
#define DAVO_REPORT_DAVO_MAIN_H

// Runs davo on its command line (argv may be changed); the exit status.
int davo_main(int argc, char** argv);

#endif
