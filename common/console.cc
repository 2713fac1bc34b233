#include "common/console.h"

#include <algorithm>
#include <cstdint>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/digits.h"
#include "common/format_pieces.h"
#include "common/hardware.h"
#include "common/platform/output.h"
#include "common/text_output.h"
#include "common/platform/terminal.h"
#include "common/screen_rows.h"
#include "common/sjis.h"

int stop_requested = 0;
int16_t screen_lines = 24;
int one_screen = 0;
int hardware_kind = 0;

namespace {

const char kEndOfLine[] = "\033[K\r\n";
const char kPushAnyKey[] = " push any key ";
const char kReportPauseBar = '=';
const char kPressAnyKey[] = " press any key ";
const int kPauseAttribute = 45;
// The lines of the design's screen, kept when the window says nothing better.
const int16_t kDefaultScreenLines = 24;
// Fewer rows than this leave no room for a report's headings and a page.
const int kFewestWindowRows = 10;
// The bytes of a run or a padded column written in one piece; longer ones take several.
const int kRunPiece = 64;

// The design's screen width: a narrower window wraps the report lines.
const int kDesignColumns = 80;
// Each pause prompt: a margin of blanks, then its words between two bars.
const int kPushMargin = 23;
const int kPushBar = 20;
const int kPressMargin = 40;
const int kPressBar = 10;
// The columns of the pause prompts as they stand on the screen.
const int kPushPromptColumns = kPushMargin + kPushBar + (sizeof kPushAnyKey - 1) + kPushBar;
const int kPressPromptColumns = kPressMargin + kPressBar + (sizeof kPressAnyKey - 1) + kPressBar;

// Set by con_plain_text: no key is read, no pause shown.
bool plain_text = false;

// Set by con_pauses_unseen: a pause shows its prompt and goes on, and the
// first one says the notice on stderr.
bool pauses_unseen = false;
std::string unseen_notice;

// Set by con_follow_window: the screen lines are taken from the window at
// each pause; the rows a narrow window's lines take are counted.
bool following_window = false;
bool lines_from_window = false;
ScreenRows screen_rows;

// Every byte of the console goes out here, counted while the window is
// narrow: the programs' own bytes, and those of data, whose control bytes
// a terminal shows as marks.
void emit(const char* bytes, size_t n) {
  if (screen_rows.on()) screen_rows.feed(bytes, n);
  out_write(bytes, n);
}
void emit_data(const char* bytes, size_t n) {
  if (screen_rows.on()) screen_rows.feed(bytes, n);
  out_write_data(bytes, n);
}
void emit_name(const char* bytes, size_t n) {
  if (screen_rows.on()) screen_rows.feed(bytes, n);
  out_write_name(bytes, n);
}

char attr_template[6] = "\033[00m";
char cursor_template[9] = "\033[00;00H";

}  // namespace

void con_putc(int c) {
  char b = static_cast<char>(c);
  emit(&b, 1);
}

int con_puts(const char* text) {
  emit_data(text, std::strlen(text));
  return 0;
}

void con_put_own(const char* text) { emit(text, std::strlen(text)); }

void con_put_name(const char* text) { emit_name(text, std::strlen(text)); }

const char* con_putline(const char* text) {
  con_puts(text);
  con_newline();
  return text;
}

void con_newline() { emit("\r\n", 2); }

void con_putline_eol(const char* text) {
  con_puts(text);
  emit(kEndOfLine, sizeof kEndOfLine - 1);
}

void con_margin_line(const char* margin, const char* text) {
  con_puts(margin);
  con_putline_eol(text);
}

void con_repeat(int count, int c) {
  // A run goes out in pieces of a short buffer, not byte by byte.
  char run[kRunPiece];
  std::memset(run, c, sizeof run);
  for (; count > 0; count -= kRunPiece) emit(run, static_cast<size_t>(std::min(count, kRunPiece)));
}

void con_putfield(const char* text, int width) {
  if (width > kRunPiece) {
    int n = static_cast<int>(sj_fit_length(text, static_cast<size_t>(width)));
    emit_data(text, static_cast<size_t>(n));
    con_repeat(width - n, ' ');
    return;
  }
  // A column of a table row: text and padding in one piece.
  char field[kRunPiece];
  if (width > 0) emit_data(field, static_cast<size_t>(con_field_into(field, text, width) - field));
}

