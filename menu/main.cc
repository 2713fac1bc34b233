// davomenu: the key-driven menu that runs davo.
#include "common/platform.h"
#include "menu/menu_entries.h"

int main(int argc, char** argv) {
  menu_start(argc, argv);
  menu_loop();
  return out_close("davomenu");
}
