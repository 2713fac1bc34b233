#include "menu/menu_entries.h"

#include <string>

#include "common/banner.h"
#include "common/console.h"
#include "common/platform/process.h"
#include "common/platform/terminal.h"
#include "common/sjis.h"
#include "common/usage.h"
#include "menu/launcher.h"
#include "menu/lists.h"
#include "menu/menu_texts.h"
#include "menu/option_editors.h"

namespace {

// Keys are upper case because menu_loop upper-cases what is typed. A row without an action needs a
// report code, which run_row then launches.
const MenuEntry kMenuEntries[] = {
    {"今月のBBS別通信データ一覧  ", run_bbs_month_group, "BM", '1'},
    {"今月のBBS別通信データ グラフ ", nullptr, "BGM", 0},
    {"BBS別通信データ一覧、累計です", run_bbs_total_group, "BX", '2'},
    {"BBS別通信データ グラフ  累計です", nullptr, "BGX", 0},
    {"月別通信データ一覧", run_monthly_group, "T0", '3'},
    {"月別の通話料グラフを表示します", nullptr, "TGP", 0},
    {"月別の通話時間のグラフを表示します", nullptr, "TGR", 0},
    {"今月末の結果の予測を表示", nullptr, "M", '4'},
    {"最新１０アクセスの表示", nullptr, "X", 'X'},
    {"-M オプション、データ・コード一覧", show_menu_codes, nullptr, 'M'},
    {"-M オプションの入力→実行", enter_report_list, nullptr, 'R'},
    {"-TODAY オプションの設定\t", edit_option_today, nullptr, 'T'},
    {"-L オプションの設定　", edit_option_l, nullptr, 'L'},
    {"-[ オプションの設定", edit_option_bracket, nullptr, '['},
    {"-V オプションの設定", edit_option_v, nullptr, 'V'},
    {"-E オプションの設定", toggle_option_e, nullptr, 'E'},
    {"-D オプションの設定", edit_option_d, nullptr, 'D'},
    {"指定できるハードウェアのリスト", show_hardware_list, nullptr, 'H'},
    {"キー入力", nullptr, ",", 0},
    {nullptr, nullptr, nullptr, 0},
};

const int kMenuRows = static_cast<int>(sizeof kMenuEntries / sizeof kMenuEntries[0]) - 1;

// A key read by the loop that stands for the end of input.
const int kEndOfInput = -1;

// The half-width katakana middle dot.
const unsigned char kPauseBar = 0xA5;

// Set by an entry that ESC gave up: the menu comes back without its pause.
bool entry_given_up = false;

void run_row(const MenuEntry& entry) {
  if (entry.action != nullptr)
    entry.action();
  else
    launch_report_program(entry.report_code);
}

void draw_menu() {
  con_clear_screen();
  show_banner();
  for (int row = 0; menu_query(row, '?'); ++row) {
    int key = static_cast<int>(menu_query(row, 'M'));
    if (key == 0) continue;
    con_repeat(10, ' ');
    con_putc(key);
    con_puts(" ..... ");
    // The program's own title, tab and all.
    con_put_own(reinterpret_cast<const char*>(menu_query(row, 'T')));
    con_putline_eol("");
  }
  con_repeat(30, ' ');
  con_putline_eol("[esc],q = 終了");
  con_repeat(55, ' ');
  con_puts("input key");
}

// A resize or fg while the menu waits: the screen is drawn again.
void redraw_menu(WaitBreak) { draw_menu(); }

// con_getkey answers CR at end of input; the loop must see the end itself.
int read_menu_key() {
  key_wait_redraw(redraw_menu);
  int key = key_read();
  key_wait_redraw(nullptr);
  return key < 0 ? kEndOfInput : key;
}

// The row selected by key, or -1.
int row_of_key(int key) {
  // A NUL byte would otherwise match the first row with key 0, the BGM row, which the menu doesn't
  // show.
  if (key == 0) return -1;
  for (int row = 0; menu_query(row, '?'); ++row)
    if (menu_query(row, 'M') == key) return row;
  return -1;
}

}  // namespace

intptr_t menu_query(int row, int selector) {
  // Keeps the closing null row out of reach as well: 20 entries give kMenuRows 19, so row 18 is
  // the last.
  if (row < 0 || row >= kMenuRows) return 0;
  const MenuEntry& entry = kMenuEntries[row];
  switch (ascii_upper(selector)) {
    case '?':
      return 1;
    case 'T':
      return reinterpret_cast<intptr_t>(entry.text);
    case 'R':
      return reinterpret_cast<intptr_t>(entry.report_code);
    case 'M':
      return entry.key;
    case 'X':
      run_row(entry);
      return 0;
    default:
      return 0;
  }
}

void menu_start(int argc, char** argv) {
  std::string own_path = own_executable_path();
  // A bare argv[0] without a '/' gives an empty program_dir.
  if (own_path.empty() && argc > 0) own_path = argv[0];
  set_program_dir(own_path.c_str());
  for (int i = 1; i < argc; ++i) {
    // take_argument has no slot for 'M' either; testing it first gives the user the fitting
    // reason.
    if (argv[i][0] == '-' && argv[i][1] == 'M')
      warn_ignored("davomenu", argv[i], "the report list is chosen in the menu");
    else if (!take_argument(argv[i]))
      warn_ignored("davomenu", argv[i], "no davo option the menu passes on");
  }
}

void menu_loop() {
  for (;;) {
    draw_menu();
    int key = read_menu_key();
    // The shell's prompt must not land after "input key".
    if (key == kEndOfInput) return con_fresh_line();
    key = ascii_upper(key);
    if (key == kKeyEsc || key == 'Q') return con_fresh_line();
    con_newline();
    if (key == '?') {
      show_program_dir();
      menu_pause();
      continue;
    }
    int row = row_of_key(key);
    if (row < 0) continue;
    entry_given_up = false;
    menu_query(row, 'X');
    if (!entry_given_up) menu_pause();
  }
}

// The menu never sets one_screen, so its prompt always ends with CR LF.
void menu_pause() { push_any_key_prompt(kPauseBar); }

void show_program_dir() { out_printf_names("path = %s\n", program_dir); }

void run_bbs_month_group() { launch_report_program("BM,BGM,"); }
void run_bbs_total_group() { launch_report_program("BX,BGX,"); }
void run_monthly_group() { launch_report_program("T0,TGP,TGR,M,"); }

void show_menu_codes() { show_code_list(menu_query); }

void enter_report_list() {
  show_menu_codes();
  out_printf(" オプションを入力してください \n");
  if (read_line_into_command_buffer())
    launch_report_program(command_buffer);
  else
    entry_given_up = true;
}
