// davomenu: the key-driven menu that runs davo.
#include "common/platform.h"
#include "common/usage.h"
#include "menu/help.h"
#include "menu/menu_entries.h"

int main(int argc, char** argv) {
  if (answer_info_request(argc, argv, "davomenu", print_menu_help)) return out_close("davomenu");
  menu_start(argc, argv);
  menu_loop();
  return out_close("davomenu");
}
