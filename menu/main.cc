// davomenu: the key-driven menu that runs davo.
#include <cstdio>
#include <new>

#include "common/memory_reserve.h"
#include "common/platform/charset.h"
#include "common/platform/output.h"
#include "common/usage.h"
#include "menu/help.h"
#include "menu/menu_entries.h"

int main(int argc, char** argv) {
  try {
    if (answer_info_request(argc, argv, "davomenu", print_menu_help)) return out_close("davomenu");
    if (reserve_memory()) {
      menu_start(argc, argv);
      menu_loop();
      return out_close("davomenu");
    }
  } catch (const NoConverter& missing) {
    out_flush();
    std::fprintf(stderr, "davomenu: %s\n", missing.what());
    return 1;
  } catch (const std::bad_alloc&) {
    // The key reads have put the terminal back on their way out.
    out_flush();
  }
  std::fprintf(stderr, "davomenu: out of memory\n");
  return 1;
}
