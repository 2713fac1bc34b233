// davo: telephone-charge statistics from the terminal program's call log.
#include "report/davo_main.h"

int main(int argc, char** argv) { return davo_main(argc, argv); }
