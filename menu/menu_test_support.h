// Captured output and scripted keys around one piece of menu code.
#ifndef DAVO_MENU_MENU_TEST_SUPPORT_H
#define DAVO_MENU_MENU_TEST_SUPPORT_H

#include <string>

#include "common/platform/output.h"
#include "common/platform/terminal.h"
#include "menu/launcher.h"
#include "menu/menu_texts.h"

// Empties every option text and program_dir, captures output and feeds
// keys (and lines) until destroyed.
class MenuSession {
 public:
  explicit MenuSession(const std::string& keys = "") : keys_(keys) {
    clear_option_texts();
    set_program_dir("");
    out_capture(&out_);
    key_script(&keys_);
  }
  ~MenuSession() {
    out_capture(nullptr);
    key_script(nullptr);
  }
  MenuSession(const MenuSession&) = delete;
  MenuSession& operator=(const MenuSession&) = delete;

  const std::string& out() const { return out_; }
  void clear_out() { out_.clear(); }

 private:
  std::string keys_;
  std::string out_;
};

#endif
