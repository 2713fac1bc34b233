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
#include "common/platform/terminal.h"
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

// Set by con_plain_text: no key is read, no pause shown.
bool plain_text = false;

char attr_template[6] = "\033[00m";
char cursor_template[9] = "\033[00;00H";

}  // namespace

void con_putc(int c) {
  char b = static_cast<char>(c);
  out_write(&b, 1);
}

int con_puts(const char* text) {
  out_write_data(text, std::strlen(text));
  return 0;
}

void con_put_own(const char* text) { out_write(text, std::strlen(text)); }

const char* con_putline(const char* text) {
  con_puts(text);
  con_newline();
  return text;
}

void con_newline() { out_write("\r\n", 2); }

void con_putline_eol(const char* text) {
  con_puts(text);
  out_write(kEndOfLine, sizeof kEndOfLine - 1);
}

void con_margin_line(const char* margin, const char* text) {
  con_puts(margin);
  con_putline_eol(text);
}

void con_repeat(int count, int c) {
  // A run goes out in pieces of a short buffer, not byte by byte.
  char run[kRunPiece];
  std::memset(run, c, sizeof run);
  for (; count > 0; count -= kRunPiece) out_write(run, static_cast<size_t>(std::min(count, kRunPiece)));
}

void con_putfield(const char* text, int width) {
  if (width > kRunPiece) {
    int n = static_cast<int>(sj_fit_length(text, static_cast<size_t>(width)));
    out_write_data(text, static_cast<size_t>(n));
    con_repeat(width - n, ' ');
    return;
  }
  // A column of a table row: text and padding in one piece.
  char field[kRunPiece];
  if (width > 0) out_write_data(field, static_cast<size_t>(con_field_into(field, text, width) - field));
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
  out_write(attr_template, sizeof attr_template - 1);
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

int con_pollkey() { return !plain_text && con_keywaiting() ? con_getkey() : 0; }

void con_plain_text() {
  plain_text = true;
  out_plain_text();
}

void out_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  format_pieces({out_write, out_write_data}, format, args);
  va_end(args);
}

namespace {

void err_own(const char* bytes, size_t n) { err_write_bytes(bytes, n, false); }
void err_data(const char* bytes, size_t n) { err_write_bytes(bytes, n, true); }

}  // namespace

void err_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  format_pieces({err_own, err_data}, format, args);
  va_end(args);
}

int push_any_key_prompt(int bar) {
  if (plain_text) return '\r';  // as at the end of input
  con_putc('\r');
  con_repeat(23, ' ');
  con_colour(kPauseAttribute);
  con_repeat(20, bar);
  con_puts(kPushAnyKey);
  con_repeat(20, bar);
  con_attr(0);
  int key = con_getkey();
  con_putc('\r');
  if (!one_screen) con_putc('\n');
  return key;
}

void pause_push_any_key() {
  if (push_any_key_prompt(kReportPauseBar) == kKeyEsc) stop_requested = 1;
}

void pause_press_any_key() {
  if (plain_text) return;
  con_repeat(40, ' ');
  con_colour(kPauseAttribute);
  con_repeat(10, '-');
  con_puts(kPressAnyKey);
  con_repeat(10, '-');
  con_attr(0);
  if (con_getkey() == kKeyEsc) stop_requested = 1;
  con_putc('\r');
}

void report_home() {
  if (one_screen) con_locate(1, 1);
}

// In int, so that no 16-bit value of screen_lines can overflow.
int first_page_rows() { return one_screen ? screen_lines - 8 : screen_lines - 5; }

PageBudget::PageBudget() : left_(first_page_rows()) {}

void PageBudget::row_printed() {
  if (--left_ > 0) return;
  if (one_screen) return;
  pause_press_any_key();
  left_ = screen_lines - 3;
}
