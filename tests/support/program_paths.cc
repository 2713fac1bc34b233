// The programs under test, for the end-to-end binaries only: linking this
// file is what makes a test binary need the programs built.
#include "tests/support/program_run.h"

const char* const kDavoPath = DAVO_PATH;
const char* const kDavoMenuPath = DAVOMENU_PATH;