char* con_field_into(char* dest, const char* text, int width) {
  // A two-byte character that the cut would split leaves a space in its
  // place: its lead byte alone would join the column's next byte.
  if (width <= 0) return dest;
  size_t n = sj_fit_length(text, static_cast<size_t>(width));
  std::memcpy(dest, text, n);
  std::memset(dest + n, ' ', static_cast<size_t>(width) - n);
  return dest + width;
}

void con_attr(int attribute) {
  attr_template[2] = '0';
  attr_template[3] = '0';
  digits_into(static_cast<uint16_t>(attribute & 0xFFFF), attr_template + 2, 2);
  emit(attr_template, sizeof attr_template - 1);
}

void con_colour(int attribute) {
  // The common convention: any non-empty value turns colour off.
  const char* no_colour = std::getenv("NO_COLOR");
  if (no_colour == nullptr || no_colour[0] == '\0') con_attr(attribute);
}

void con_hwattr(int slot) {
  const HardwareKind* row = hardware_row(hardware_kind);
  if (row == nullptr) row = hardware_row(0);
  int attribute = row->colours[slot & (kColourSlots - 1)];
  if (attribute != 0) con_colour(attribute);
}

void con_locate(int column, int row) {
  std::memcpy(cursor_template + 2, "00;00", 5);
  digits_into(static_cast<uint16_t>(row & 0xFF), cursor_template + 2, 2);
  digits_into(static_cast<uint16_t>(column & 0xFF), cursor_template + 5, 2);
  con_put_own(cursor_template);
}

void con_clear_screen() {
  con_put_own("\033[2J");
  if (out_is_terminal()) con_put_own("\033[H");
}

void con_fresh_line() {
  if (out_is_terminal()) con_newline();
}

int16_t window_screen_lines() {
  int rows = terminal_rows();
  if (rows < kFewestWindowRows || rows > INT16_MAX) return kDefaultScreenLines;
  return static_cast<int16_t>(rows - 1);
}

int con_getkey() {
  int key = key_read();
  return key < 0 ? '\r' : key;
}

int con_keywaiting() { return key_waiting() ? 255 : 0; }

int con_pollkey() { return !plain_text && !pauses_unseen && con_keywaiting() ? con_getkey() : 0; }

void con_pauses_unseen(const char* notice) {
  pauses_unseen = true;
  unseen_notice = std::string(notice) + "\n";
}

namespace {

// Takes the window's size again: its lines unless "-L" gave them, and
// whether its lines wrap.
void take_window() {
  if (!following_window) return;
  if (lines_from_window) screen_lines = window_screen_lines();
  int columns = terminal_columns();
  screen_rows.start(columns > 0 && columns < kDesignColumns ? columns : 0);
}

}  // namespace

void con_follow_window(bool screen_lines_from_window) {
  following_window = true;
  lines_from_window = screen_lines_from_window;
  take_window();
}

void con_plain_text() {
  plain_text = true;
  out_plain_text();
}

void out_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  format_pieces({emit, emit_data}, format, args);
  va_end(args);
}

void out_printf_names(const char* format, ...) {
  va_list args;
  va_start(args, format);
  format_pieces({emit, emit_name}, format, args);
  va_end(args);
}

namespace {

void err_own(const char* bytes, size_t n) { err_write_bytes(bytes, n, false); }
void err_name(const char* bytes, size_t n) { err_write_bytes(bytes, n, true); }

}  // namespace

void err_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  format_pieces({err_own, err_name}, format, args);
  va_end(args);
}

namespace {

// The bar of the push-any-key prompt on the screen, 0 for the page prompt.
int prompt_bar = 0;

void draw_prompt() {
  if (prompt_bar != 0) {
    con_putc('\r');
    con_repeat(kPushMargin, ' ');
    con_colour(kPauseAttribute);
    con_repeat(kPushBar, prompt_bar);
    con_puts(kPushAnyKey);
    con_repeat(kPushBar, prompt_bar);
  } else {
    con_repeat(kPressMargin, ' ');
    con_colour(kPauseAttribute);
    con_repeat(kPressBar, '-');
    con_puts(kPressAnyKey);
    con_repeat(kPressBar, '-');
  }
  con_attr(0);
}

// fg: the shell has written on the screen since; the prompt comes again
// on a line of its own.
void redraw_prompt(WaitBreak why) {
  if (why != WaitBreak::kResumed) return;
  con_newline();
  draw_prompt();
}

// The rows the cursor went down while the last prompt was drawn, counted
// in a window narrower than the design's: more than 0 when it wrapped.
int prompt_rows = 0;

// Shows the prompt of bar and waits for its key, unless nobody sees it;
// then takes the window again, and the next page counts from here.
int prompt_key(int bar) {
  prompt_bar = bar;
  int rows_before = screen_rows.rows();
  draw_prompt();
  int key = '\r';  // as at the end of input
  if (pauses_unseen) {
    if (!unseen_notice.empty()) err_write(unseen_notice);
    unseen_notice.clear();
  } else {
    key_wait_redraw(redraw_prompt);
    key = con_getkey();
    key_wait_redraw(nullptr);
  }
  prompt_rows = screen_rows.rows() - rows_before;
  take_window();
  return key;
}

// Erases every row of the prompt and leaves the cursor where it began.
void erase_prompt() {
  con_putc('\r');
  if (prompt_rows > 0) {
    char up[16];
    std::snprintf(up, sizeof up, "\033[%dA", prompt_rows);
    con_put_own(up);
  }
  con_put_own("\033[J");
}

// q or Q typed at a terminal ends the run at once, as a pager's q does;
// from a pipe or a file it is a key like any other.
void quit_on_q(int key) {
  if ((key != 'q' && key != 'Q') || !keys_from_a_terminal()) return;
  erase_prompt();
  throw RunQuit();
}

// The push-any-key prompt's line end after its key.
void end_push_prompt() {
  con_putc('\r');
  if (!one_screen) con_putc('\n');
  screen_rows.restart();
}

}  // namespace

int push_any_key_prompt(int bar) {
  if (plain_text) return '\r';  // as at the end of input
  int key = prompt_key(bar);
  end_push_prompt();
  return key;
}

void pause_push_any_key() {
  if (plain_text) return;
  int key = prompt_key(kReportPauseBar);
  quit_on_q(key);
  end_push_prompt();
  if (key == kKeyEsc) stop_requested = 1;
}

void pause_press_any_key() {
  if (plain_text) return;
  int key = prompt_key(0);
  quit_on_q(key);
  if (key == kKeyEsc) stop_requested = 1;
  // The next line is written over the prompt's last row only: a prompt
  // that wrapped would leave its rows above.
  if (prompt_rows > 0)
    erase_prompt();
  else
    con_putc('\r');
  screen_rows.restart();
}

void report_home() {
  if (!one_screen) return;
  con_locate(1, 1);
  screen_rows.restart();
}

// In int, so that no 16-bit value of screen_lines can overflow.
int first_page_rows() { return one_screen ? screen_lines - 8 : screen_lines - 5; }

PageBudget::PageBudget(int more_heading_lines)
    : left_(first_page_rows() - more_heading_lines), rows_before_(screen_rows.rows()) {}

void PageBudget::row_printed() {
  if (screen_rows.on()) return wrapped_row_printed();
  if (--left_ > 0) return;
  if (one_screen) return;
  pause_press_any_key();
  left_ = screen_lines - 3;
}

void PageBudget::wrapped_row_printed() {
  // Every row of a table has the width of its template: the next takes as
  // many screen rows as this one did. The page and the prompt under it
  // fill at most the window (the row that lines from the window keep
  // spare included) or the lines that -L gave, as at 80 columns.
  int fill = lines_from_window ? screen_lines + 1 : screen_lines;
  int row = screen_rows.rows() - rows_before_;
  int columns = screen_rows.columns();
  int below = one_screen ? 3 * row + rows_of_width(kPushPromptColumns, columns)
                         : rows_of_width(kPressPromptColumns, columns);
  if (screen_rows.rows() + row + below <= fill) {
    rows_before_ = screen_rows.rows();
    return;
  }
  if (one_screen) {
    left_ = 0;
    return;
  }
  pause_press_any_key();
  rows_before_ = 0;
}
